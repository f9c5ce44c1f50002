// skyloom-rasterize <picture.svg> <picture.png> <width> <height>
// Draws an SVG picture once, at the size a window shows it, so that the program needs neither
// Qt SVG nor its image plugin to start.
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QStringList>

#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    bool wide = false;
    bool high = false;
    const int width = arguments.value(3).toInt(&wide);
    const int height = arguments.value(4).toInt(&high);
    if (arguments.size() != 5 || !wide || !high || width <= 0 || height <= 0) {
        std::fprintf(stderr, "Aufruf: skyloom-rasterize <Bild.svg> <Bild.png> <Breite> <Höhe>\n");
        return 2;
    }
    QImageReader reader(arguments.at(1), "svg");
    reader.setScaledSize(QSize(width, height));
    const QImage picture = reader.read();
    if (picture.isNull()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(arguments.at(1)), qPrintable(reader.errorString()));
        return 1;
    }
    if (!picture.save(arguments.at(2), "PNG")) {
        std::fprintf(stderr, "%s lässt sich nicht schreiben\n", qPrintable(arguments.at(2)));
        return 1;
    }
    return 0;
}
