/*
 * Runs the server on a dedicated QThread and passes the owner's settings through the shared
 * ServerState, which carries its own lock. start stops any running server, then moves a new Server
 * to a fresh thread and has it listen there while the caller waits for the bound port. stop quits
 * and joins that thread. The control mutex only serialises start, stop and port.
 */
#include "tools/standin/StandIn.h"

#include "tools/standin/CannedAnswers.h"
#include "tools/standin/HttpExchange.h"
#include "tools/standin/Server.h"
#include "tools/standin/ServerState.h"

#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

namespace standin {
namespace {

// Read once per process; the answers never change while it runs.
const CannedAnswers& cannedAnswers() {
    // A function-local static: built on the first start() and initialised only once even if
    // threads race to it.
    static const CannedAnswers answers;
    return answers;
}

} // namespace

struct StandIn::Private {
    QMutex control; // start and stop
    std::shared_ptr<ServerState> state = std::make_shared<ServerState>();
    std::unique_ptr<QThread> thread;
    quint16 port = 0; // guarded by control

    void stopLocked() {
        if (thread) {
            thread->quit();
            thread->wait(); // the server is deleted on its own thread as that ends
            thread.reset();
        }
        port = 0;
    }
};

StandIn::StandIn() : d(std::make_unique<Private>()) {}

StandIn::~StandIn() {
    stop();
}

bool StandIn::start(quint16 port) {
    QMutexLocker lock(&d->control);
    d->stopLocked();
    d->state->resetConnectionCount();
    const CannedAnswers& canned = cannedAnswers();

    auto thread = std::make_unique<QThread>();
    thread->setObjectName(QStringLiteral("standin"));
    auto* server = new Server(d->state, canned);
    // Moved before the thread starts so the listener and every socket it creates belong to the
    // serving thread's event loop.
    server->moveToThread(thread.get());
    QObject::connect(thread.get(), &QThread::finished, server, &QObject::deleteLater);
    thread->start();

    quint16 chosen = 0;
    // Runs listen on the serving thread and blocks until it returns, which is why chosen may be
    // captured by reference; called from the serving thread itself this would deadlock.
    QMetaObject::invokeMethod(
        server,
        [server, port, &chosen] {
            if (server->listen(port)) {
                chosen = server->port();
            }
        },
        Qt::BlockingQueuedConnection);
    // Kept even when listening failed, so stopLocked below still quits and joins the thread and
    // the server is deleted.
    d->thread = std::move(thread);
    if (chosen == 0) {
        d->stopLocked();
        return false;
    }
    d->port = chosen;
    return true;
}

void StandIn::stop() {
    QMutexLocker lock(&d->control);
    d->stopLocked();
}

quint16 StandIn::port() const {
    QMutexLocker lock(&d->control);
    return d->port;
}

QString StandIn::hostAndPort() const {
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

void StandIn::setDelay(int milliseconds) {
    d->state->setDelay(milliseconds);
}

void StandIn::setRoundTrip(int milliseconds) {
    d->state->setRoundTrip(milliseconds);
}

void StandIn::setFailure(Failure failure, const QString& pathPrefix) {
    d->state->setFailure(failure, pathPrefix);
}

QStringList StandIn::requestLines() const {
    return d->state->requestLines();
}

void StandIn::clearRequestLines() {
    d->state->clearRequestLines();
}

void StandIn::setRequestObserver(std::function<void(const QString&)> observer) {
    d->state->setObserver(std::move(observer));
}

int StandIn::connectionCount() const {
    return d->state->connectionCount();
}

void StandIn::resetConnectionCount() {
    d->state->resetConnectionCount();
}

void StandIn::setConnectionObserver(std::function<void(int)> observer) {
    d->state->setConnectionObserver(std::move(observer));
}

QString StandIn::queryValue(const QString& requestLine, const QString& key) {
    // Accepts a whole request line (even one with raw blanks in its target) or just a target.
    const qsizetype first = requestLine.indexOf(u' ');
    const qsizetype last = requestLine.lastIndexOf(u' ');
    const QString target =
        first >= 0 && last > first ? requestLine.mid(first + 1, last - first - 1) : requestLine;
    return queryItem(target, key);
}

namespace {

void setVariable(const char* name, bool set, const QByteArray& value) {
    if (set) {
        qputenv(name, value);
    } else {
        qunsetenv(name);
    }
}

} // namespace

ServiceEnvironment::ServiceEnvironment(const StandIn& standIn)
    : m_apiHost{"SKYLOOM_API_HOST", qEnvironmentVariableIsSet("SKYLOOM_API_HOST"),
                qgetenv("SKYLOOM_API_HOST")},
      m_iconHost{"SKYLOOM_ICON_HOST", qEnvironmentVariableIsSet("SKYLOOM_ICON_HOST"),
                 qgetenv("SKYLOOM_ICON_HOST")} {
    // The old values were captured by the member initializers before these writes, so the
    // destructor can put them back.
    const QByteArray host = standIn.hostAndPort().toLatin1();
    qputenv(m_apiHost.name, host);
    qputenv(m_iconHost.name, host);
}

ServiceEnvironment::~ServiceEnvironment() {
    setVariable(m_apiHost.name, m_apiHost.wasSet, m_apiHost.value);
    setVariable(m_iconHost.name, m_iconHost.wasSet, m_iconHost.value);
}

} // namespace standin
