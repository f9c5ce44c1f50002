/*
 * Gives the service's web addresses trimmed of surrounding whitespace, and opens one in the
 * desktop browser after checking it; every refusal is thrown as a std::runtime_error with a German
 * message.
 */
#include "app/ServicePages.h"

#include "weather/ServiceSettings.h"

#include <QDesktopServices>
#include <QUrl>

#include <stdexcept>

namespace app {

namespace {

[[noreturn]] void fail(const QString& text) {
    throw std::runtime_error(text.toStdString());
}

} // namespace

QString servicePage() {
    return weather::ServicePage().trimmed();
}

QString apiKeyPage() {
    return weather::ApiKeyPage().trimmed();
}

void openServicePage(const QString& address) {
    // StrictMode makes a malformed address invalid instead of repairing it, so the check below
    // rejects it.
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // The address comes from the environment: never let it start some other program.
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        fail(QStringLiteral("Ungültige Webadresse: %1").arg(address));
    // openUrl reports false when no browser could take the address.
    if (!QDesktopServices::openUrl(url))
        fail(QStringLiteral("Die Webseite %1 konnte nicht geöffnet werden.").arg(url.toString()));
}

} // namespace app
