/*
 * Picks the proxy for one URL from the usual environment variables. Loopback hosts and no_proxy
 * entries get a direct connection. Otherwise https URLs try https_proxy and fall back to
 * http_proxy. A missing, unparsable or host-less setting also means a direct connection, not an
 * error.
 */
#include "weather/EnvironmentProxy.h"

#include "weather/ServiceAddress.h"

#include <QUrl>

namespace weather {
namespace {

QString environment(const char* lower, const char* upper) {
    // The lower-case variable wins; the upper-case one is read only when the lower-case one is
    // unset or empty.
    const QString value = qEnvironmentVariable(lower);
    return value.isEmpty() ? qEnvironmentVariable(upper) : value;
}

// no_proxy: a comma-separated list of host names, domain suffixes (".example.org" or
// "example.org" for the domain and its hosts) or "*".
bool exemptFromProxy(const QString& host) {
    const QString list = environment("no_proxy", "NO_PROXY");
    for (QString entry : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        entry = entry.trimmed().toLower();
        if (entry == QLatin1String("*")) {
            return true;
        }
        if (entry.startsWith(QLatin1Char('.'))) {
            entry.remove(0, 1);
        }
        // Matches only at a dot boundary: the entry "example.org" exempts "api.example.org" but
        // not "badexample.org".
        if (!entry.isEmpty() && (host == entry || host.endsWith(QLatin1Char('.') + entry))) {
            return true;
        }
    }
    return false;
}

} // namespace

QNetworkProxy ProxyFor(const QUrl& url) {
    // Lower-cased because the no_proxy entries are compared in lower case.
    const QString host = url.host().toLower();
    if (IsLoopbackHost(host) || exemptFromProxy(host)) {
        return QNetworkProxy(QNetworkProxy::NoProxy);
    }
    const bool secure = url.scheme() == QLatin1String("https");
    QString setting = secure ? environment("https_proxy", "HTTPS_PROXY") : QString();
    if (setting.isEmpty()) {
        setting = environment("http_proxy", "HTTP_PROXY");
    }
    if (setting.isEmpty()) {
        return QNetworkProxy(QNetworkProxy::NoProxy);
    }
    // A bare "proxy:3128" gets an http scheme, so QUrl reads a host and a port instead of taking
    // "proxy" as the scheme.
    if (!setting.contains(QLatin1String("://"))) {
        setting.prepend(QStringLiteral("http://"));
    }
    const QUrl proxy(setting);
    if (!proxy.isValid() || proxy.host().isEmpty()) {
        return QNetworkProxy(QNetworkProxy::NoProxy);
    }
    // Any scheme starting with "socks" is treated as SOCKS5.
    const bool socks = proxy.scheme().startsWith(QLatin1String("socks"));
    // Without a port in the setting, port() returns the default: 1080 for SOCKS, 8080 for HTTP.
    return QNetworkProxy(socks ? QNetworkProxy::Socks5Proxy : QNetworkProxy::HttpProxy, proxy.host(),
                         static_cast<quint16>(proxy.port(socks ? 1080 : 8080)), proxy.userName(),
                         proxy.password());
}

} // namespace weather
