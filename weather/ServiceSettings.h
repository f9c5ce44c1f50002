#pragma once

#include <QString>

// The few things an installation may change, read from the environment with their defaults.
namespace weather {

// The key every request is sent with: SKYLOOM_API_KEY when set, else the user's own key, else
// the placeholder the program comes with.
QString BuiltInApiKey();
// The user's own key, from the keyring or typed in this session; empty: none.
void SetUserApiKey(const QString& key);
bool ApiKeyFromEnvironment();
QString ApiHost();     // SKYLOOM_API_HOST, optionally host:port
QString IconHost();    // SKYLOOM_ICON_HOST, optionally host:port
QString ServicePage(); // SKYLOOM_SERVICE_PAGE
QString ApiKeyPage();  // SKYLOOM_API_KEY_PAGE
// SKYLOOM_REQUESTS_PER_MINUTE: how many requests a poll pass may send in a minute (a free key
// allows 60); 50 when unset or not a positive number.
int RequestsPerMinute();

} // namespace weather
