/*
 * Set-up steps for a window: a fixed frame and size, centring on its screen, and handing parents'
 * fonts down to controls that set none.
 */
#include "widgets/WindowSetup.h"

#include <QScreen>
#include <QWidget>

namespace widgets {

void setFixedWindowFrame(QWidget* window, Qt::WindowType kind, QSize size) {
    window->setWindowFlags(kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    window->setFixedSize(size);
}

void placeInScreenCentre(QWidget* window) {
    if (const QScreen* screen = window->screen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

void inheritLayoutFonts(QWidget* form) {
    // findChildren() lists parents before their children.
    for (QWidget* w : form->findChildren<QWidget*>()) {
        // Child windows keep their own font; every other control copies its parent's font, which
        // earlier passes of the loop have already fixed.
        if (!w->isWindow() && !w->testAttribute(Qt::WA_SetFont))
            w->setFont(w->parentWidget()->font());
    }
}

} // namespace widgets
