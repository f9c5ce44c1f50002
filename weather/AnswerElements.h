#pragma once

#include "WeatherTypes.h"

#include <QDomElement>
#include <QString>

// Small readers shared by the service answers' readers.
namespace weather {

inline QDomElement ChildElement(const QDomElement& parent, const char* name) {
    return parent.firstChildElement(QString::fromLatin1(name));
}

inline QString OrDefault(const QString& text, const QString& fallback) {
    return text.isEmpty() ? fallback : text;
}

// An answer without an icon code names no icon at all, rather than the file ".png".
inline QString IconFileName(const QString& code) {
    return code.isEmpty() ? QString() : code + QStringLiteral(".png");
}

inline bool IsMetric(const TRequestRecord& request) {
    return request.Units.compare(QLatin1String("metric"), Qt::CaseInsensitive) == 0;
}

inline QString TemperatureUnits(const TRequestRecord& request) {
    return IsMetric(request) ? QStringLiteral("°C") : QStringLiteral("F");
}

inline QString WindSpeedUnits(const TRequestRecord& request) {
    return IsMetric(request) ? QStringLiteral("m/s") : QStringLiteral("ft/s");
}

// The place of a forecast answer: "location" with name, country and the nested "location" with
// the coordinates, and the root's "sun".
TCity ReadForecastPlace(const QDomElement& root);

} // namespace weather
