#pragma once

#include "weather/HttpClient.h"
#include "weather/WeatherTypes.h"

#include <QByteArray>
#include <QDomDocument>
#include <QString>
#include <QStringList>
#include <optional>

// The protocol layer: one HTTP GET, the recognition of error answers and the three service
// requests. Every request returns when its answer has been read; the caller's thread keeps
// its event loop running meanwhile (see HttpClient).

// GETs URL without cache into Target. A port in the URL wins over Port; Port 0 means the
// scheme's default. True when a complete answer with a success status and at least one body
// byte arrived; anything else leaves Target empty.
bool FetchURL(const QString& URL, const QString& UserName, const QString& Password, QByteArray& Target,
              quint16 Port);

// The message of a JSON error answer of the service, or the whole text when it has none.
QString ExtractServiceMessage(const QString& Text);

QString LanguageCode(TLanguage Language);

bool QueryLocations(TRequestRecord& AReq, TCities& ACities);
bool QueryWeather(TRequestRecord& AReq, TWeatherRecord& ARecord);
bool QueryForecast(TRequestRecord& AReq, TWeatherData& AData);
// The free 5-day forecast in 3-hour steps, folded into days of the place's own calendar.
bool QueryThreeHourForecast(TRequestRecord& AReq, TWeatherData& AData);

// Makes sure each named icon exists as a file in TargetPath (empty: the working folder). The
// icons are fetched at the same time.
void FetchIcons(const QStringList& Names, const QString& TargetPath);

namespace weather {

// Request addresses, on the scheme and host the settings name; each query value is
// percent-encoded so the service receives the text itself.
QString LocationsUrl(const TRequestRecord& request);
QString WeatherUrl(const TRequestRecord& request);
QString ForecastUrl(const TRequestRecord& request);
QString ThreeHourForecastUrl(const TRequestRecord& request);
QString IconUrl(const QString& iconName);

// Steps after the fetch: empty body, JSON error, "failed", XML errors. Sets errorMessage and
// returns nothing when the answer cannot be read.
std::optional<QDomDocument> ClassifyAnswer(const QByteArray& body, QString& errorMessage);

// Classification plus reading of each answer, from the bytes the service sent.
bool ReadLocationsAnswer(const QByteArray& body, TRequestRecord& request, TCities& cities);
bool ReadWeatherAnswer(const QByteArray& body, TRequestRecord& request, TWeatherRecord& record);
bool ReadForecastAnswer(const QByteArray& body, TRequestRecord& request, TWeatherData& days);
// The 5-day answer's 3-hour entries ("from" in UTC) grouped by the place's local day, using
// location/timezone (seconds east of UTC, 0 when missing). A day's minimum and maximum are the
// extremes of its entries, its precipitation their sum in mm; the entry nearest local noon gives
// everything else. Every attribute may be missing; day 0 is the first local day in the answer.
bool ReadThreeHourForecastAnswer(const QByteArray& body, TRequestRecord& request, TWeatherData& days);

// What kind of failure an answer that cannot be read is.
RequestFailure FailureOf(const HttpAnswer& answer);

// An icon name that may become a file name: letters, digits, "-" and "_" before ".png".
bool IsPlainIconName(const QString& name);
// Whether an icon answer is a whole PNG, JPEG or GIF file, neither cut short nor followed by
// anything; only such an answer is kept in the icon cache.
bool IsWholeImage(const QByteArray& data);
// The folder argument of the icon operations as a prefix for file names.
QString IconFolderPrefix(const QString& targetPath);
// The icons of the current weather and then of the days, in that order, that have no file in
// targetPath yet; each name once, whatever its letter case.
QStringList MissingIconNames(const QString& currentIcon, const QStringList& dayIcons,
                             const QString& targetPath);

// Time-outs of every request; tests shorten them.
void SetRequestTimeouts(const RequestTimeouts& timeouts);
RequestTimeouts CurrentRequestTimeouts();

} // namespace weather
