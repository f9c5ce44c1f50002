/*
 * Spaces request starts and groups requests into one action. currentAction points at the outermost
 * living ServiceAction; a nested action passes its deferred tasks to it, and the outer destructor
 * clears the pointer and posts those tasks to the event loop.
 */
#include "weather/ServiceAction.h"

#include "weather/HttpClient.h"

#include <QElapsedTimer>
#include <QTimer>

namespace weather {
namespace {

ServiceAction* currentAction = nullptr;

qint64 steadyMilliseconds() {
    // Started on first use, so readings count from the first call; only differences between
    // readings matter.
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

} // namespace

// Integer division: 60 requests per minute gives 1000 ms, and 7 gives 8571 ms; zero or a negative
// rate gives 0, which means no wait.
RequestPacer::RequestPacer(int requestsPerMinute, Now now, Wait wait)
    : m_interval(requestsPerMinute > 0 ? 60000 / requestsPerMinute : 0),
      m_now(now ? std::move(now) : Now(&steadyMilliseconds)),
      m_wait(wait ? std::move(wait)
                  : Wait([](qint64 delay) { return HttpClient::instance().pause(delay); })) {}

bool RequestPacer::beforeRequest() {
    if (m_started) {
        const qint64 due = m_lastStart + m_interval;
        const qint64 now = m_now();
        // With an interval of 1000, a last start at 5000 and now at 5300, this waits 700 ms. A
        // cancelled wait returns false without counting a start.
        if (now < due && !m_wait(due - now)) {
            return false;
        }
    }
    m_started = true;
    // Read again after the wait, so the next interval counts from the real start.
    m_lastStart = m_now();
    return true;
}

ServiceAction::ServiceAction(RequestPacer* pacer) : m_outer(currentAction), m_pacer(pacer) {
    if (!m_outer) {
        currentAction = this;
    }
}

ServiceAction::~ServiceAction() {
    if (currentAction == this) {
        currentAction = nullptr;
    }
    // Each task is posted with a zero-delay timer, so it runs only after control returns to the
    // event loop; a QPointer that has become null skips its task.
    for (auto& [context, task] : m_afterwards) {
        if (context) {
            QTimer::singleShot(0, context.data(), std::move(task));
        }
    }
}

ServiceAction* ServiceAction::current() {
    return currentAction;
}

void ServiceAction::runAfterwards(QObject* context, std::function<void()> task) {
    if (m_outer) {
        m_outer->runAfterwards(context, std::move(task));
        return;
    }
    m_afterwards.emplace_back(context, std::move(task));
}

void ServiceAction::end(const HttpAnswer& cause) {
    // Only the first cause is kept, with its body cut to 4096 bytes.
    if (!m_ended) {
        m_ended = true;
        m_endCause = cause;
        m_endCause.body = cause.body.left(4096); // enough for the service's message
    }
}

} // namespace weather
