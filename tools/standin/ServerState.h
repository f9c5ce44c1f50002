#pragma once

#include "tools/standin/StandIn.h"

#include <QMutex>
#include <QString>
#include <QStringList>

#include <functional>

namespace standin {

// What the stand-in's owner sets and reads while its thread serves: guarded by one mutex.
class ServerState {
public:
    struct Orders {
        Failure failure = Failure::None;
        int delay = 0;
        int roundTrip = 0;
    };

    void setDelay(int milliseconds);
    void setRoundTrip(int milliseconds);
    int roundTrip() const;
    void setFailure(Failure failure, const QString& pathPrefix);
    // The failure and delay that apply to a request for target, as set at this moment.
    Orders ordersFor(const QString& target) const;

    // Keeps the line and hands it to the observer (outside the lock).
    void record(const QString& requestLine);
    QStringList requestLines() const;
    void clearRequestLines();
    void setObserver(std::function<void(const QString&)> observer);

    // Counts an accepted connection and hands its number to the observer (outside the lock).
    void connectionOpened();
    int connectionCount() const;
    void resetConnectionCount();
    void setConnectionObserver(std::function<void(int)> observer);

private:
    mutable QMutex m_mutex;
    int m_delay = 0;
    int m_roundTrip = 0;
    Failure m_failure = Failure::None;
    QString m_failurePrefix;
    QStringList m_lines;
    std::function<void(const QString&)> m_observer;
    int m_connections = 0;
    std::function<void(int)> m_connectionObserver;
};

} // namespace standin
