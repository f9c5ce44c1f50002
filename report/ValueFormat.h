#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QVariant>

namespace report {

// What the caller decides about the printed texts: default formats and the moment of printing.
struct ReportFormats {
    QLocale locale;          // numbers
    QString shortDateFormat; // default for dates; empty takes the locale's short date format
    QString longTimeFormat = QStringLiteral("HH:mm:ss");
    QDateTime printTime; // invalid: the time the report is prepared

    QString dateFormat() const;
};

// The text of a field value. A date, time or date-time uses the display format if one is given,
// otherwise the default; other values print as their text.
QString fieldText(const QVariant& value, const QString& displayFormat, const ReportFormats& formats);

// "Seite 2 von 5"; without a known total just "Seite 2".
QString pageOfPages(int page, int pageCount);

} // namespace report
