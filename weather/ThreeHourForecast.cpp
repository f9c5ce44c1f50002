/*
 * Reads the 5-day forecast answer, whose entries cover three-hour steps, into one record per local
 * calendar day. Each entry's "from" time is shifted by the place's UTC offset, and entries are
 * grouped by the resulting date in the order the dates first appear. addEntry folds each entry
 * into its Day. dayRecord then turns each Day into a TWeatherRecord shaped like a day of the daily
 * forecast.
 */
#include "weather/AnswerElements.h"
#include "weather/AnswerValues.h"
#include "weather/Protocol.h"

#include <QHash>

#include <cmath>
#include <optional>

namespace weather {
namespace {

// No place on earth is further than this from UTC; a larger offset is not a place's.
constexpr qint64 MaximumOffsetSeconds = 18 * 3600;

// A number attribute that real answers may leave out: nothing when absent or empty.
std::optional<double> optionalNumber(const AnswerElement& element, const char* name) {
    const QString text = element.attribute(QString::fromLatin1(name));
    // Both a null element and blank or control-only text give nullopt, so absent fields are told
    // apart from a real 0.
    if (element.isNull() || TrimControl(text).isEmpty()) {
        return std::nullopt;
    }
    return ReadNumber(text);
}

// The target keeps its earlier value when the field was absent, which leaves a fresh record's
// default of 0.
void setIfPresent(double& target, const std::optional<double>& value) {
    if (value) {
        target = *value;
    }
}

qint64 placeOffsetSeconds(const AnswerElement& root) {
    const AnswerElement zone = ChildElement(ChildElement(root, "location"), "timezone");
    const double seconds = ReadNumberLenient(zone.text());
    // An offset of 7200 is used as it is. A NaN, or 90000 seconds (25 hours), gives 0, so times
    // are then grouped by their UTC date.
    return std::isfinite(seconds) && std::abs(seconds) <= MaximumOffsetSeconds ? static_cast<qint64>(seconds)
                                                                               : 0;
}

// noonDistance only counts once nearestNoon is set. min and max stay empty until some entry brings
// a temperature.
struct Day {
    QDate date;
    AnswerElement nearestNoon;
    qint64 noonDistance = 0;
    std::optional<double> min;
    std::optional<double> max;
    double precipitation = 0;
};

// Folds one entry into its day: the lowest minimum, the highest maximum, the rain of all
// entries; the entry nearest noon describes the day.
void addEntry(Day& day, const AnswerElement& entry, const QTime& localStart) {
    // This is the distance from local noon in seconds on either side: 09:00 and 15:00 both give
    // 10800. Because the comparison is strict, a tie keeps the earlier entry.
    const qint64 distance = std::abs(localStart.secsTo(QTime(12, 0)));
    if (day.nearestNoon.isNull() || distance < day.noonDistance) {
        day.nearestNoon = entry;
        day.noonDistance = distance;
    }
    const AnswerElement temperature = ChildElement(entry, "temperature");
    const std::optional<double> value = optionalNumber(temperature, "value");
    const std::optional<double> low = optionalNumber(temperature, "min");
    const std::optional<double> high = optionalNumber(temperature, "max");
    // An entry without a min attribute falls back to its value: entries with min 11 and then value
    // 9 give a day minimum of 9.
    if (const std::optional<double> lowest = low ? low : value) {
        day.min = day.min ? std::min(*day.min, *lowest) : *lowest;
    }
    if (const std::optional<double> highest = high ? high : value) {
        day.max = day.max ? std::max(*day.max, *highest) : *highest;
    }
    day.precipitation +=
        ReadNumberLenient(ChildElement(entry, "precipitation").attribute(QStringLiteral("value")));
}

TWeatherRecord dayRecord(const Day& day, const TCity& place, const TRequestRecord& request) {
    TWeatherRecord record;
    record.City = place;
    // Like a day of the daily forecast: the date at midnight UTC, in local time.
    record.TimeStamp = ReadXmlDateTime(day.date.toString(Qt::ISODate));
    // A day whose entries carried no temperature at all shows 0 as both minimum and maximum.
    record.Temp.Value.Min = day.min.value_or(0);
    record.Temp.Value.Max = day.max.value_or(0);
    record.Temp.Value.Units = TemperatureUnits(request);
    record.Precipitation.Value = day.precipitation;
    record.Precipitation.Units = QStringLiteral("mm");

    // Every field from here on comes from the entry nearest noon alone, not from the whole day.
    const AnswerElement& entry = day.nearestNoon;
    const AnswerElement temperature = ChildElement(entry, "temperature");
    setIfPresent(record.Temp.Value.Value, optionalNumber(temperature, "value"));
    const AnswerElement symbol = ChildElement(entry, "symbol");
    setIfPresent(record.Weather.Value, optionalNumber(symbol, "number"));
    record.Weather.Name = symbol.attribute(QStringLiteral("name"));
    record.Weather.Icon = IconFileName(symbol.attribute(QStringLiteral("var")));
    const AnswerElement direction = ChildElement(entry, "windDirection");
    setIfPresent(record.Wind.Direction.Value, optionalNumber(direction, "deg"));
    record.Wind.Direction.Name = direction.attribute(QStringLiteral("name"));
    record.Wind.Direction.Code = direction.attribute(QStringLiteral("code"));
    const AnswerElement speed = ChildElement(entry, "windSpeed");
    setIfPresent(record.Wind.Speed.Value, optionalNumber(speed, "mps"));
    record.Wind.Speed.Name = speed.attribute(QStringLiteral("name"));
    record.Wind.Speed.Units = WindSpeedUnits(request);
    const AnswerElement pressure = ChildElement(entry, "pressure");
    setIfPresent(record.Pressure.Value, optionalNumber(pressure, "value"));
    record.Pressure.Units = pressure.attribute(QStringLiteral("unit"));
    const AnswerElement humidity = ChildElement(entry, "humidity");
    setIfPresent(record.Humidity.Value, optionalNumber(humidity, "value"));
    // Humidity and clouds fall back to "%" when the answer names no unit.
    record.Humidity.Units = OrDefault(humidity.attribute(QStringLiteral("unit")), QStringLiteral("%"));
    const AnswerElement clouds = ChildElement(entry, "clouds");
    setIfPresent(record.Clouds.Value, optionalNumber(clouds, "all"));
    record.Clouds.Name = clouds.attribute(QStringLiteral("value"));
    record.Clouds.Units = OrDefault(clouds.attribute(QStringLiteral("unit")), QStringLiteral("%"));
    return record;
}

} // namespace

bool ReadThreeHourForecastAnswer(const QByteArray& body, TRequestRecord& request, TWeatherData& days) {
    // On an unreadable body, request.ErrorMessage is handed to ReadAnswer and days keeps its old
    // content; days is cleared only once the answer is readable.
    const std::optional<AnswerTree> document = ReadAnswer(body, request.ErrorMessage);
    if (!document) {
        return false;
    }
    const AnswerElement root = document->documentElement();
    days.clear();
    const TCity place = ReadForecastPlace(root);
    const qint64 offset = placeOffsetSeconds(root);

    QList<Day> grouped;
    QHash<QDate, qsizetype> dayIndex;
    const AnswerElement forecast = ChildElement(root, "forecast");
    for (AnswerElement entry = forecast.firstChildElement(); !entry.isNull();
         entry = entry.nextSiblingElement()) {
        const QDateTime from = ReadXmlDateTime(entry.attribute(QStringLiteral("from")));
        if (!from.isValid()) {
            continue; // an entry without its time belongs to no day
        }
        // The place's wall clock, kept in a UTC date-time so no other zone's rules apply.
        const QDateTime local = from.toUTC().addSecs(offset);
        const auto found = dayIndex.constFind(local.date());
        // An index equal to grouped.size() marks a date not seen before: it is registered at that
        // position and appended, which keeps the days in order of first appearance.
        qsizetype index = found == dayIndex.constEnd() ? grouped.size() : *found;
        if (index == grouped.size()) {
            dayIndex.insert(local.date(), index);
            Day day;
            day.date = local.date();
            grouped.append(day);
        }
        addEntry(grouped[index], entry, local.time());
    }
    days.reserve(grouped.size());
    for (const Day& day : std::as_const(grouped)) {
        days.append(dayRecord(day, place, request));
    }
    return true;
}

} // namespace weather
