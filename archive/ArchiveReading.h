#pragma once

#include <QDateTime>
#include <QVariantMap>

class TWeatherConditions;
class TWeatherForecast;

namespace archive {

class ArchiveTable;
class Clock;

// The values of one WetterHist row, keyed by field name: the place, the local date and time
// of day of "at", and the current conditions as display texts with their units (temperature
// and pressure with 1 decimal, precipitation with 2, humidity and cloud cover with none, in
// the user's locale), the wind name in German where there is a word for it. WetterHistID is
// left to the store. Texts are given in full; the table converts and cuts them on storing.
QVariantMap ReadingFields(const QString& location, const TWeatherConditions& current, const QDateTime& at);

// Appends one row to WetterHist from the component's Location and CurrentWeather, stamped
// with one reading of the clock, so date and time always belong to the same moment.
// Answers false when the store refused the row: nothing of it remains and the caller shows
// nothing. Throws StoreError when the table is closed.
bool AppendReading(ArchiveTable& wetterHist, const TWeatherForecast& forecast, const Clock& clock);

enum class ArchiveOutcome {
    Stored,
    NoReading, // the component holds no current weather fetched for its Location
    Refused,   // the store refused the row
};

// "Wetter --> Archiv": appends the component's reading only when it is a real one, a current
// weather fetched for Location since Location was last set; a failed request would otherwise
// be stored as if measured. at receives the moment stamped on a stored row.
ArchiveOutcome ArchiveCurrentReading(ArchiveTable& wetterHist, const TWeatherForecast& forecast,
                                     const Clock& clock, QDateTime* at = nullptr);

} // namespace archive
