/*
 * Turns field values into printed text using the defaults in ReportFormats. Dates, times and
 * date-times use the caller's display format when one is given; otherwise dates fall back to the
 * short date format, from the caller or the locale, and times to the long time format. Doubles and
 * floats print through the report locale in their shortest exact form. All other types use
 * QVariant's own text conversion. A time display format first passes through timeFormat.
 */
#include "report/ValueFormat.h"

namespace report {

QString ReportFormats::dateFormat() const {
    // An empty shortDateFormat defers to the locale's short date format.
    return shortDateFormat.isEmpty() ? locale.dateFormat(QLocale::ShortFormat) : shortDateFormat;
}

namespace {

// Times have no months, so a capital M can only mean minutes: "HH:MM" reads as "HH:mm".
QString timeFormat(const QString& format) {
    // A lower-case m means the format already names minutes, so any capital M is left alone:
    // "HH:mm MM" stays unchanged.
    if (format.contains(QLatin1Char('m')))
        return format;
    QString result = format;
    result.replace(QLatin1Char('M'), QLatin1Char('m'));
    return result;
}

} // namespace

QString fieldText(const QVariant& value, const QString& displayFormat, const ReportFormats& formats) {
    // A missing or null value prints as empty text.
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(displayFormat.isEmpty() ? formats.dateFormat() : displayFormat);
    case QMetaType::QTime:
        return value.toTime().toString(displayFormat.isEmpty() ? formats.longTimeFormat
                                                               : timeFormat(displayFormat));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(displayFormat.isEmpty() ? formats.dateFormat() + QLatin1Char(' ') +
                                                                         formats.longTimeFormat
                                                                   : displayFormat);
    case QMetaType::Double:
    case QMetaType::Float:
        // The locale decides the separator: 2.5 prints as "2,5" in a German locale.
        return formats.locale.toString(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
        return value.toString();
    }
}

QString pageOfPages(int page, int pageCount) {
    // A zero or negative total counts as unknown.
    if (pageCount <= 0)
        return QStringLiteral("Seite %1").arg(page);
    return QStringLiteral("Seite %1 von %2").arg(page).arg(pageCount);
}

} // namespace report
