// skyloom-rasterize <picture.svg> <picture.png|picture.argb> <width> <height>
// Draws an SVG picture once, at the size a window shows it, so that the program needs neither
// Qt SVG nor its image plugin to start. A ".argb" file holds the pixels ready to show (see
// app/Pictures.h), so that starting the program decodes nothing.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QStringList>
#include <QtEndian>

#include <cstdio>

namespace {

bool saveReadyPixels(const QImage& picture, const QString& path) {
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    char header[12] = {'S', 'K', 'Y', 'P'};
    qToLittleEndian<quint32>(quint32(pixels.width()), header + 4);
    qToLittleEndian<quint32>(quint32(pixels.height()), header + 8);
    bool written = file.write(header, sizeof header) == sizeof header;
    const qsizetype rowBytes = qsizetype(pixels.width()) * 4;
    for (int y = 0; written && y < pixels.height(); ++y)
        written = file.write(reinterpret_cast<const char*>(pixels.constScanLine(y)), rowBytes) == rowBytes;
    return written && file.flush();
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    bool wide = false;
    bool high = false;
    const int width = arguments.value(3).toInt(&wide);
    const int height = arguments.value(4).toInt(&high);
    if (arguments.size() != 5 || !wide || !high || width <= 0 || height <= 0) {
        std::fprintf(stderr, "Aufruf: skyloom-rasterize <Bild.svg> <Bild.png|Bild.argb> <Breite> <Höhe>\n");
        return 2;
    }
    QImageReader reader(arguments.at(1), "svg");
    reader.setScaledSize(QSize(width, height));
    const QImage picture = reader.read();
    if (picture.isNull()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(arguments.at(1)), qPrintable(reader.errorString()));
        return 1;
    }
    const QString& target = arguments.at(2);
    const bool saved = target.endsWith(QLatin1String(".argb")) ? saveReadyPixels(picture, target)
                                                               : picture.save(target, "PNG");
    if (!saved) {
        std::fprintf(stderr, "%s lässt sich nicht schreiben\n", qPrintable(target));
        return 1;
    }
    return 0;
}
