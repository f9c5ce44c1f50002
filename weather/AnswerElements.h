#pragma once

#include "weather/AnswerTree.h"
#include "weather/WeatherTypes.h"

#include <QString>

#include <optional>

// Small readers shared by the service answers' readers.
namespace weather {

inline AnswerElement ChildElement(const AnswerElement& parent, const char* name) {
    return parent.firstChildElement(QLatin1StringView(name));
}

// ClassifyAnswer's steps, with the elements read into a tree rather than a DOM; the DOM still
// reads what the tree leaves to it, and gives the texts of XML errors.
std::optional<AnswerTree> ReadAnswer(const QByteArray& body, QString& errorMessage);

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
TCity ReadForecastPlace(const AnswerElement& root);

} // namespace weather
