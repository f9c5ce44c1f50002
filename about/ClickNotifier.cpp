/*
 * Turns a watched widget's left-button releases that land inside its rectangle into clicked(), and
 * still passes each event on to the widget.
 */
#include "ClickNotifier.h"

#include <QMouseEvent>
#include <QWidget>

// The watched widget becomes the parent, so the notifier is deleted along with it.
ClickNotifier::ClickNotifier(QWidget* watched) : QObject(watched) {
    watched->installEventFilter(this);
}

bool ClickNotifier::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* widget = static_cast<QWidget*>(watched);
        if (mouse->button() == Qt::LeftButton && widget->rect().contains(mouse->position().toPoint()))
            emit clicked();
    }
    return QObject::eventFilter(watched, event);
}
