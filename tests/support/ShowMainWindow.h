#pragma once

#include "app/SDIMain.h"

#include <QTest>

// Shows the main window as the program does and waits until it is on screen and the requests
// that follow its first showing are over.
[[nodiscard]] bool showMainWindow(app::TSDIAppForm& window);

// Types a place into the main window's search field and releases Enter, as a user does.
void searchPlace(const QWidget& window, const QString& place);
