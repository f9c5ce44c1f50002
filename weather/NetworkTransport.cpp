/*
 * Implements the transport over one QNetworkAccessManager, with proxies taken from the environment
 * and a redirect policy that refuses downgrades. A wrapper request owns its QNetworkReply,
 * forwards its finished signal and cuts oversized downloads. The reply is sorted into an
 * HttpAnswer only when answer() is called, after the client's wait.
 */
#include "weather/NetworkTransport.h"

#include "weather/EnvironmentProxy.h"
#include "weather/HttpTransport.h"

#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace weather {
namespace {

// Answers beyond this are not weather data; stop reading instead of filling memory.
constexpr qint64 MaximumBodyBytes = 64 * 1024 * 1024;
// Set on each request. Going past it makes Qt fail the reply, which answer() leaves as a plain
// failure.
constexpr int MaximumRedirects = 5;

class EnvironmentProxies : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
        // Returns exactly one proxy per query, so Qt has no alternative to fall back to.
        return {ProxyFor(query.url())};
    }
};

// The errors with which Qt reports an HTTP error status; the body that came with it is whole.
bool isStatusError(QNetworkReply::NetworkError error) {
    // The ranges run from ContentAccessDenied to UnknownContentError and from InternalServerError
    // to UnknownServerError; a reply with any of these still carries its status and body.
    return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
           error == QNetworkReply::ProtocolInvalidOperationError ||
           (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

bool isTlsError(QNetworkReply::NetworkError error) {
    // UnknownNetworkError also counts here, so its text is reported with the host; other errors
    // leave the failure text empty.
    return error == QNetworkReply::SslHandshakeFailedError || error == QNetworkReply::UnknownNetworkError;
}

class NetworkRequest : public HttpRequest {
public:
    explicit NetworkRequest(QNetworkReply* reply) : m_reply(reply) {
        // With the request as its parent, the reply is deleted along with the request.
        reply->setParent(this);
        connect(reply, &QNetworkReply::finished, this, &HttpRequest::finished);
        connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
            // Example: once more than 64 MiB have arrived, the reply is aborted; m_tooBig keeps
            // that abort from being read as a time-out, so it ends as a failure.
            if (received > MaximumBodyBytes) {
                m_tooBig = true;
                m_reply->abort();
            }
        });
    }

    bool isFinished() const override { return m_reply->isFinished(); }
    void abort() override { m_reply->abort(); }

    HttpAnswer answer(bool timedOut) const override {
        HttpAnswer answer;
        const QNetworkReply::NetworkError error = m_reply->error();
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Qt's transfer time-out and an abort both report OperationCanceledError; only m_tooBig
        // separates the size cut from silence.
        if (timedOut || error == QNetworkReply::TimeoutError ||
            (error == QNetworkReply::OperationCanceledError && !m_tooBig)) {
            // Qt aborts a request that stays silent beyond its transfer time-out.
            answer.outcome = HttpAnswer::Outcome::TimedOut;
        } else if (status > 0 && (error == QNetworkReply::NoError || isStatusError(error))) {
            // Only a reply with a status code and either no error or a status error counts as
            // answered, so a 404 arrives here with its body.
            answer.outcome = HttpAnswer::Outcome::Answered;
            answer.status = status;
            answer.reason = m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
            // Reads whatever the reply has buffered; the body is taken only here.
            answer.body = m_reply->readAll();
        } else if (isTlsError(error)) {
            answer.failure = QStringLiteral("Sichere Verbindung zu %1 fehlgeschlagen: %2")
                                 .arg(m_reply->url().host(), m_reply->errorString());
        }
        // Everything else, such as a refused connection, a redirect loop or the size cut, stays
        // Failed.
        return answer;
    }

private:
    QNetworkReply* m_reply;
    bool m_tooBig = false;
};

class NetworkTransport : public HttpTransport {
public:
    NetworkTransport() {
        m_manager.setProxyFactory(new EnvironmentProxies);
        // Redirects are followed except those that would downgrade from https to http.
        m_manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    }

    HttpRequest* get(const QUrl& url, int silenceMilliseconds) override {
        QNetworkRequest request(url);
        request.setRawHeader("Accept", "*/*");
        request.setRawHeader("Pragma", "no-cache");
        request.setRawHeader("Cache-Control", "no-cache");
        request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("Skyloom"));
        // AlwaysNetwork together with the no-cache headers makes each call ask the service again
        // instead of using a cached copy.
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setMaximumRedirectsAllowed(MaximumRedirects);
        // The transfer time-out measures silence and restarts whenever data arrives, so a slow but
        // steady download is not cut by it.
        request.setTransferTimeout(silenceMilliseconds);
        // The caller owns the returned request and, through it, the reply.
        return new NetworkRequest(m_manager.get(request));
    }

private:
    QNetworkAccessManager m_manager;
};

} // namespace

HttpTransport* newNetworkTransport() {
    // The caller takes ownership; HttpClient keeps it in a unique_ptr.
    return new NetworkTransport;
}

} // namespace weather
