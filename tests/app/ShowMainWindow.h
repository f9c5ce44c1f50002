#pragma once

#include "SDIMain.h"

#include <QTest>

// Shows the main window as the program does and waits until it is on screen and the requests
// that follow its first showing are over.
[[nodiscard]] inline bool showMainWindow(TSDIAppForm& window) {
    window.show();
    return QTest::qWaitForWindowExposed(&window) &&
           QTest::qWaitFor([&window] { return !window.startUpPending(); }, 120000);
}
