/*
 * Turns a found place, the current conditions and a forecast day into display strings. Numbers
 * here use the user's locale without grouping, unlike the period-only values read from the
 * service. Each measured value formats itself through Text(digits), and this code picks the digit
 * count per field.
 */
#include "weather/DisplayTexts.h"

#include "weather/SearchText.h"

#include <QLocale>

namespace weather {
namespace {

// Rounds to no decimals, so 21.6 becomes "22".
QString wholeNumber(double value) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', 0);
}

} // namespace

QString GeneralNumber(double value) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // With 'g' and precision 15, trailing zeros go: 52.5 shows as "52.5", or "52,5" in a German
    // locale, and very large values switch to exponent form.
    return locale.toString(value, 'g', 15);
}

QStringList PlaceRow(const TCity& place) {
    return {place.Name, place.Country, GeneralNumber(place.Lat), GeneralNumber(place.Lon)};
}

CurrentWeatherTexts CurrentWeatherLabels(const TWeatherConditions& now) {
    CurrentWeatherTexts texts;
    texts.description = now.Text();
    texts.temperature = now.Temperature().Text(1);
    texts.pressure = now.Pressure().Text(1);
    // Joins the speed with two decimals, the direction, and the translated wind description in
    // parentheses.
    texts.wind = QStringLiteral("Wind: ") + now.WindSpeed().Text(2) + QLatin1Char(' ') + now.WindDirection() +
                 QStringLiteral(" (") + TranslateWindText(now.WindText()) + QLatin1Char(')');
    texts.precipitation = QStringLiteral("Niederschläge: ") + now.Precipitations().Text(2);
    texts.humidity = QStringLiteral("Luftfeuchtigkeit: ") + now.Humidity().Text(0);
    texts.cloudiness = QStringLiteral("Bewölkung: ") + now.Cloudiness().Text(0);
    return texts;
}

// The maximum comes before the minimum, both rounded to whole numbers, and the unit appears once
// after them.
QStringList ForecastColumns(const TWeatherConditions& day) {
    const TMeasuredValue& temperature = day.Temperature();
    return {
        day.Text() + QStringLiteral(", ") + TranslateWindText(day.WindText()),
        wholeNumber(temperature.Max()) + QLatin1Char('/') + wholeNumber(temperature.Min()) +
            QLatin1Char(' ') + temperature.Units(),
        day.WindSpeed().Text(2) + QLatin1Char(' ') + day.WindDirection(),
        day.Precipitations().Text(2),
        day.Pressure().Text(1),
        day.Humidity().Text(0),
        day.Cloudiness().Text(0),
    };
}

} // namespace weather
