/*
 * Shows the main window and waits until it is exposed and its start-up is over, and drives the
 * place search field by name.
 */
#include "tests/support/ShowMainWindow.h"

#include "tests/support/Controls.h"

#include <QLineEdit>

bool showMainWindow(app::TSDIAppForm& window) {
    window.show();
    // Allows up to two minutes for the start-up requests; false if either wait runs out.
    return QTest::qWaitForWindowExposed(&window) &&
           QTest::qWaitFor([&window] { return !window.startUpPending(); }, 120000);
}

void searchPlace(const QWidget& window, const QString& place) {
    auto* field = child<QLineEdit>(window, "eLoc");
    field->setText(place);
    QTest::keyClick(field, Qt::Key_Return);
}
