#include "Pictures.h"

#include "ui_SDIMAIN.h"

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

void showMainWindowPictures(Ui::SDIAppForm& ui) {
    ui.OWM->setPixmap(compiledPicture(QStringLiteral(":/owm-logo.png")));
    const QList<std::pair<QAbstractButton*, const char*>> glyphs{
        {ui.SetupBtn, "setup"},          {ui.GraphBtn, "graph"},      {ui.OpenBtn, "open"},
        {ui.ListeBtn, "places"},         {ui.HistorieBtn, "history"}, {ui.AbfrageStartBtn, "start"},
        {ui.AbfrageStopBtn, "stop"},     {ui.ExitBtn, "exit"},        {ui.cxButton1, "info"},
        {ui.SetUpPanelExitBtn, "close"}, {ui.ListeExitBtn, "exit"},
    };
    for (const auto& [button, glyph] : glyphs) {
        button->setIcon(compiledGlyph(QString::fromLatin1(glyph)));
    }
}
