#include "Skin.h"

#include "WindowsFonts.h"

#include <QApplication>
#include <QFile>
#include <QStyleFactory>
#include <QWidget>

void initSkyloomResources() {
    // The resources live in a static library: without this the linker drops them.
    Q_INIT_RESOURCE(skyloom);
}

void applySkin(QApplication& app) {
    initSkyloomResources();
    WindowsFonts::install();
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);

    QFile sheet(QStringLiteral(":/skyloom.qss"));
    if (sheet.open(QIODevice::ReadOnly | QIODevice::Text))
        app.setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

void inheritLayoutFonts(QWidget* form) {
    // findChildren() lists parents before their children.
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isWindow() && !w->testAttribute(Qt::WA_SetFont))
            w->setFont(w->parentWidget()->font());
    }
}
