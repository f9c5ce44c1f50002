#include "about/EscapePressesButton.h"

#include <QAbstractButton>
#include <QDialog>
#include <QKeyEvent>

namespace about {

EscapePressesButton::EscapePressesButton(QDialog* dialog, QAbstractButton* button)
    : QObject(dialog), m_button(button) {
    // Key presses that the focused child leaves alone reach the dialog's filters before
    // QDialog's own handling, which would reject.
    dialog->installEventFilter(this);
}

bool EscapePressesButton::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && m_button->isEnabled()) {
            m_button->click();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace about
