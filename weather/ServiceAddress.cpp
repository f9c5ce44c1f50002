#include "weather/ServiceAddress.h"

#include <QtGlobal>

#include <arpa/inet.h>

namespace weather {
namespace {

// Examples: "[::1]:8080" gives "::1", "host:80" gives "host", and an unclosed "[::1" gives "::1".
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

} // namespace

bool IsLoopbackHost(const QString& host) {
    QString name = host.trimmed().toLower();
    // Brackets are removed only when both are present, so "[::1]" is tested as "::1".
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']'))) {
        name = name.mid(1, name.size() - 2);
    }
    if (name == QLatin1String("localhost") || name == QLatin1String("localhost.")) {
        return true;
    }
    // As the system's resolver reads addresses: "127.1" and "0x7f.1" are loopback too.
    const QByteArray text = name.toLatin1();
    in_addr v4{};
    // inet_aton accepts shortened and hex forms, and only the top octet of the host-order address
    // is tested: "127.1" becomes 0x7F000001, and shifting right by 24 gives 127.
    if (inet_aton(text.constData(), &v4) != 0) {
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.constData(), &v6) != 1) {
        return false;
    }
    if (IN6_IS_ADDR_V4MAPPED(&v6)) {
        return v6.s6_addr[12] == 127;
    }
    return IN6_IS_ADDR_LOOPBACK(&v6);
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

} // namespace weather
