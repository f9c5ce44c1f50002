#pragma once

#include <QString>

namespace app {

// The service's web pages, from the environment with their defaults.
QString servicePage(); // SKYLOOM_SERVICE_PAGE
QString apiKeyPage();  // SKYLOOM_API_KEY_PAGE

// Opens a web page in the user's browser. Only http and https addresses are opened;
// anything else, or a browser that cannot be started, is an error.
void openServicePage(const QString& address);

} // namespace app
