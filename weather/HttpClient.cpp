#include "weather/HttpClient.h"

#include "weather/ServiceAction.h"
#include "weather/ServiceAddress.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace weather {
namespace {

// Answers beyond this are not weather data; stop reading instead of filling memory.
constexpr qint64 MaximumBodyBytes = 64 * 1024 * 1024;
constexpr int MaximumRedirects = 5;

const char* const TooBigProperty = "skyloomTooBig";

class EnvironmentProxies : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
        return {ProxyFor(query.url())};
    }
};

// The errors with which Qt reports an HTTP error status; the body that came with it is whole.
bool isStatusError(QNetworkReply::NetworkError error) {
    return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
           error == QNetworkReply::ProtocolInvalidOperationError ||
           (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

bool isTlsError(QNetworkReply::NetworkError error) {
    return error == QNetworkReply::SslHandshakeFailedError || error == QNetworkReply::UnknownNetworkError;
}

} // namespace

HttpClient::HttpClient(QObject* parent) : QObject(parent), m_manager(new QNetworkAccessManager(this)) {
    m_manager->setProxyFactory(new EnvironmentProxies);
    m_manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

HttpClient& HttpClient::instance() {
    // Belongs to the application object, so it goes before Qt's network thread does.
    static QPointer<HttpClient> client;
    if (!client) {
        client = new HttpClient(QCoreApplication::instance());
    }
    return *client;
}

QString HttpClient::cancelText() {
    return QStringLiteral("Abfrage abgebrochen");
}

HttpAnswer HttpClient::get(const QUrl& url) {
    return run({url}).constFirst();
}

QList<HttpAnswer> HttpClient::getAll(const QList<QUrl>& urls) {
    return urls.isEmpty() ? QList<HttpAnswer>() : run(urls);
}

QList<HttpAnswer> HttpClient::run(const QList<QUrl>& urls) {
    ServiceAction* action = ServiceAction::current();
    QList<HttpAnswer> answers;
    if (action && action->hasEnded()) {
        answers.resize(urls.size(), action->endCause());
        return answers;
    }

    QList<QNetworkReply*> replies;
    bool timedOut = false;
    bool cancelled = false;
    for (const QUrl& url : urls) {
        if (action && action->pacer() && !action->pacer()->beforeRequest()) {
            cancelled = true;
            break;
        }
        replies.append(send(url));
    }
    if (!cancelled) {
        waitFor(replies, m_timeouts.totalMilliseconds, timedOut, cancelled);
    }
    for (QNetworkReply* reply : std::as_const(replies)) {
        const bool unfinished = !reply->isFinished();
        if (unfinished) {
            reply->abort();
        }
        answers.append(collect(reply, timedOut && unfinished, cancelled && unfinished));
        reply->deleteLater();
    }
    if (cancelled) {
        HttpAnswer notSent;
        notSent.outcome = HttpAnswer::Outcome::Cancelled;
        notSent.failure = cancelText();
        answers.resize(urls.size(), notSent);
    }

    if (action) {
        for (const HttpAnswer& answer : std::as_const(answers)) {
            const bool endsAction = answer.outcome == HttpAnswer::Outcome::TimedOut ||
                                    answer.outcome == HttpAnswer::Outcome::Cancelled ||
                                    (answer.answered() && answer.status == 429);
            if (endsAction) {
                action->end(answer);
            }
        }
    }
    return answers;
}

QNetworkReply* HttpClient::send(const QUrl& url) {
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "*/*");
    request.setRawHeader("Pragma", "no-cache");
    request.setRawHeader("Cache-Control", "no-cache");
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("Skyloom"));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setMaximumRedirectsAllowed(MaximumRedirects);
    request.setTransferTimeout(m_timeouts.connectMilliseconds);
    QNetworkReply* reply = m_manager->get(request);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > MaximumBodyBytes) {
            reply->setProperty(TooBigProperty, true);
            reply->abort();
        }
    });
    return reply;
}

HttpAnswer HttpClient::collect(QNetworkReply* reply, bool timedOut, bool cancelled) {
    HttpAnswer answer;
    const QNetworkReply::NetworkError error = reply->error();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (cancelled) {
        answer.outcome = HttpAnswer::Outcome::Cancelled;
        answer.failure = cancelText();
    } else if (timedOut || error == QNetworkReply::TimeoutError ||
               (error == QNetworkReply::OperationCanceledError &&
                !reply->property(TooBigProperty).toBool())) {
        // Qt aborts a request that stays silent beyond its transfer time-out.
        answer.outcome = HttpAnswer::Outcome::TimedOut;
    } else if (status > 0 && (error == QNetworkReply::NoError || isStatusError(error))) {
        answer.outcome = HttpAnswer::Outcome::Answered;
        answer.status = status;
        answer.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
        answer.body = reply->readAll();
    } else if (isTlsError(error)) {
        answer.failure = QStringLiteral("Sichere Verbindung zu %1 fehlgeschlagen: %2")
                             .arg(reply->url().host(), reply->errorString());
    }
    return answer;
}

void HttpClient::waitFor(const QList<QNetworkReply*>& replies, qint64 timeout, bool& timedOut,
                         bool& cancelled) {
    const auto done = [&replies] {
        return !replies.isEmpty() && std::all_of(replies.cbegin(), replies.cend(),
                                                 [](const QNetworkReply* r) { return r->isFinished(); });
    };
    if (done()) {
        return;
    }
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    connect(this, &HttpClient::cancelRequested, &loop, [&] {
        cancelled = true;
        loop.quit();
    });
    for (QNetworkReply* reply : replies) {
        connect(reply, &QNetworkReply::finished, &loop, [&loop, &done] {
            if (done()) {
                loop.quit();
            }
        });
    }
    deadline.start(static_cast<int>(qMin<qint64>(timeout, std::numeric_limits<int>::max())));
    beginWait();
    loop.exec();
    endWait();
}

bool HttpClient::pause(qint64 milliseconds) {
    ServiceAction* action = ServiceAction::current();
    if (action && action->hasEnded()) {
        return false;
    }
    bool elapsed = false;
    bool cancelled = false;
    waitFor({}, milliseconds, elapsed, cancelled);
    return !cancelled;
}

void HttpClient::cancel() {
    if (ServiceAction* action = ServiceAction::current()) {
        HttpAnswer cancelled;
        cancelled.outcome = HttpAnswer::Outcome::Cancelled;
        cancelled.failure = cancelText();
        action->end(cancelled);
    }
    emit cancelRequested();
}

void HttpClient::beginWait() {
    if (m_waitDepth++ == 0) {
        emit waitingChanged(true);
    }
}

void HttpClient::endWait() {
    if (--m_waitDepth == 0) {
        emit waitingChanged(false);
    }
}

} // namespace weather
