#include "Skin.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QStyleFactory>
#include <QWidget>

void initSkyloomResources() {
    // The resources live in a static library: without this the linker drops them.
    Q_INIT_RESOURCE(skyloom);
}

void installFontFallbacks() {
    // Narrow faces first: the layout's sizes were made for the slim Windows fonts.
    QFont::insertSubstitutions(QStringLiteral("System"),
                               {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans"),
                                QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                               {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans"),
                                QStringLiteral("DejaVu Sans")});
    const QStringList arialLike{QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                                QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans Condensed"),
                                QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("Arial"), arialLike);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), arialLike);
}

void applySkin(QApplication& app) {
    initSkyloomResources();
    installFontFallbacks();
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
