#pragma once

#include <QDateTime>

namespace archive {

// Where the archive takes "now" from: the local date and time of day. Polling and archiving
// read it through this interface so that a test can stand at 07:00 without waiting.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;

protected:
    Clock() = default;
    Clock(const Clock&) = default;
    Clock& operator=(const Clock&) = default;
};

// The system's local time.
class SystemClock final : public Clock {
public:
    QDateTime now() const override;
};

// One shared system clock for the whole run.
const Clock& systemClock();

// A clock that stands still until it is set or advanced; for tests and demos.
class ManualClock final : public Clock {
public:
    explicit ManualClock(const QDateTime& start = {}) : m_now(start) {}

    QDateTime now() const override { return m_now; }
    void setNow(const QDateTime& now) { m_now = now; }
    void advance(qint64 milliseconds) { m_now = m_now.addMSecs(milliseconds); }

private:
    QDateTime m_now;
};

} // namespace archive
