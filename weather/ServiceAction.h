#pragma once

#include "weather/HttpAnswer.h"

#include <QPointer>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <utility>
#include <vector>

namespace weather {

// Spaces the starts of requests evenly so that a run of them stays within the service's rate
// limit. The first request starts at once; each later one no earlier than one interval after
// the one before it.
class RequestPacer {
public:
    using Now = std::function<qint64()>;            // a monotonic clock in milliseconds
    using Wait = std::function<bool(qint64 delay)>; // false: the wait was cancelled

    // Without now and wait: the steady clock, and a wait that keeps the event loop running.
    explicit RequestPacer(int requestsPerMinute, Now now = {}, Wait wait = {});

    qint64 interval() const { return m_interval; }
    // Waits until the next request may start and counts it as started; false when the wait was
    // cancelled.
    bool beforeRequest();

private:
    qint64 m_interval;
    Now m_now;
    Wait m_wait;
    qint64 m_lastStart = 0;
    bool m_started = false;
};

// One user action or poll pass: every request made while it lives belongs to it. The first
// request that times out or is cancelled, or that the service refuses for its rate limit, ends
// the action: its remaining requests then fail at once instead of each waiting its own time.
// Actions do not nest: one made while another lives joins that one.
class ServiceAction {
public:
    // pacer, when given, spaces the action's requests; it must outlive the action.
    explicit ServiceAction(RequestPacer* pacer = nullptr);
    ~ServiceAction();
    ServiceAction(const ServiceAction&) = delete;
    ServiceAction& operator=(const ServiceAction&) = delete;

    // The action that lives now, or nullptr.
    static ServiceAction* current();

    bool hasEnded() const { return m_ended; }
    // The answer that ended it; its remaining requests get a copy, so they fail the same way.
    const HttpAnswer& endCause() const { return m_endCause; }
    void end(const HttpAnswer& cause);
    RequestPacer* pacer() const { return m_pacer; }

    // Runs task from the event loop once the action is over, so that nothing that waits for the
    // service starts while another wait is under way; not at all when context is gone by then.
    void runAfterwards(QObject* context, std::function<void()> task);

private:
    ServiceAction* m_outer;
    RequestPacer* m_pacer;
    bool m_ended = false;
    HttpAnswer m_endCause;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> m_afterwards;
};

} // namespace weather
