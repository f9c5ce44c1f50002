#pragma once

#include <QDateTime>
#include <QString>

// Readers for the values inside the service's answers. Numbers always use a period,
// whatever the user's locale; every reader except the lenient one raises ConversionError.
namespace weather {

// Removes blanks and control characters from both ends.
QString TrimControl(const QString& text);

double ReadNumber(const QString& text);
// 0 for an absent or malformed value.
double ReadNumberLenient(const QString& text);
// A signed 32-bit integer.
qint32 ReadInteger(const QString& text);
// An XML Schema dateTime (or bare date), UTC unless it carries a zone, converted to local time.
// An empty text gives the zero date-time (an invalid QDateTime).
QDateTime ReadXmlDateTime(const QString& text);

} // namespace weather
