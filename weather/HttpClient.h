#pragma once

#include "weather/HttpAnswer.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

namespace weather {

class HttpRequest;
class HttpTransport;

// Time-outs of every request; tests shorten them. A request fails when nothing arrives for
// connectMilliseconds (connecting included), or when it is not done after totalMilliseconds.
struct RequestTimeouts {
    int connectMilliseconds = 10000;
    int totalMilliseconds = 30000;
};

// The program's HTTP client: one kept-alive connection per host (and its TLS session) for the
// whole run, certificates checked against the system's store (see HttpTransport). Requests run
// on Qt's network thread; the caller waits in a local event loop, so windows keep painting. While it waits,
// waitingChanged tells the window to hold off input; cancel() ends the wait.
// Lives on the thread that first asks for it, the GUI thread in the program.
class HttpClient : public QObject {
    Q_OBJECT
public:
    static HttpClient& instance();
    ~HttpClient() override;

    // One GET. Belongs to the current service action, if any: fails at once when it has ended,
    // waits for the action's pacer first, and ends it on a time-out, a cancel or a 429 answer.
    HttpAnswer get(const QUrl& url);
    // GETs that run at the same time; the answers in the order of urls.
    QList<HttpAnswer> getAll(const QList<QUrl>& urls);
    // Keeps the event loop running for this long, as a wait of the current action; false when
    // cancelled.
    bool pause(qint64 milliseconds);

    // Ends every wait now: requests in flight fail as cancelled, and so does the current action.
    void cancel();
    bool isWaiting() const { return m_waitDepth > 0; }

    void setTimeouts(const RequestTimeouts& timeouts) { m_timeouts = timeouts; }
    RequestTimeouts timeouts() const { return m_timeouts; }

    // The text of a cancelled request.
    static QString cancelText();

signals:
    void waitingChanged(bool waiting);
    void cancelRequested();

private:
    explicit HttpClient(QObject* parent);
    // Made on the first request, so that nothing of the network is mapped before.
    HttpTransport& transport();
    QList<HttpAnswer> run(const QList<QUrl>& urls);
    // Runs the event loop until every request has finished (never, for none), the time-out passes
    // or the wait is cancelled.
    void waitFor(const QList<HttpRequest*>& requests, qint64 timeout, bool& timedOut, bool& cancelled);
    void beginWait();
    void endWait();

    std::unique_ptr<HttpTransport> m_transport;
    RequestTimeouts m_timeouts;
    int m_waitDepth = 0;
};

} // namespace weather
