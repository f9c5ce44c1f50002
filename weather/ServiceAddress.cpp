#include "weather/ServiceAddress.h"

#include <QHostAddress>
#include <QtGlobal>

namespace weather {
namespace {

QString hostOfAuthority(const QString& authority) {
    if (authority.startsWith(QLatin1Char('['))) {
        const qsizetype close = authority.indexOf(QLatin1Char(']'));
        return close < 0 ? authority.mid(1) : authority.mid(1, close - 1);
    }
    // A bare IPv6 address has several colons and no port.
    if (authority.count(QLatin1Char(':')) > 1) {
        return authority;
    }
    const qsizetype colon = authority.indexOf(QLatin1Char(':'));
    return colon < 0 ? authority : authority.left(colon);
}

QString environment(const char* lower, const char* upper) {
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
        if (!entry.isEmpty() && (host == entry || host.endsWith(QLatin1Char('.') + entry))) {
            return true;
        }
    }
    return false;
}

} // namespace

bool IsLoopbackHost(const QString& host) {
    QString name = host.trimmed().toLower();
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']'))) {
        name = name.mid(1, name.size() - 2);
    }
    if (name == QLatin1String("localhost") || name == QLatin1String("localhost.")) {
        return true;
    }
    const QHostAddress address(name);
    return !address.isNull() && address.isLoopback();
}

QString ServiceBaseUrl(const QString& hostSetting) {
    QString rest = hostSetting.trimmed();
    QString scheme;
    for (const char* known : {"https://", "http://"}) {
        const QLatin1String prefix(known);
        if (rest.startsWith(prefix, Qt::CaseInsensitive)) {
            scheme = prefix.left(prefix.size() - 3);
            rest.remove(0, prefix.size());
            break;
        }
    }
    while (rest.endsWith(QLatin1Char('/'))) {
        rest.chop(1);
    }
    if (scheme.isEmpty()) {
        scheme = IsLoopbackHost(hostOfAuthority(rest)) ? QStringLiteral("http") : QStringLiteral("https");
    }
    if (rest.count(QLatin1Char(':')) > 1 && !rest.startsWith(QLatin1Char('['))) {
        rest = QLatin1Char('[') + rest + QLatin1Char(']');
    }
    return scheme + QStringLiteral("://") + rest;
}

QNetworkProxy ProxyFor(const QUrl& url) {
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
    if (!setting.contains(QLatin1String("://"))) {
        setting.prepend(QStringLiteral("http://"));
    }
    const QUrl proxy(setting);
    if (!proxy.isValid() || proxy.host().isEmpty()) {
        return QNetworkProxy(QNetworkProxy::NoProxy);
    }
    const bool socks = proxy.scheme().startsWith(QLatin1String("socks"));
    return QNetworkProxy(socks ? QNetworkProxy::Socks5Proxy : QNetworkProxy::HttpProxy, proxy.host(),
                         static_cast<quint16>(proxy.port(socks ? 1080 : 8080)), proxy.userName(),
                         proxy.password());
}

} // namespace weather
