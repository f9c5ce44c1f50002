/*
 * Builds the German texts for the notice line from a request failure. The failure kind picks a
 * fixed text for connection problems. Only an error status goes on to be checked by status code,
 * and then by the service's message, which tells an unknown place apart from other refusals.
 * DisplayNotice prefers an earlier notice, then the forecast's failure, then the notice that the
 * 5-day forecast stands in.
 */
#include "weather/ServiceNotice.h"

#include "weather/WeatherForecast.h"

namespace weather {

QString FailureNotice(const RequestFailure& failure, const QString& errorMessage, const QString& place) {
    using Kind = RequestFailure::Kind;
    // Every kind except ErrorStatus returns inside the switch; None gives the empty string that
    // callers read as "nothing failed".
    switch (failure.kind) {
    case Kind::None:
        return {};
    case Kind::NoConnection:
        return QStringLiteral("Keine Verbindung zum Wetterdienst – bitte die Netzwerkverbindung prüfen.");
    case Kind::TimedOut:
        return QStringLiteral("Der Wetterdienst antwortet nicht (Zeitüberschreitung).");
    case Kind::Cancelled:
        return QStringLiteral("Abfrage abgebrochen.");
    case Kind::SecureConnection:
        // The service's message is shown as it stands, with only a full stop added.
        return errorMessage + QLatin1Char('.');
    case Kind::Unreadable:
        return QStringLiteral("Unlesbare Antwort des Wetterdienstes: ") + errorMessage;
    case Kind::ErrorStatus:
        break;
    }
    // Status codes are checked before the message text, so a 401 or 403 reports the key even when
    // the message says "city not found".
    if (failure.status == 401 || failure.status == 403) {
        return QStringLiteral(
            "Der Wetterdienst lehnt den API-Schlüssel ab (neuer Schlüssel? Die Freischaltung "
            "dauert bis zu zwei Stunden).");
    }
    if (failure.status == 429) {
        return QStringLiteral("Zu viele Anfragen – der Wetterdienst sperrt den Schlüssel vorübergehend.");
    }
    // The service says so for a place it does not know, and for an empty search text.
    if (errorMessage.contains(QLatin1String("city not found"), Qt::CaseInsensitive) ||
        errorMessage.contains(QLatin1String("Nothing to geocode"), Qt::CaseInsensitive)) {
        return PlaceNotFoundNotice(place);
    }
    // Any other error status shows the service's own message after a fixed prefix.
    return QStringLiteral("Der Wetterdienst meldet einen Fehler: ") + errorMessage;
}

QString FailureNotice(const TWeatherForecast& forecast, const QString& place) {
    return FailureNotice(forecast.LastFailure(), forecast.GetLastError(), place);
}

QString DisplayNotice(const TWeatherForecast& forecast, bool forecastRead, const QString& earlierNotice,
                      const QString& place) {
    // A notice from the current-weather request wins over anything the forecast request reports.
    if (!earlierNotice.isEmpty()) {
        return earlierNotice;
    }
    if (!forecastRead) {
        return FailureNotice(forecast, place);
    }
    // A successful forecast still gets a notice when the 5-day forecast stood in for the daily
    // one.
    return forecast.ForecastIsFromThreeHourSteps() ? ThreeHourForecastNotice() : QString();
}

QString PlaceNotFoundNotice(const QString& place) {
    return QStringLiteral("Kein Ort gefunden: ") + place;
}

QString ThreeHourForecastNotice() {
    return QStringLiteral("16-Tage-Vorhersage nicht im Tarif des Schlüssels – 5-Tage-Vorhersage angezeigt");
}

} // namespace weather
