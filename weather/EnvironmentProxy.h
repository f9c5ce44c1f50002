#pragma once

#include <QNetworkProxy>

class QUrl;

namespace weather {

// The proxy the environment names for this address (https_proxy, http_proxy and their upper-case
// forms, no_proxy); no proxy for loopback addresses and for hosts no_proxy lists.
QNetworkProxy ProxyFor(const QUrl& url);

} // namespace weather
