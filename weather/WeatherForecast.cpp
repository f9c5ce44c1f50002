/*
 * Holds the client's settings, the last request and what it read. Each public query first runs
 * PrepareRequest, which clears the last failure and copies the settings into FReq, then hands FReq
 * to a query function that fills FCT, FCW or FWF. Results are copied into the TWeatherConditions
 * objects handed out. m_hasReading and m_readingKey record that the current weather matches
 * Location and the key it was fetched with, and RefreshForecast relies on them to choose the 5-day
 * fallback.
 */
#include "weather/WeatherForecast.h"

#include "weather/Protocol.h"

TWeatherForecast::TWeatherForecast(QObject* AOwner) : QObject(AOwner) {}

TWeatherForecast::~TWeatherForecast() = default;

void TWeatherForecast::SetActive(bool Value) {
    FActive = Value;
}

void TWeatherForecast::SetAPIKey(const QString& Value) {
    FAPIKey = Value;
}

void TWeatherForecast::SetLocation(const QString& Value) {
    StoreLocation(Value);
    FindLocations();
}

void TWeatherForecast::StoreLocation(const QString& Value) {
    FLocation = Value;
    // Any new location makes the held reading stale until RefreshWeather succeeds again.
    m_hasReading = false;
}

void TWeatherForecast::SetUnits(TUnits Value) {
    FUnits = Value;
    RefreshWeather();
}

void TWeatherForecast::SetNumberOfDays(quint8 Value) {
    // A value of 20 is stored as 16.
    FDays = qMin(Value, MaximumDays);
}

void TWeatherForecast::SetLanguage(TLanguage Value) {
    FLang = Value;
    RefreshWeather();
}

const TWeatherConditions& TWeatherForecast::Forecast(quint8 AIndex) {
    // Each call overwrites FWC, so a reference kept from an earlier call shows the latest day
    // asked for.
    if (AIndex < FWF.size()) {
        CopyRecord(FWF.at(AIndex), FWC, true);
    } else {
        FWC.Clear();
    }
    return FWC;
}

TCity TWeatherForecast::Locations(quint32 AIndex) const {
    return AIndex < static_cast<quint32>(FCT.size()) ? FCT.at(static_cast<qsizetype>(AIndex)) : TCity{};
}

bool TWeatherForecast::PrepareRequest() {
    // Clearing happens before the FActive check, so an inactive component reports no failure.
    FReq.ErrorMessage.clear();
    FReq.Failure = {};
    if (!FActive) {
        return false;
    }
    FReq.Key = FAPIKey;
    FReq.Location = FLocation;
    FReq.Lang = LanguageCode(FLang);
    FReq.Units = FUnits == TUnits::Metric ? QStringLiteral("metric") : QStringLiteral("imperial");
    FReq.NumberOfDays = FDays;
    return true;
}

bool TWeatherForecast::FindLocations() {
    if (!PrepareRequest()) {
        return false;
    }
    const bool found = QueryLocations(FReq, FCT);
    if (found && !FCT.isEmpty()) {
        // StoreLocation is used instead of SetLocation, so the search does not run again. It also
        // resets m_hasReading before RefreshWeather sets it for the new name.
        StoreLocation(QStringLiteral("%1, %2").arg(FCT.first().Name, FCT.first().Country));
        RefreshWeather();
    }
    return found;
}

bool TWeatherForecast::RefreshWeather() {
    if (!PrepareRequest()) {
        return false;
    }
    const bool read = QueryWeather(FReq, FCW);
    if (read) {
        CopyRecord(FCW, FCurrent, false);
        m_hasReading = true;
        m_readingKey = FReq.Key;
    }
    return read;
}

bool TWeatherForecast::RefreshForecast() {
    if (!PrepareRequest()) {
        return false;
    }
    // Reset first, so a failed or daily answer never keeps an earlier 5-day flag.
    m_threeHourDays = false;
    // An empty key is always tried on the daily forecast; a key remembered as refused goes
    // straight to the 5-day forecast.
    if (FReq.Key.isEmpty() || FReq.Key != m_dailyRefusedKey) {
        if (QueryForecast(FReq, FWF)) {
            return true;
        }
        // Other failures, such as a timeout or a wrong key, end here without trying the 5-day
        // forecast.
        if (!DailyForecastRefusedToKey()) {
            return false;
        }
        // Remembering the key makes later calls skip the daily request for it.
        m_dailyRefusedKey = FReq.Key;
    }
    m_threeHourDays = true;
    return QueryThreeHourForecast(FReq, FWF);
}

bool TWeatherForecast::DailyForecastRefusedToKey() const {
    // The same key just fetched this place's current weather, so the key itself is good: the
    // refusal is the plan's, not a wrong or inactive key's.
    const int status = FReq.Failure.status;
    return FReq.Failure.kind == weather::RequestFailure::Kind::ErrorStatus &&
           (status == 401 || status == 403) && m_hasReading && m_readingKey == FReq.Key;
}

void TWeatherForecast::DownloadIcons(const QString& ATargetPath) {
    QStringList dayIcons;
    dayIcons.reserve(FWF.size());
    for (const TWeatherRecord& day : std::as_const(FWF)) {
        dayIcons.append(day.Weather.Icon);
    }
    // The current weather's icon and each day's icon are checked; MissingIconNames picks those
    // absent under ATargetPath, and only those are fetched.
    const QStringList names = weather::MissingIconNames(FCW.Weather.Icon, dayIcons, ATargetPath);
    if (!names.isEmpty()) {
        FetchIcons(names, ATargetPath);
    }
}

void TWeatherForecast::CopyRecord(const TWeatherRecord& Source, TWeatherConditions& Target, bool WithMinMax) {
    Target.FTemp.FValue = Source.Temp.Value.Value;
    Target.FTemp.FUnits = Source.Temp.Value.Units;
    // The current weather passes false, so its minimum and maximum keep their earlier values;
    // forecast days pass true.
    if (WithMinMax) {
        Target.FTemp.FMax = Source.Temp.Value.Max;
        Target.FTemp.FMin = Source.Temp.Value.Min;
    }
    Target.FPress.FValue = Source.Pressure.Value;
    Target.FPress.FUnits = Source.Pressure.Units;
    Target.FHum.FValue = Source.Humidity.Value;
    Target.FHum.FUnits = Source.Humidity.Units;
    Target.FWindSpeed.FValue = Source.Wind.Speed.Value;
    Target.FWindSpeed.FUnits = Source.Wind.Speed.Units;
    // The wind direction comes from the direction's code, and the wind text from the speed's name.
    Target.FWindDir = Source.Wind.Direction.Code;
    Target.FWindText = Source.Wind.Speed.Name;
    Target.FPrecs.FValue = Source.Precipitation.Value;
    Target.FPrecs.FUnits = Source.Precipitation.Units;
    Target.FText = Source.Weather.Name;
    Target.FClouds.FValue = Source.Clouds.Value;
    Target.FClouds.FUnits = Source.Clouds.Units;
    Target.FIcon = Source.Weather.Icon;
    Target.FCode = Source.Weather.Code;
    Target.FTimestamp = Source.TimeStamp;
}
