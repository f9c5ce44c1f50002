#include "archive/PollSchedule.h"

#include <QTimer>

#include <algorithm>

namespace archive {

namespace {

qint64 slotKey(const QDateTime& at) {
    return at.date().toJulianDay() * 24 + at.time().hour();
}

// Slots older than this are forgotten; kept a little longer than a day in case the clock is
// turned back over midnight.
constexpr qint64 kRememberedHours = 48;

} // namespace

PollSchedule::PollSchedule(const Clock& clock, QObject* parent)
    : QObject(parent), m_clock(clock), m_timer(new QTimer(this)) {
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &PollSchedule::Tick);
}

PollSchedule::~PollSchedule() = default;

void PollSchedule::Start(int hour1, int hour2, int hour3, std::function<bool()> pollingEnabled) {
    const QDateTime now = m_clock.now();
    QMap<int, QDateTime> armedSince;
    for (const int hour : {hour1, hour2, hour3}) {
        if (hour < 0 || hour > 23) {
            continue;
        }
        // Restarting must not cost a set hour its poll when the tick for it is still to come.
        armedSince.insert(hour, m_armed ? m_armedSince.value(hour, now) : now);
    }
    m_armedSince = armedSince;
    m_pollingEnabled = std::move(pollingEnabled);
    const bool wasArmed = m_armed;
    m_armed = true;
    if (!wasArmed || !m_timer->isActive()) {
        scheduleNextTick(now);
    }
}

void PollSchedule::Stop() {
    m_armed = false;
    m_timer->stop();
}

int PollSchedule::NextTickInMs() const {
    return m_armed && m_timer->isActive() ? m_timer->interval() : -1;
}

void PollSchedule::Tick() {
    if (!m_armed) {
        return;
    }
    const QDateTime now = m_clock.now();
    // Scheduled first, so that a failing pass leaves the timer running.
    scheduleNextTick(now);
    if (!isDue(now)) {
        return;
    }
    markPolled(now);
    if (m_pollingEnabled && !m_pollingEnabled()) {
        return;
    }
    emit pollDue();
}

void PollSchedule::scheduleNextTick(const QDateTime& now) {
    int interval = kIntervalMs;
    if (now.isValid()) {
        const QTime time = now.time();
        const QDateTime minuteStart = now.addMSecs(-(time.second() * 1000 + time.msec()));
        const qint64 toNext = now.msecsTo(minuteStart.addSecs(60).addMSecs(kTickOffsetMs));
        interval = static_cast<int>(std::clamp<qint64>(toNext, 1, kIntervalMs + kTickOffsetMs));
    }
    m_timer->start(interval);
}

bool PollSchedule::isDue(const QDateTime& now) const {
    if (!now.isValid()) {
        return false;
    }
    const int hour = now.time().hour();
    const auto armed = m_armedSince.constFind(hour);
    if (armed == m_armedSince.cend()) {
        return false;
    }
    const QDateTime hourStart(now.date(), QTime(hour, 0));
    return hourStart >= *armed && !m_polled.contains(slotKey(now));
}

void PollSchedule::markPolled(const QDateTime& now) {
    const qint64 key = slotKey(now);
    m_polled.removeIf([key](qint64 old) { return old < key - kRememberedHours; });
    m_polled.insert(key);
}

} // namespace archive
