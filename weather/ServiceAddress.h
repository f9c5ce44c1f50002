#pragma once

#include <QString>

// Where a request goes: the scheme and authority a host setting names.
namespace weather {

// "host", "host:port", "[::1]:port", optionally with "http://" or "https://" before it and a
// "/" after it. Without a scheme the service is asked over TLS, except on a loopback name or
// address (127.0.0.0/8, "localhost", "::1"), where the local stand-in speaks plain HTTP.
// Returns "scheme://authority" without a trailing "/".
QString ServiceBaseUrl(const QString& hostSetting);

// Whether a host name or address (IPv6 with or without brackets) is the machine itself.
bool IsLoopbackHost(const QString& host);

} // namespace weather
