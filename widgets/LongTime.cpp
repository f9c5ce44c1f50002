/*
 * Removes the unquoted time-zone letters from the locale's long time format while keeping quoted
 * text as it is, then formats times with the result.
 */
#include "widgets/LongTime.h"

#include <QLocale>
#include <QTime>

namespace widgets {

QString longTimeFormatFor(const QLocale& locale) {
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString result;
    bool inQuote = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            inQuote = !inQuote;
        if (!inQuote && c == QLatin1Char('t'))
            continue;
        result.append(c);
    }
    // Trimming drops the blank left before a removed zone, so "HH:mm:ss t" becomes "HH:mm:ss".
    return result.trimmed();
}

QString formatLongTime(const QTime& time) {
    if (!time.isValid())
        return {};
    const QLocale locale;
    return locale.toString(time, longTimeFormatFor(locale));
}

} // namespace widgets
