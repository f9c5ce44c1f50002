#pragma once

#include "weather/HttpAnswer.h"

#include <QObject>

class QUrl;

namespace weather {

// One GET under way. Finishes once, answered or not; abort() finishes it at once.
class HttpRequest : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool isFinished() const = 0;
    virtual void abort() = 0;
    // What became of the finished request; timedOut when the client gave up waiting for it.
    virtual HttpAnswer answer(bool timedOut) const = 0;

signals:
    void finished();
};

// What sends the GETs: Qt Network, which the program maps only when it first sends one.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // A GET that fails when nothing arrives for silenceMilliseconds, connecting included; the
    // caller owns the request.
    virtual HttpRequest* get(const QUrl& url, int silenceMilliseconds) = 0;
};

// The transport of this program, made on the first request: linked in (tests, tools) or loaded
// from the network module (the program). Each executable links exactly one of the two.
HttpTransport* makeHttpTransport();

} // namespace weather
