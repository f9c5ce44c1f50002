// When automatic polls are due: set hours, one poll per hour and day, late ticks, Stop and
// Start, the switch in Setup, and the timer's alignment to the minute.
#include "archive/Clock.h"
#include "archive/PollSchedule.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace archive;

namespace {

using Times = QList<QDateTime>;

// Builds a local date-time in May 2024; the time is read in ISO form with optional milliseconds,
// so "07:00:00.250" lies 250 ms into the minute.
QDateTime at(int day, const char* time) {
    return QDateTime(QDate(2024, 5, day), QTime::fromString(QLatin1String(time), Qt::ISODateWithMs));
}

// A tick a quarter second into every minute from "from" up to and including "to".
Times everyMinute(const QDateTime& from, const QDateTime& to) {
    Times ticks;
    // Each tick lies kTickOffsetMs past a whole minute, so a "to" on the whole minute is never
    // reached itself: 05:00:00 to the next day's 05:00:00 ends at 04:59:00.250.
    for (QDateTime tick = from.addMSecs(PollSchedule::kTickOffsetMs); tick <= to; tick = tick.addSecs(60)) {
        ticks << tick;
    }
    return ticks;
}

// Drives the schedule by hand: the clock moves to each tick and the schedule ticks there.
class Driver {
public:
    // The schedule is built on the clock member, which is declared above it and so is constructed
    // first; that declaration order must stay.
    Driver() : schedule(clock) {
        // Each pollDue is recorded with the clock's time at that moment, so the tests compare when
        // polls happened and not only how many there were.
        QObject::connect(&schedule, &PollSchedule::pollDue, [this] { polls << clock.now(); });
    }

    // The default empty function is what every test without a switch passes, and those tests
    // expect polls, so an empty flag does not block polling.
    void start(const QDateTime& now, int hour1, int hour2, int hour3, std::function<bool()> flag = {}) {
        // The clock is set before Start because Start reads the time: arming at 07:00:10 loses
        // hour 7, while arming at 07:00:00 keeps it.
        clock.setNow(now);
        schedule.Start(hour1, hour2, hour3, std::move(flag));
    }
    void tickAt(const Times& ticks) {
        // Ticks are replayed in the given order, and the clock moves before each Tick so that Tick
        // sees that time; no event loop or timer is involved.
        for (const QDateTime& tick : ticks) {
            clock.setNow(tick);
            schedule.Tick();
        }
    }
    void tickAt(const QDateTime& tick) { tickAt(Times{tick}); }

    ManualClock clock;
    PollSchedule schedule;
    Times polls;
};

} // namespace

class TestPollSchedule : public QObject {
    Q_OBJECT

private slots:
    void pollsOncePerSetHour_data();
    void pollsOncePerSetHour();
    void stopHoldsPollsUntilStart();
    void hoursCountFromStart();
    void restartKeepsAPendingHour();
    void switchedOffPollsNothing();
    void failingPassKeepsTheTimerRunning();
    void ticksAlignToTheMinute_data();
    void ticksAlignToTheMinute();
    void timerRunsTheTick();
};

// Each row arms the schedule at "armed" with three set hours, replays "ticks" and lists the clock
// times at which a poll is expected.
void TestPollSchedule::pollsOncePerSetHour_data() {
    QTest::addColumn<QList<int>>("hours");
    QTest::addColumn<QDateTime>("armed");
    QTest::addColumn<Times>("ticks");
    QTest::addColumn<Times>("expected");

    // The minute ticks run from 05:00:00.250 to 04:59:00.250 the next day, so hours 7, 12 and 18
    // each poll once, at their first tick.
    QTest::newRow("a whole day at 7, 12 and 18")
        << QList<int>{7, 12, 18} << at(1, "05:00:00") << everyMinute(at(1, "05:00:00"), at(2, "05:00:00"))
        << Times{at(1, "07:00:00.250"), at(1, "12:00:00.250"), at(1, "18:00:00.250")};
    QTest::newRow("an empty hour reads 0: midnight")
        << QList<int>{7, 12, 0} << at(1, "23:50:00") << everyMinute(at(1, "23:50:00"), at(2, "00:10:00"))
        << Times{at(2, "00:00:00.250")};
    QTest::newRow("nothing at 07:01 after 07:00")
        << QList<int>{7, 12, 18} << at(1, "06:59:00") << Times{at(1, "07:00:00.250"), at(1, "07:01:00.250")}
        << Times{at(1, "07:00:00.250")};
    QTest::newRow("two ticks in minute 0")
        << QList<int>{7, 12, 18} << at(1, "06:59:00") << Times{at(1, "07:00:00.250"), at(1, "07:00:40")}
        << Times{at(1, "07:00:00.250")};
    // 06:59:58 is still before hour 7; 07:00:59 is the first tick in the hour and polls although
    // it is 59 s late; 07:01:58 falls in the same hour and does not poll.
    QTest::newRow("late tick in minute 0")
        << QList<int>{7, 12, 18} << at(1, "06:59:00")
        << Times{at(1, "06:59:58"), at(1, "07:00:59"), at(1, "07:01:58")} << Times{at(1, "07:00:59")};
    QTest::newRow("no tick in minute 0: the next one polls")
        << QList<int>{7, 12, 18} << at(1, "06:59:00")
        << Times{at(1, "06:59:58"), at(1, "07:01:02"), at(1, "07:02:00")} << Times{at(1, "07:01:02")};
    // Any first tick inside a set hour polls, even at 07:59:30.
    QTest::newRow("busy for most of the hour")
        << QList<int>{7, 12, 18} << at(1, "06:00:00") << Times{at(1, "06:59:59"), at(1, "07:59:30")}
        << Times{at(1, "07:59:30")};
    // The tick at 08:00:10 is past hour 7, and 8 is not set, so the missed hour is dropped.
    QTest::newRow("the next hour does not catch up")
        << QList<int>{7, 12, 18} << at(1, "06:00:00") << Times{at(1, "06:59:59"), at(1, "08:00:10")}
        << Times{};
    // Armed 10 s into hour 7, so none of its minute ticks up to 07:59:00.250 polls.
    QTest::newRow("armed in the middle of a set hour")
        << QList<int>{7, 12, 18} << at(1, "07:00:10") << everyMinute(at(1, "07:01:00"), at(1, "07:59:00"))
        << Times{};
    QTest::newRow("armed at the hour's first moment")
        << QList<int>{7, 12, 18} << at(1, "07:00:00") << Times{at(1, "07:00:00.250")}
        << Times{at(1, "07:00:00.250")};
    // The same hour listed three times polls once a day, and it polls again on the next day.
    QTest::newRow("every day again") << QList<int>{7, 7, 7} << at(1, "06:00:00")
                                     << Times{at(1, "07:00:00.250"), at(2, "07:00:00.250")}
                                     << Times{at(1, "07:00:00.250"), at(2, "07:00:00.250")};
    // 24, -1 and 700 match no clock hour in a whole day of minute ticks.
    QTest::newRow("hours outside 0 to 23 never match")
        << QList<int>{24, -1, 700} << at(1, "00:00:00") << everyMinute(at(1, "00:00:00"), at(2, "00:00:00"))
        << Times{};
    // The clocks go back at 03:00 summer time: 02:00 to 03:00 comes twice.
    const QDateTime autumn(QDate(2024, 10, 27), QTime(1, 0));
    // addSecs counts elapsed seconds, so four hours of minute ticks pass through 02:00 to 03:00
    // twice; only the first 02:00:00.250, one hour after arming, is expected to poll.
    QTest::newRow("a repeated hour polls once")
        << QList<int>{2, 12, 18} << autumn << everyMinute(autumn, autumn.addSecs(4 * 3600))
        << Times{autumn.addSecs(3600).addMSecs(PollSchedule::kTickOffsetMs)};
}

void TestPollSchedule::pollsOncePerSetHour() {
    QFETCH(QList<int>, hours);
    QFETCH(QDateTime, armed);
    QFETCH(Times, ticks);
    QFETCH(Times, expected);
    Driver driver;
    // Only three hours are passed, and every row lists exactly three.
    driver.start(armed, hours.at(0), hours.at(1), hours.at(2));

    driver.tickAt(ticks);

    QCOMPARE(driver.polls, expected);
}

void TestPollSchedule::stopHoldsPollsUntilStart() {
    Driver driver;
    driver.start(at(1, "06:00:00"), 7, 12, 18);
    driver.tickAt(at(1, "06:59:00.250"));
    driver.schedule.Stop();
    QVERIFY(!driver.schedule.IsArmed());
    // While stopped, the schedule reports -1 in place of a wait.
    QCOMPARE(driver.schedule.NextTickInMs(), -1);

    driver.tickAt(at(1, "07:00:00.250"));
    QCOMPARE(driver.polls, Times{});

    // Start after the hour began: that hour is lost, the next set hour polls.
    driver.start(at(1, "07:00:30"), 7, 12, 18);
    QVERIFY(driver.schedule.IsArmed());
    driver.tickAt(everyMinute(at(1, "07:01:00"), at(1, "12:30:00")));
    QCOMPARE(driver.polls, Times{at(1, "12:00:00.250")});
}

void TestPollSchedule::hoursCountFromStart() {
    Driver driver;
    driver.start(at(1, "06:00:00"), 7, 12, 18);
    QCOMPARE(driver.schedule.Hours(), QList<int>({7, 12, 18}));
    driver.tickAt(everyMinute(at(1, "06:00:00"), at(1, "07:30:00")));

    // New hours, read again by Start: 8 is polled, 7 no longer.
    driver.start(at(1, "07:30:00"), 8, 12, 0);
    // Hours reads back sorted, so 8, 12, 0 comes out as 0, 8, 12.
    QCOMPARE(driver.schedule.Hours(), QList<int>({0, 8, 12}));
    driver.tickAt(everyMinute(at(1, "07:31:00"), at(2, "07:30:00")));

    // 07:00 on day 1 polls under the first hours. After the restart, 8 and 12 poll on day 1 and 0
    // polls at midnight. 07:00 on day 2 lies within the ticks but is no longer set.
    QCOMPARE(driver.polls, Times({at(1, "07:00:00.250"), at(1, "08:00:00.250"), at(1, "12:00:00.250"),
                                  at(2, "00:00:00.250")}));
}

void TestPollSchedule::restartKeepsAPendingHour() {
    Driver driver;
    driver.start(at(1, "06:00:00"), 7, 12, 18);
    driver.tickAt(at(1, "06:59:00.250"));

    // "Start" pressed again between 07:00 and the tick that would poll it.
    driver.start(at(1, "07:00:00.100"), 7, 12, 18);
    driver.tickAt(at(1, "07:00:00.250"));

    QCOMPARE(driver.polls, Times{at(1, "07:00:00.250")});
}

void TestPollSchedule::switchedOffPollsNothing() {
    bool enabled = false;
    Driver driver;
    // The lambda reads enabled by reference, so setting it later changes what the schedule sees.
    driver.start(at(1, "06:00:00"), 7, 12, 18, [&enabled] { return enabled; });

    driver.tickAt(at(1, "07:00:00.250"));
    // With the flag false, the tick polls nothing, yet the schedule stays armed.
    QVERIFY(driver.schedule.IsArmed());
    enabled = true;
    // Switched on later in a set hour: that hour stays without a poll.
    driver.tickAt(everyMinute(at(1, "07:01:00"), at(1, "12:00:30")));

    QCOMPARE(driver.polls, Times{at(1, "12:00:00.250")});
}

void TestPollSchedule::failingPassKeepsTheTimerRunning() {
    ManualClock clock(at(1, "06:59:00"));
    PollSchedule schedule(clock);
    int passes = 0;
    connect(&schedule, &PollSchedule::pollDue, this, [&passes] {
        ++passes;
        throw std::runtime_error("Ungültiger Wert");
    });
    schedule.Start(7, 12, 18);
    clock.setNow(at(1, "07:00:00.250"));

    // The handler's exception comes out of Tick.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, schedule.Tick());

    QVERIFY(schedule.IsArmed());
    // The timer still runs, and at exactly 07:00:00.250 it waits a whole interval.
    QCOMPARE(schedule.NextTickInMs(), PollSchedule::kIntervalMs);
    clock.setNow(at(1, "07:01:00.250"));
    schedule.Tick();
    // The 07:01 tick does not retry, so the hour whose pass threw still counts as done and passes
    // stays 1.
    QCOMPARE(passes, 1);
}

// Rows give the time at Start and the expected wait to the next tick, which always lands
// kTickOffsetMs after a whole minute.
void TestPollSchedule::ticksAlignToTheMinute_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("expected");

    const int offset = PollSchedule::kTickOffsetMs;
    // The time is already on a tick, so the wait is a full minute and not zero.
    QTest::newRow("on time") << at(1, "07:00:00.250") << 60000;
    // From 06:59:30, the next tick at 07:00:00 plus the offset is 30000 + offset away.
    QTest::newRow("half a minute in") << at(1, "06:59:30") << 30000 + offset;
    QTest::newRow("late by 59 seconds") << at(1, "07:00:59") << 1000 + offset;
    // From 06:59:59.900, the wait is 100 ms to the minute plus the offset.
    QTest::newRow("early, just before the minute") << at(1, "06:59:59.900") << 100 + offset;
    // Even though this minute's tick is still ahead, the wait aims at 07:01:00 plus the offset:
    // 59900 + offset.
    QTest::newRow("early, in the offset") << at(1, "07:00:00.100") << 60000 + offset - 100;
}

void TestPollSchedule::ticksAlignToTheMinute() {
    QFETCH(QDateTime, now);
    QFETCH(int, expected);
    ManualClock clock(now);
    PollSchedule schedule(clock);

    schedule.Start(7, 12, 18);
    QCOMPARE(schedule.NextTickInMs(), expected);

    // Each tick aims at the next minute again, wherever the last one landed.
    clock.advance(expected + 1700);
    schedule.Tick();
    QCOMPARE(schedule.NextTickInMs(), 60000 - 1700);
}

void TestPollSchedule::timerRunsTheTick() {
    ManualClock clock(at(1, "06:59:59.900"));
    PollSchedule schedule(clock);
    QSignalSpy spy(&schedule, &PollSchedule::pollDue);
    schedule.Start(7, 12, 18);
    // The schedule's timer is its child QTimer, and Start must leave it running.
    auto* timer = schedule.findChild<QTimer*>();
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    clock.setNow(at(1, "07:00:00.250"));

    // What the event loop does when the timer fires.
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));

    // Emitting timeout runs the tick at 07:00:00.250, so hour 7 polls once.
    QCOMPARE(spy.count(), 1);
}

// A core application is enough to run the schedule and its QTimer.
QTEST_GUILESS_MAIN(TestPollSchedule)
#include "tst_pollschedule.moc"
