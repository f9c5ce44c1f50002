#include "Protocol.h"

#include <curl/curl.h>

#include <atomic>
#include <mutex>

namespace weather {
namespace {

// Answers beyond this are not weather data; stop reading instead of filling memory.
constexpr qsizetype MaximumBodyBytes = 64 * 1024 * 1024;
constexpr long ReadChunkBytes = 32768;
constexpr long MaximumRedirects = 5;

std::atomic<int> connectTimeout{RequestTimeouts{}.connectMilliseconds};
std::atomic<int> totalTimeout{RequestTimeouts{}.totalMilliseconds};

void ensureCurlInitialised() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t appendBody(char* data, size_t size, size_t count, void* target) {
    auto* body = static_cast<QByteArray*>(target);
    const size_t bytes = size * count;
    if (body->size() + static_cast<qsizetype>(bytes) > MaximumBodyBytes) {
        return 0; // makes libcurl end the transfer with an error
    }
    body->append(data, static_cast<qsizetype>(bytes));
    return bytes;
}

struct Endpoint {
    bool secure = false;
    QString host;
    quint16 port = 0;
    QString object;
};

Endpoint splitUrl(const QString& url, quint16 port) {
    Endpoint endpoint;
    QString rest = url;
    if (rest.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)) {
        rest.remove(0, 7);
    } else if (rest.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        rest.remove(0, 8);
        endpoint.secure = true;
    }
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    QString host = slash < 0 ? rest : rest.left(slash);
    endpoint.object = slash < 0 ? QStringLiteral("/") : rest.mid(slash);
    endpoint.port = port != 0 ? port : (endpoint.secure ? 443 : 80);
    // A host of the form name:port (the local stand-in) brings its own port.
    const qsizetype colon = host.lastIndexOf(QLatin1Char(':'));
    if (colon > 0 && host.indexOf(QLatin1Char(']'), colon) < 0) {
        bool ok = false;
        const uint explicitPort = host.mid(colon + 1).toUInt(&ok);
        if (ok && explicitPort > 0 && explicitPort <= 65535) {
            endpoint.port = static_cast<quint16>(explicitPort);
            host.truncate(colon);
        }
    }
    endpoint.host = host;
    return endpoint;
}

} // namespace

void SetRequestTimeouts(const RequestTimeouts& timeouts) {
    connectTimeout = timeouts.connectMilliseconds;
    totalTimeout = timeouts.totalMilliseconds;
}

RequestTimeouts CurrentRequestTimeouts() {
    return {connectTimeout.load(), totalTimeout.load()};
}

} // namespace weather

bool FetchURL(const QString& URL, const QString& UserName, const QString& Password, QByteArray& Target,
              quint16 Port) {
    using namespace weather;
    Target.clear();
    ensureCurlInitialised();

    const Endpoint endpoint = splitUrl(URL, Port);
    const QByteArray address =
        (QString::fromLatin1(endpoint.secure ? "https://" : "http://") + endpoint.host + QLatin1Char(':') +
         QString::number(endpoint.port) + endpoint.object)
            .toUtf8();

    CURL* handle = curl_easy_init();
    if (!handle) {
        return false;
    }
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Accept: */*");
    headers = curl_slist_append(headers, "Pragma: no-cache");
    headers = curl_slist_append(headers, "Cache-Control: no-cache");

    curl_easy_setopt(handle, CURLOPT_URL, address.constData());
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "Skyloom");
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout.load()));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(totalTimeout.load()));
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, MaximumRedirects);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_BUFFERSIZE, ReadChunkBytes);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &appendBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &Target);
    const QByteArray user = UserName.toUtf8();
    const QByteArray password = Password.toUtf8();
    if (!user.isEmpty()) {
        curl_easy_setopt(handle, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(handle, CURLOPT_PASSWORD, password.constData());
    }

    const CURLcode result = curl_easy_perform(handle);
    curl_easy_cleanup(handle);
    curl_slist_free_all(headers);

    if (result != CURLE_OK) {
        // Half an answer is no answer: it would only be misread further on.
        Target.clear();
        return false;
    }
    return !Target.isEmpty();
}
