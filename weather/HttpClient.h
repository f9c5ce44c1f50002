#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace weather {

// What became of one GET.
struct HttpAnswer {
    enum class Outcome {
        Answered,  // a whole answer arrived, whatever its status
        Failed,    // no answer: refused, dropped, cut short, too big, redirected in circles, TLS
        TimedOut,  // nothing more arrived in time
        Cancelled, // the user cancelled the wait, or the action had already ended
    };
    Outcome outcome = Outcome::Failed;
    int status = 0;
    QByteArray reason; // the status line's reason phrase
    QByteArray body;
    QString failure; // why there is no answer, where a reader would want to know

    bool answered() const { return outcome == Outcome::Answered; }
    bool successful() const { return answered() && status >= 200 && status <= 299; }
};

// Why an answer that is not a success cannot be read: the service's JSON "message" or
// "HTTP <code> <reason>" for an error status, "No data received" where nothing usable arrived,
// or the failure's own text (a cancel, TLS).
QString FailureText(const HttpAnswer& answer);

// Time-outs of every request; tests shorten them. A request fails when nothing arrives for
// connectMilliseconds (connecting included), or when it is not done after totalMilliseconds.
struct RequestTimeouts {
    int connectMilliseconds = 10000;
    int totalMilliseconds = 30000;
};

// The program's HTTP client: one kept-alive connection per host (and its TLS session) for the
// whole run, certificates checked against the system's store. Requests run on Qt's network
// thread; the caller waits in a local event loop, so windows keep painting. While it waits,
// waitingChanged tells the window to hold off input; cancel() ends the wait.
// Lives on the thread that first asks for it, the GUI thread in the program.
class HttpClient : public QObject {
    Q_OBJECT
public:
    static HttpClient& instance();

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
    QNetworkReply* send(const QUrl& url);
    QList<HttpAnswer> run(const QList<QUrl>& urls);
    HttpAnswer collect(QNetworkReply* reply, bool timedOut, bool cancelled);
    // Runs the event loop until every reply has finished (never, for none), the time-out passes
    // or the wait is cancelled.
    void waitFor(const QList<QNetworkReply*>& replies, qint64 timeout, bool& timedOut, bool& cancelled);
    void beginWait();
    void endWait();

    QNetworkAccessManager* m_manager;
    RequestTimeouts m_timeouts;
    int m_waitDepth = 0;
};

} // namespace weather
