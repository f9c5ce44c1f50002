#pragma once

#include <QByteArray>
#include <QString>

namespace weather {

// What became of one GET.
struct HttpAnswer {
    enum class Outcome {
        Answered,  // a whole answer arrived, whatever its status
        Failed,    // no answer: refused, dropped, cut short, too big, redirected in circles, TLS
        TimedOut,  // nothing more arrived in time
        Cancelled, // the user cancelled the wait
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

} // namespace weather
