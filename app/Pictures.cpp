/*
 * Turns raw premultiplied ARGB resources into images by copying their rows straight into a QImage.
 * It sets these images as the main window's logo and as icons on its buttons and the panels'
 * buttons, each icon with a normal and a double-density drawing.
 */
#include "app/Pictures.h"

#include "ui_OrtePanel.h"
#include "ui_SDIMAIN.h"
#include "ui_SetupPanel.h"

#include <QImage>
#include <QResource>
#include <QtEndian>

#include <cstring>

namespace app {

QImage readyPixels(const QByteArray& file) {
    constexpr qsizetype headerBytes = 12;
    if (file.size() < headerBytes || !file.startsWith("SKYP"))
        return {};
    const quint32 width = qFromLittleEndian<quint32>(file.constData() + 4);
    const quint32 height = qFromLittleEndian<quint32>(file.constData() + 8);
    const qsizetype rowBytes = qsizetype(width) * 4;
    // The size must match exactly: a 2×3 picture holds 12 + 8·3 = 36 bytes. The 4096 limit keeps
    // int(width) and the size product small.
    if (width == 0 || height == 0 || width > 4096 || height > 4096 ||
        file.size() != headerBytes + rowBytes * qsizetype(height))
        return {};
    QImage pixels(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < pixels.height(); ++y)
        std::memcpy(pixels.scanLine(y), file.constData() + headerBytes + rowBytes * y, size_t(rowBytes));
    return pixels;
}

QPixmap compiledPicture(const QString& resource) {
    // A missing resource yields empty data, which readyPixels turns into a null image and so a
    // null pixmap.
    return QPixmap::fromImage(readyPixels(QResource(resource).uncompressedData()));
}

QIcon compiledGlyph(const QString& name) {
    const QString base = QStringLiteral(":/glyphs/") + name;
    QIcon icon;
    icon.addPixmap(compiledPicture(base + QStringLiteral(".argb")));
    QPixmap doubled = compiledPicture(base + QStringLiteral("@2x.argb"));
    // Marks the @2x pixels as double density, so the icon picks them on such screens.
    doubled.setDevicePixelRatio(2);
    icon.addPixmap(doubled);
    return icon;
}

void showMainWindowPictures(Ui::SDIAppForm& ui) {
    ui.OWM->setPixmap(compiledPicture(QStringLiteral(":/owm-logo.argb")));
    const QList<std::pair<QAbstractButton*, const char*>> glyphs{
        {ui.SetupBtn, "setup"},      {ui.GraphBtn, "graph"},      {ui.OpenBtn, "open"},
        {ui.ListeBtn, "places"},     {ui.HistorieBtn, "history"}, {ui.AbfrageStartBtn, "start"},
        {ui.AbfrageStopBtn, "stop"}, {ui.ExitBtn, "exit"},        {ui.cxButton1, "info"},
    };
    for (const auto& [button, glyph] : glyphs) {
        // The glyph names are plain ASCII, so the Latin-1 conversion is exact.
        button->setIcon(compiledGlyph(QString::fromLatin1(glyph)));
    }
}

void showPanelPictures(Ui::SetupPanelForm& settings, Ui::OrtePanelForm& places) {
    settings.SetUpPanelExitBtn->setIcon(compiledGlyph(QStringLiteral("close")));
    places.ListeExitBtn->setIcon(compiledGlyph(QStringLiteral("exit")));
}

} // namespace app
