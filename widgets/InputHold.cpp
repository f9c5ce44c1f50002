/*
 * Blocks user input across the application while a wait lasts. setHolding(true) shows a WaitCursor
 * and installs the object as an event filter on the application instance, so eventFilter sees
 * every event for every object before it is delivered. The filter swallows the input events that
 * isUserInput lists, and turns Esc into interrupted. A window close started by the user still goes
 * through, but is reported. Paint and all other events pass untouched. setHolding(false), or
 * destruction, removes the filter and restores the cursor.
 */
#include "widgets/InputHold.h"

#include "widgets/WaitCursor.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace widgets {

namespace {

bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

InputHold::InputHold(QObject* parent) : QObject(parent) {}

InputHold::~InputHold() {
    setHolding(false);
}

void InputHold::setHolding(bool holding) {
    // The cursor doubles as the holding flag, so a repeated call neither installs the filter twice
    // nor stacks a second wait cursor.
    if (holding == isHolding()) {
        return;
    }
    if (holding) {
        m_cursor = std::make_unique<WaitCursor>();
        QCoreApplication::instance()->installEventFilter(this);
    } else {
        QCoreApplication::instance()->removeEventFilter(this);
        m_cursor.reset();
    }
}

bool InputHold::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        emit interrupted();
        return true;
    }
    // The user closing a window, not a tooltip or pop-up that closes itself: the close goes
    // ahead, and what it waited for ends with it.
    if (event->type() == QEvent::Close && event->spontaneous() && watched->isWidgetType()) {
        const Qt::WindowType kind = static_cast<QWidget*>(watched)->windowType();
        if (kind == Qt::Window || kind == Qt::Dialog) {
            emit interrupted();
        }
        return false;
    }
    return isUserInput(event->type());
}

} // namespace widgets
