#pragma once

#include "weather/WeatherConditions.h"
#include "weather/WeatherTypes.h"

#include <QStringList>

// The texts that show a place, the current weather and a forecast day to the user.
namespace weather {

// A number in the general floating-point format: up to 15 significant digits, the locale's
// decimal separator, no grouping.
QString GeneralNumber(double value);

// The columns of a found place: name, country, latitude, longitude.
QStringList PlaceRow(const TCity& place);

struct CurrentWeatherTexts {
    QString description;
    QString temperature;
    QString pressure;
    QString wind;
    QString precipitation;
    QString humidity;
    QString cloudiness;
};
CurrentWeatherTexts CurrentWeatherLabels(const TWeatherConditions& now);

// The columns of one forecast day after its date: description, temperature, wind, precipitation,
// pressure, humidity, cloudiness.
QStringList ForecastColumns(const TWeatherConditions& day);

} // namespace weather
