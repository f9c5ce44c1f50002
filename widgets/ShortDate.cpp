/*
 * Builds a fixed day, month and four-digit-year format from the separator found in the locale's
 * short date format. Once setProgramShortDateFormat runs, the format is kept in one program-wide
 * string, and dates are formatted with it.
 */
#include "widgets/ShortDate.h"

#include <QDate>
#include <QLocale>

namespace widgets {

namespace {

QString& programFormat() {
    // The string is empty until setProgramShortDateFormat runs, and a later change of the default
    // locale does not reach it until that is called again.
    static QString format;
    return format;
}

bool isFieldLetter(QChar c) {
    return c.isLetter();
}

// The first run of separator signs between two date fields, skipping quoted text
// and blanks.
QString dateSeparatorOf(const QString& format) {
    QString separator;
    bool inQuote = false;
    bool afterField = false;
    // For "dd.MM.yy", the dot after the first d is collected and the next letter, M, ends the run,
    // giving "."; a format without a separator yields empty.
    for (const QChar c : format) {
        if (c == QLatin1Char('\'')) {
            inQuote = !inQuote;
            continue;
        }
        if (inQuote)
            continue;
        if (isFieldLetter(c)) {
            if (!separator.isEmpty())
                break;
            afterField = true;
            continue;
        }
        if (afterField && !c.isSpace())
            separator.append(c);
    }
    return separator;
}

} // namespace

QString shortDateFormatFor(const QLocale& locale) {
    QString separator = dateSeparatorOf(locale.dateFormat(QLocale::ShortFormat));
    if (separator.isEmpty())
        separator = QStringLiteral("/");
    return QStringLiteral("dd") + separator + QStringLiteral("MM") + separator + QStringLiteral("yyyy");
}

void setProgramShortDateFormat() {
    programFormat() = shortDateFormatFor(QLocale());
}

QString programShortDateFormat() {
    const QString& format = programFormat();
    return format.isEmpty() ? QLocale().dateFormat(QLocale::ShortFormat) : format;
}

QString formatShortDate(const QDate& date) {
    if (!date.isValid())
        return {};
    return QLocale().toString(date, programShortDateFormat());
}

} // namespace widgets
