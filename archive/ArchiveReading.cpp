#include "archive/ArchiveReading.h"

#include "archive/ArchiveTable.h"
#include "archive/Clock.h"
#include "weather/SearchText.h"
#include "weather/WeatherConditions.h"
#include "weather/WeatherForecast.h"

#include <QTime>

namespace archive {

QVariantMap ReadingFields(const QString& location, const TWeatherConditions& current, const QDateTime& at) {
    // Seconds are what the field keeps; dropping the rest here keeps the row's values exact.
    const QTime time = at.time();
    return {
        {QStringLiteral("Datum"), at.date()},
        {QStringLiteral("Uhrzeit"), QTime(time.hour(), time.minute(), time.second())},
        {QStringLiteral("Ort"), location},
        {QStringLiteral("Beschreibung"), current.Text()},
        {QStringLiteral("Temperatur"), current.Temperature().Text(1)},
        {QStringLiteral("Druck"), current.Pressure().Text(1)},
        {QStringLiteral("Wind"), weather::TranslateWindText(current.WindText())},
        {QStringLiteral("Windrichtung"), current.WindDirection()},
        {QStringLiteral("Niederschlag"), current.Precipitations().Text(2)},
        {QStringLiteral("LuftFeuchtigkeit"), current.Humidity().Text(0)},
        {QStringLiteral("Bewoelkung"), current.Cloudiness().Text(0)},
    };
}

namespace {

bool appendAt(ArchiveTable& wetterHist, const TWeatherForecast& forecast, const QDateTime& at) {
    return wetterHist.Append(ReadingFields(forecast.Location(), forecast.CurrentWeather(), at));
}

} // namespace

bool AppendReading(ArchiveTable& wetterHist, const TWeatherForecast& forecast, const Clock& clock) {
    // One reading of the clock: read twice, a date taken just before midnight could be paired
    // with the time just after it, a whole day off.
    return appendAt(wetterHist, forecast, clock.now());
}

ArchiveOutcome ArchiveCurrentReading(ArchiveTable& wetterHist, const TWeatherForecast& forecast,
                                     const Clock& clock, QDateTime* at) {
    if (!forecast.HoldsCurrentReading()) {
        return ArchiveOutcome::NoReading;
    }
    const QDateTime now = clock.now();
    if (at) {
        *at = now;
    }
    return appendAt(wetterHist, forecast, now) ? ArchiveOutcome::Stored : ArchiveOutcome::Refused;
}

} // namespace archive
