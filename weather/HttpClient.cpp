/*
 * Runs GETs that look synchronous to the caller. Requests start through a transport made on first
 * use, and a nested event loop then waits until all finish, a deadline passes or cancel() fires.
 * Each request becomes one answer. The current ServiceAction, if any, is ended by a time-out, a
 * cancel or a 429, so later calls fail at once with that cause. A wait-depth counter drives
 * waitingChanged, so nested waits signal only at the outermost start and end.
 */
#include "weather/HttpClient.h"

#include "weather/HttpTransport.h"
#include "weather/ServiceAction.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace weather {

HttpClient::HttpClient(QObject* parent) : QObject(parent) {}

HttpClient::~HttpClient() = default;

// The QPointer turns null if the application object deletes the client, so a later call makes a
// new one instead of using a dangling object.
HttpClient& HttpClient::instance() {
    // Belongs to the application object, so it goes before Qt's network thread does.
    static QPointer<HttpClient> client;
    if (!client) {
        client = new HttpClient(QCoreApplication::instance());
    }
    return *client;
}

HttpTransport& HttpClient::transport() {
    if (!m_transport) {
        m_transport.reset(makeHttpTransport());
    }
    return *m_transport;
}

QString HttpClient::cancelText() {
    return QStringLiteral("Abfrage abgebrochen");
}

HttpAnswer HttpClient::get(const QUrl& url) {
    // run returns exactly one answer per URL in every branch, so this list holds one element.
    return run({url}).constFirst();
}

QList<HttpAnswer> HttpClient::getAll(const QList<QUrl>& urls) {
    // Skipping run for no URLs matters: a wait on no requests never ends by completion and would
    // sit until the total time-out.
    return urls.isEmpty() ? QList<HttpAnswer>() : run(urls);
}

QList<HttpAnswer> HttpClient::run(const QList<QUrl>& urls) {
    ServiceAction* action = ServiceAction::current();
    QList<HttpAnswer> answers;
    // Once an earlier time-out, cancel or 429 has ended the action, every URL gets that same
    // answer and nothing is sent.
    if (action && action->hasEnded()) {
        answers.resize(urls.size(), action->endCause());
        return answers;
    }

    QList<HttpRequest*> requests;
    bool timedOut = false;
    bool cancelled = false;
    for (const QUrl& url : urls) {
        // The pacer may wait before each send; a false result counts as a cancel and stops the
        // remaining sends.
        if (action && action->pacer() && !action->pacer()->beforeRequest()) {
            cancelled = true;
            break;
        }
        // All requests are sent before the wait, so they run at the same time; the connect
        // time-out applies to each one as silence.
        requests.append(transport().get(url, m_timeouts.connectMilliseconds));
    }
    if (!cancelled) {
        // The total time-out covers the whole batch, not each request separately.
        waitFor(requests, m_timeouts.totalMilliseconds, timedOut, cancelled);
    }
    HttpAnswer cancelledAnswer;
    cancelledAnswer.outcome = HttpAnswer::Outcome::Cancelled;
    cancelledAnswer.failure = cancelText();
    for (HttpRequest* request : std::as_const(requests)) {
        // Requests still open after the wait are aborted. On a cancel they become cancelled
        // answers, on a time-out they are read with timedOut set, and finished ones keep their own
        // outcome.
        const bool unfinished = !request->isFinished();
        if (unfinished) {
            request->abort();
        }
        answers.append(cancelled && unfinished ? cancelledAnswer : request->answer(timedOut && unfinished));
        // The event loop deletes the request later, after its answer has been copied out.
        request->deleteLater();
    }
    // The requests not sent.
    if (cancelled) {
        // Example: with three URLs and the pacer refusing the second, one request was sent, and
        // the resize adds two cancelled answers so the count matches.
        answers.resize(urls.size(), cancelledAnswer);
    }

    if (action) {
        for (const HttpAnswer& answer : std::as_const(answers)) {
            const bool endsAction = answer.outcome == HttpAnswer::Outcome::TimedOut ||
                                    answer.outcome == HttpAnswer::Outcome::Cancelled ||
                                    (answer.answered() && answer.status == 429);
            if (endsAction) {
                // Every qualifying answer is passed to end, in URL order.
                action->end(answer);
            }
        }
    }
    return answers;
}

void HttpClient::waitFor(const QList<HttpRequest*>& requests, qint64 timeout, bool& timedOut,
                         bool& cancelled) {
    const auto done = [&requests] {
        // With no requests, done() stays false, so only the deadline or a cancel ends the loop;
        // pause depends on this.
        return !requests.isEmpty() && std::all_of(requests.cbegin(), requests.cend(),
                                                  [](const HttpRequest* r) { return r->isFinished(); });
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
    for (HttpRequest* request : requests) {
        connect(request, &HttpRequest::finished, &loop, [&loop, &done] {
            if (done()) {
                loop.quit();
            }
        });
    }
    // QTimer takes an int, so a longer time-out is clamped to the largest int in milliseconds.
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
    // The deadline passing is the expected way for a pause to end; only a cancel returns false.
    return !cancelled;
}

void HttpClient::cancel() {
    // The action is ended before the signal, so code resuming after the wait already finds it
    // ended.
    if (ServiceAction* action = ServiceAction::current()) {
        HttpAnswer cancelled;
        cancelled.outcome = HttpAnswer::Outcome::Cancelled;
        cancelled.failure = cancelText();
        action->end(cancelled);
    }
    emit cancelRequested();
}

void HttpClient::beginWait() {
    // The post-increment means only the step from zero to one emits, and endWait emits only on the
    // return to zero.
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
