#pragma once

#include <QNetworkProxy>
#include <QString>
#include <QUrl>

// Where a request goes: the scheme and authority a host setting names, and the proxy that
// carries it.
namespace weather {

// "host", "host:port", "[::1]:port", optionally with "http://" or "https://" before it and a
// "/" after it. Without a scheme the service is asked over TLS, except on a loopback name or
// address (127.0.0.0/8, "localhost", "::1"), where the local stand-in speaks plain HTTP.
// Returns "scheme://authority" without a trailing "/".
QString ServiceBaseUrl(const QString& hostSetting);

// Whether a host name or address (IPv6 with or without brackets) is the machine itself.
bool IsLoopbackHost(const QString& host);

// The proxy the environment names for this address (https_proxy, http_proxy and their upper-case
// forms, no_proxy); no proxy for loopback addresses and for hosts no_proxy lists.
QNetworkProxy ProxyFor(const QUrl& url);

} // namespace weather
