/*
 * Pushes the wait cursor onto the application's override-cursor stack on construction, and pops it
 * exactly once.
 */
#include "widgets/WaitCursor.h"

#include <QApplication>

namespace widgets {

WaitCursor::WaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
    restore();
}

void WaitCursor::restore() {
    if (!m_active)
        return;
    m_active = false;
    QApplication::restoreOverrideCursor();
}

} // namespace widgets
