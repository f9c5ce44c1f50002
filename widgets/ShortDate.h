#pragma once

#include <QString>

class QDate;
class QLocale;

// The program-wide short date format: day, month and four-digit year, two digits each
// for day and month, joined by the locale's date separator ("dd.MM.yyyy" in German).

namespace widgets {

// The format for a locale; "/" joins the parts when the locale's own short format has
// no separator sign.
QString shortDateFormatFor(const QLocale& locale);

// Fixes the program-wide format from the current default locale.
void setProgramShortDateFormat();

// The program-wide format; the locale's own short format until it has been set.
QString programShortDateFormat();

// A date in the program-wide format; empty for an invalid date.
QString formatShortDate(const QDate& date);

} // namespace widgets
