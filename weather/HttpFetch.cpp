/*
 * Gives free functions access to the shared client: the time-out settings, and FetchURL, which
 * reports only whether a success with a non-empty body arrived.
 */
#include "weather/HttpClient.h"
#include "weather/Protocol.h"

namespace weather {

void SetRequestTimeouts(const RequestTimeouts& timeouts) {
    HttpClient::instance().setTimeouts(timeouts);
}

RequestTimeouts CurrentRequestTimeouts() {
    return HttpClient::instance().timeouts();
}

} // namespace weather

bool FetchURL(const QString& URL, const QString& UserName, const QString& Password, QByteArray& Target,
              quint16 Port) {
    Target.clear();
    QUrl url(URL);
    // A port written in the URL wins; Port applies only when the URL has none (port() is -1) and
    // Port is not zero.
    if (Port != 0 && url.port() < 0) {
        url.setPort(Port);
    }
    if (!UserName.isEmpty()) {
        url.setUserName(UserName);
        url.setPassword(Password);
    }
    const weather::HttpAnswer answer = weather::HttpClient::instance().get(url);
    if (!answer.successful()) {
        return false;
    }
    Target = answer.body;
    // A 2xx answer with an empty body still counts as a failure.
    return !Target.isEmpty();
}
