/*
 * Copies a weather reading and a forecast into the main window's widgets. showCurrentWeather loads
 * the reading's icon file and fills the labels from CurrentWeatherLabels. showForecast adds one
 * report row per forecast day to WFList and stores each day's date, temperatures and precipitation
 * in the buffer, at the day's index.
 */
#include "app/WeatherDisplay.h"

#include "ui_SDIMAIN.h"

#include "app/ReportList.h"
#include "weather/DisplayTexts.h"
#include "weather/ForecastBuffer.h"
#include "weather/Protocol.h"
#include "weather/WeatherForecast.h"
#include "widgets/ShortDate.h"

#include <QDate>
#include <QFileInfo>
#include <QPixmap>

namespace app {

void showCurrentWeather(Ui::SDIAppForm& ui, const TWeatherConditions& now, const QString& iconFolder) {
    const QString icon = now.WeatherIcon();
    const QString file = weather::IconFolderPrefix(iconFolder) + icon;
    QPixmap picture;
    // The icon name must pass IsPlainIconName and the file must exist. Otherwise picture stays a
    // null pixmap, which clears the image.
    if (weather::IsPlainIconName(icon) && QFileInfo::exists(file)) {
        picture.load(file);
    }
    ui.Image->setPixmap(picture);
    const weather::CurrentWeatherTexts texts = weather::CurrentWeatherLabels(now);
    ui.lDesc->setText(texts.description);
    ui.lTemp->setText(texts.temperature);
    ui.lPress->setText(texts.pressure);
    ui.lWind->setText(texts.wind);
    ui.lPrec->setText(texts.precipitation);
    ui.lHum->setText(texts.humidity);
    ui.lCloud->setText(texts.cloudiness);
}

void showForecast(Ui::SDIAppForm& ui, TWeatherForecast& forecast, TForecastBuffer& buffer) {
    const QDate today = QDate::currentDate();
    const int daysHeld = forecast.forecastDayCount();
    for (int day = 0; day < forecast.NumberOfDays(); ++day) {
        const QString date = widgets::formatShortDate(today.addDays(day));
        const TWeatherConditions& conditions = forecast.Forecast(static_cast<quint8>(day));
        // Days beyond forecastDayCount get seven empty column texts. Example: NumberOfDays 16 with
        // 7 days held gives rows 7 to 15 with only a date. Their buffer values are still read from
        // Forecast(day).
        const QStringList columns = day < daysHeld ? weather::ForecastColumns(conditions) : QStringList(7);
        appendReportRow(ui.WFList, QStringList{date} + columns);
        // The day index is the buffer slot, so each buffer array must hold at least NumberOfDays
        // entries.
        const auto slot = static_cast<size_t>(day);
        buffer.ForecastDates[slot] = date;
        buffer.ForecastMinTemp[slot] = conditions.Temperature().Min();
        buffer.ForecastMaxTemp[slot] = conditions.Temperature().Max();
        buffer.ForecastPrecip[slot] = conditions.Precipitations().Value();
    }
    // Units come from the first day, and only when a day is held; otherwise the buffer keeps its
    // earlier units.
    if (daysHeld > 0) {
        buffer.TemperatureUnits = forecast.Forecast(0).Temperature().Units();
    }
}

} // namespace app
