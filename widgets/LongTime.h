#pragma once

#include <QString>

class QLocale;
class QTime;

namespace widgets {

// The locale's long time format for a time of day: hours, minutes and seconds as the locale
// writes them, without the time zone that some locales append (a time of day has none).
QString longTimeFormatFor(const QLocale& locale);

// A time of day in the default locale's long time format; empty for an invalid time.
QString formatLongTime(const QTime& time);

} // namespace widgets
