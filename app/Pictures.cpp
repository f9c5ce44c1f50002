#include "Pictures.h"

#include <QImageReader>

QPixmap compiledPicture(const QString& resource) {
    QImageReader reader(resource, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QIcon compiledGlyph(const QString& name) {
    const QString base = QStringLiteral(":/glyphs/") + name;
    QIcon icon;
    icon.addPixmap(compiledPicture(base + QStringLiteral(".png")));
    QPixmap doubled = compiledPicture(base + QStringLiteral("@2x.png"));
    doubled.setDevicePixelRatio(2);
    icon.addPixmap(doubled);
    return icon;
}
