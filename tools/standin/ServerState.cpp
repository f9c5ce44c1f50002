/*
 * Holds the settings and records shared between the owner's thread and the serving thread, and
 * every function takes the one mutex for its whole access. ordersFor takes delay, round trip and
 * failure together, once per request. The two observer-calling functions copy the callback under
 * the lock but call it after releasing it.
 */
#include "tools/standin/ServerState.h"

#include <QMutexLocker>

#include <algorithm>

namespace standin {

void ServerState::setDelay(int milliseconds) {
    QMutexLocker lock(&m_mutex);
    // Negative values are clamped, so setDelay(-5) stores 0, the same as no delay.
    m_delay = std::max(milliseconds, 0);
}

void ServerState::setRoundTrip(int milliseconds) {
    QMutexLocker lock(&m_mutex);
    m_roundTrip = std::max(milliseconds, 0);
}

int ServerState::roundTrip() const {
    QMutexLocker lock(&m_mutex);
    return m_roundTrip;
}

void ServerState::setFailure(Failure failure, const QString& pathPrefix) {
    QMutexLocker lock(&m_mutex);
    m_failure = failure;
    m_failurePrefix = pathPrefix;
}

ServerState::Orders ServerState::ordersFor(const QString& target) const {
    QMutexLocker lock(&m_mutex);
    Orders orders;
    orders.delay = m_delay;
    orders.roundTrip = m_roundTrip;
    // A prefix match on the target as given; a request outside the prefix keeps Failure::None from
    // the Orders default.
    if (target.startsWith(m_failurePrefix)) {
        orders.failure = m_failure;
    }
    return orders;
}

void ServerState::record(const QString& requestLine) {
    // Copied under the lock and called after it is released: QMutex is not recursive, so an
    // observer that calls back into this object, say requestLines(), would otherwise deadlock.
    std::function<void(const QString&)> observer;
    {
        QMutexLocker lock(&m_mutex);
        m_lines << requestLine;
        observer = m_observer;
    }
    if (observer) {
        observer(requestLine);
    }
}

QStringList ServerState::requestLines() const {
    QMutexLocker lock(&m_mutex);
    return m_lines;
}

void ServerState::clearRequestLines() {
    QMutexLocker lock(&m_mutex);
    m_lines.clear();
}

void ServerState::setObserver(std::function<void(const QString&)> observer) {
    QMutexLocker lock(&m_mutex);
    m_observer = std::move(observer);
}

void ServerState::connectionOpened() {
    std::function<void(int)> observer;
    int number = 0;
    {
        QMutexLocker lock(&m_mutex);
        // Pre-increment, so the first connection after a reset is number 1.
        number = ++m_connections;
        observer = m_connectionObserver;
    }
    if (observer) {
        observer(number);
    }
}

int ServerState::connectionCount() const {
    QMutexLocker lock(&m_mutex);
    return m_connections;
}

void ServerState::resetConnectionCount() {
    QMutexLocker lock(&m_mutex);
    m_connections = 0;
}

void ServerState::setConnectionObserver(std::function<void(int)> observer) {
    QMutexLocker lock(&m_mutex);
    m_connectionObserver = std::move(observer);
}

} // namespace standin
