#pragma once

#include <QString>

// The few things an installation may change, read from the environment with their defaults.
namespace weather {

QString BuiltInApiKey(); // SKYLOOM_API_KEY
QString ApiHost();       // SKYLOOM_API_HOST, optionally host:port
QString IconHost();      // SKYLOOM_ICON_HOST, optionally host:port
QString ServicePage();   // SKYLOOM_SERVICE_PAGE
QString ApiKeyPage();    // SKYLOOM_API_KEY_PAGE

} // namespace weather
