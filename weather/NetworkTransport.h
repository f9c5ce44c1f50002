#pragma once

namespace weather {

class HttpTransport;

// The transport over Qt Network: one QNetworkAccessManager for the whole run, proxies from the
// environment, redirects only where they stay as safe.
HttpTransport* newNetworkTransport();

} // namespace weather
