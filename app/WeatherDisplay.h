#pragma once

class QString;
class TWeatherConditions;
class TWeatherForecast;
struct TForecastBuffer;

namespace Ui {
class SDIAppForm;
}

namespace app {

// Fills the current-weather panel; when the icon of this reading cannot be had, the picture is
// cleared rather than left showing another place's weather.
// The icon file is looked for in iconFolder (empty: the working folder).
void showCurrentWeather(Ui::SDIAppForm& ui, const TWeatherConditions& now, const QString& iconFolder);

// Fills WFList with NumberOfDays days from today and keeps them in buffer for the graph; a day
// the component does not hold shows empty texts and zero values.
void showForecast(Ui::SDIAppForm& ui, TWeatherForecast& forecast, TForecastBuffer& buffer);

} // namespace app
