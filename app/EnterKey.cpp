#include "app/EnterKey.h"

#include <QApplication>
#include <QKeyEvent>

namespace app {

// A held key repeats its presses but is released once, at the end.
bool isPlainEnterRelease(const QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers held =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return enter && !event->isAutoRepeat() && held == Qt::NoModifier &&
           QApplication::mouseButtons() == Qt::NoButton;
}

} // namespace app
