/*
 * Reads the installation's settings from environment variables and uses built-in defaults when a
 * variable is unset or empty. The user's own key is kept in a function-local static that
 * SetUserApiKey writes and BuiltInApiKey reads.
 */
#include "weather/ServiceSettings.h"

#include <QtGlobal>

namespace weather {
namespace {

QString setting(const char* name, const char* fallback) {
    const QString value = qEnvironmentVariable(name);
    // An empty variable counts as unset.
    return value.isEmpty() ? QString::fromLatin1(fallback) : value;
}

QString& userApiKey() {
    static QString key;
    return key;
}

} // namespace

QString BuiltInApiKey() {
    // A key set in the environment overrides the user's key; an empty user key falls through to
    // the default.
    if (!ApiKeyFromEnvironment() && !userApiKey().isEmpty()) {
        return userApiKey();
    }
    return setting("SKYLOOM_API_KEY", "3b3c833e19c69e4cd8bf479547606bc2");
}

void SetUserApiKey(const QString& key) {
    userApiKey() = key;
}

bool ApiKeyFromEnvironment() {
    return !qEnvironmentVariable("SKYLOOM_API_KEY").isEmpty();
}

QString ApiHost() {
    return setting("SKYLOOM_API_HOST", "api.openweathermap.org");
}

QString IconHost() {
    return setting("SKYLOOM_ICON_HOST", "openweathermap.org");
}

QString ServicePage() {
    return setting("SKYLOOM_SERVICE_PAGE", "https://openweathermap.org");
}

QString ApiKeyPage() {
    return setting("SKYLOOM_API_KEY_PAGE", "https://home.openweathermap.org/api_keys");
}

int RequestsPerMinute() {
    bool ok = false;
    const int value = qEnvironmentVariable("SKYLOOM_REQUESTS_PER_MINUTE").trimmed().toInt(&ok);
    // "abc", "0" and "-5" all give 50; " 30 " is trimmed and gives 30.
    return ok && value > 0 ? value : 50;
}

} // namespace weather
