#pragma once

#include "archive/Clock.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>

#include <functional>

class QTimer;

namespace archive {

// When the automatic poll runs: up to three whole hours a day, each at most once per day.
//
// While armed, a timer ticks once a minute, aligned to the start of each minute of the clock
// (plus a small offset), so no minute is skipped or hit twice by drift. A tick announces
// pollDue() when its hour is a set hour, that hour's start (hh:00:00) passed while the hour
// was armed, and that (date, hour) has not been polled yet. So the first tick after hh:00
// polls even when it comes late because the window was busy, say at 07:01:58; the later ticks
// of that hour do not; and arming or starting the program in the middle of a set hour does
// not poll that hour, as nobody was watching at its start.
//
// Polling can be switched off without disarming: when the flag given to Start reads false at
// a due tick, that hour passes without a poll.
class PollSchedule : public QObject {
    Q_OBJECT

public:
    // The nominal time between two ticks.
    static constexpr int kIntervalMs = 60000;
    // Ticks aim this far into a minute, so that a timer firing a little early still lands in it.
    static constexpr int kTickOffsetMs = 250;

    // The clock must outlive the schedule.
    explicit PollSchedule(const Clock& clock = systemClock(), QObject* parent = nullptr);
    ~PollSchedule() override;

    // Arms polling with these hours; hours outside 0 to 23 never match, a repeated hour polls
    // once. The hours are taken only here: changed hours count from the next Start. Starting
    // while armed keeps the timer running, and a set hour that stays set keeps its claim on
    // the current hour. pollingEnabled is asked at every due tick; empty means always.
    void Start(int hour1, int hour2, int hour3, std::function<bool()> pollingEnabled = {});
    // Disarms: no poll until the next Start.
    void Stop();
    bool IsArmed() const { return m_armed; }

    // The valid set hours, ascending, without repeats.
    QList<int> Hours() const { return m_armedSince.keys(); }
    // Milliseconds until the next tick; -1 while stopped.
    int NextTickInMs() const;

public slots:
    // What the timer runs each minute; a test calls it directly with a fake clock.
    void Tick();

signals:
    // A poll pass is due now. An exception from a connected slot leaves Tick with the next
    // tick already scheduled and the hour counted as polled.
    void pollDue();

private:
    void scheduleNextTick(const QDateTime& now);
    bool isDue(const QDateTime& now) const;
    void markPolled(const QDateTime& now);

    const Clock& m_clock;
    QTimer* m_timer;
    bool m_armed = false;
    // Each set hour with the moment it was armed.
    QMap<int, QDateTime> m_armedSince;
    std::function<bool()> m_pollingEnabled;
    // (date, hour) slots already polled or passed over, as julian day * 24 + hour.
    QSet<qint64> m_polled;
};

} // namespace archive
