#include "app/Skin.h"

#include "fonts/WindowsFonts.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QStyleFactory>
#include <QWidget>

// The resources live in a static library: without this the linker drops them.
// Outside any namespace, as Q_INIT_RESOURCE requires.
static void registerSkyloomResources() {
    Q_INIT_RESOURCE(skyloom);
}

namespace app {

void initSkyloomResources() {
    registerSkyloomResources();
}

void applySkin(QApplication& app) {
    initSkyloomResources();
    fonts::install();
    // The windows without a stored layout (boxes, preview, designer) use the layouts' own default
    // face, so that they too measure the same on every machine.
    QApplication::setFont(QFont(QStringLiteral("Tahoma"), 8));
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);

    QFile sheet(QStringLiteral(":/skyloom.qss"));
    if (sheet.open(QIODevice::ReadOnly | QIODevice::Text))
        app.setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

} // namespace app
