#pragma once

#include "StandIn.h"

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
    };

    void setDelay(int milliseconds);
    void setFailure(Failure failure, const QString& pathPrefix);
    // The failure and delay that apply to a request for target, as set at this moment.
    Orders ordersFor(const QString& target) const;

    // Keeps the line and hands it to the observer (outside the lock).
    void record(const QString& requestLine);
    QStringList requestLines() const;
    void clearRequestLines();
    void setObserver(std::function<void(const QString&)> observer);

private:
    mutable QMutex m_mutex;
    int m_delay = 0;
    Failure m_failure = Failure::None;
    QString m_failurePrefix;
    QStringList m_lines;
    std::function<void(const QString&)> m_observer;
};

} // namespace standin
