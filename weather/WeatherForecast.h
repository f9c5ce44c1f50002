#pragma once

#include "weather/WeatherConditions.h"
#include "weather/WeatherTypes.h"

#include <QObject>

// The weather service client: holds the request settings, runs the three requests and hands out
// what they read. Writing Location, Units or Language runs requests at once.
class TWeatherForecast : public QObject {
    Q_OBJECT
public:
    explicit TWeatherForecast(QObject* AOwner = nullptr);
    ~TWeatherForecast() override;

    // Settings, in the order in which a stored window description applies them.
    bool Active() const { return FActive; }
    void SetActive(bool Value);
    const QString& APIKey() const { return FAPIKey; }
    void SetAPIKey(const QString& Value);
    const QString& Location() const { return FLocation; }
    void SetLocation(const QString& Value); // then runs FindLocations
    TUnits Units() const { return FUnits; }
    void SetUnits(TUnits Value); // then runs RefreshWeather
    quint8 NumberOfDays() const { return FDays; }
    void SetNumberOfDays(quint8 Value); // above 16 is stored as 16
    TLanguage Language() const { return FLang; }
    void SetLanguage(TLanguage Value); // then runs RefreshWeather

    quint32 LocationCount() const { return static_cast<quint32>(FCT.size()); }
    const TWeatherConditions& CurrentWeather() const { return FCurrent; }

    // Refills one shared conditions object with day AIndex and returns it; a day the component
    // does not hold gives a cleared object.
    const TWeatherConditions& Forecast(quint8 AIndex);
    // How many forecast days the last forecast answer brought.
    int forecastDayCount() const { return static_cast<int>(FWF.size()); }
    // A copy of place AIndex; an empty place beyond the list.
    TCity Locations(quint32 AIndex) const;

    bool FindLocations();
    bool RefreshWeather();
    // The daily forecast; when the service refuses it to a key whose current weather it has just
    // given (the free plan), the 5-day forecast instead, and for the rest of the session straight
    // away for that key.
    bool RefreshForecast();
    void DownloadIcons(const QString& ATargetPath);
    QString GetLastError() const { return FReq.ErrorMessage; }
    // What kind of failure GetLastError describes.
    const weather::RequestFailure& LastFailure() const { return FReq.Failure; }

    // Whether CurrentWeather was fetched for Location since Location was last set: only then is
    // it a reading of that place.
    bool HoldsCurrentReading() const { return m_hasReading; }
    // Whether the days held came from the 5-day forecast.
    bool ForecastIsFromThreeHourSteps() const { return m_threeHourDays; }

    static constexpr quint8 MaximumDays = 16;

private:
    bool PrepareRequest();
    void StoreLocation(const QString& Value);
    bool DailyForecastRefusedToKey() const;
    static void CopyRecord(const TWeatherRecord& Source, TWeatherConditions& Target, bool WithMinMax);

    TRequestRecord FReq;
    QString FLocation;
    TUnits FUnits = TUnits::Metric;
    quint8 FDays = 5;
    TLanguage FLang = TLanguage::English;
    TWeatherConditions FCurrent;
    TWeatherConditions FWC;
    TCities FCT;
    TWeatherRecord FCW;
    TWeatherData FWF;
    QString FAPIKey;
    bool FActive = false;

    bool m_hasReading = false;
    QString m_readingKey;      // the key the held reading was fetched with
    QString m_dailyRefusedKey; // the key the daily forecast was refused to, this session
    bool m_threeHourDays = false;
};
