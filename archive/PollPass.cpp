#include "archive/PollPass.h"

#include "archive/ArchiveReading.h"
#include "archive/ArchiveTable.h"
#include "weather/ServiceAction.h"
#include "weather/ServiceSettings.h"
#include "weather/WeatherForecast.h"

namespace archive {

PollPassResult PollPlaces(TWeatherForecast& forecast, ArchiveTable& orte, ArchiveTable& wetterHist,
                          const Clock& clock, const std::function<void(const QString& place)>& onPlace,
                          weather::RequestPacer* pacer) {
    // A free key allows 60 requests a minute; a pass over many places must not use them up.
    weather::RequestPacer allowedRate(weather::RequestsPerMinute());
    const weather::ServiceAction action(pacer ? pacer : &allowedRate);
    PollPassResult result;
    for (orte.First(); !orte.Eof(); orte.Next()) {
        if (!orte.AsBoolean(QStringLiteral("IsAbfrage"))) {
            continue;
        }
        const QString place = orte.AsString(QStringLiteral("Orte"));
        forecast.SetAPIKey(weather::BuiltInApiKey());
        // An inactive component would fail every search without asking; the pass must not
        // depend on the window having activated it.
        forecast.SetActive(true);
        if (onPlace) {
            onPlace(place);
        }
        // Each write runs its requests at once; their results are not needed, the final search
        // below decides.
        forecast.SetLocation(place);
        forecast.SetLanguage(TLanguage::German);
        forecast.SetUnits(TUnits::Metric);
        if (!forecast.FindLocations()) {
            result.complete = false;
            result.failedPlace = place;
            break;
        }
        // An empty list, or a found place whose weather could not be fetched, leaves the
        // component holding the previous place's weather: archived under this place's name it
        // would be a false reading.
        if (forecast.LocationCount() == 0 || !forecast.GetLastError().isEmpty()) {
            result.skipped << place;
            continue;
        }
        switch (ArchiveCurrentReading(wetterHist, forecast, clock)) {
        case ArchiveOutcome::Stored:
            ++result.archived;
            break;
        case ArchiveOutcome::NoReading:
            result.skipped << place;
            break;
        case ArchiveOutcome::Refused:
            ++result.refused;
            break;
        }
    }
    return result;
}

} // namespace archive
