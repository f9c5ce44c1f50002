/*
 * Reads the system's local time; systemClock() hands out one lazily built static SystemClock.
 */
#include "archive/Clock.h"

namespace archive {

QDateTime SystemClock::now() const {
    return QDateTime::currentDateTime();
}

const Clock& systemClock() {
    static const SystemClock clock;
    return clock;
}

} // namespace archive
