#pragma once

#include "weather/RequestFailure.h"

#include <QString>

class TWeatherForecast;

namespace weather {

// The notice line's text for a failed request, in words the user can act on: the kind of
// failure and its status decide, the service's message (errorMessage) tells a missing place
// from other refusals. place is the text that was searched. Empty when nothing failed.
QString FailureNotice(const RequestFailure& failure, const QString& errorMessage, const QString& place);

// The same for the component's last request.
QString FailureNotice(const TWeatherForecast& forecast, const QString& place);

// After a display: why the current weather (earlierNotice) or the forecast is missing, or that
// the 5-day forecast stands in for the daily one; empty when all went well.
QString DisplayNotice(const TWeatherForecast& forecast, bool forecastRead, const QString& earlierNotice,
                      const QString& place);

QString PlaceNotFoundNotice(const QString& place);

// The daily forecast was refused and the 5-day forecast is shown instead.
QString ThreeHourForecastNotice();

} // namespace weather
