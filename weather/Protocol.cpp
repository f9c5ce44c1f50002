/*
 * Builds the service's request addresses, sorts raw answers into readable XML or an error text,
 * and reads that XML into city and weather records. Each Query function turns its TRequestRecord
 * into a URL, and runQuery fetches it through the shared HttpClient. A non-success answer becomes
 * a message and a RequestFailure; a success goes to the matching Read*Answer. Each reader goes
 * through ReadAnswer, which refuses empty, JSON and "failed" bodies before any element is read.
 * Error texts land in request.ErrorMessage, which runQuery clears first, so a call reports only
 * its own failure.
 */
#include "weather/Protocol.h"

#include "weather/AnswerElements.h"
#include "weather/AnswerValues.h"
#include "weather/HttpClient.h"
#include "weather/ServiceAddress.h"
#include "weather/ServiceSettings.h"

#include <QUrl>
#include <QXmlStreamReader>

#include <array>

namespace weather {
namespace {

// Percent-encodes everything outside the unreserved characters (letters, digits, "-", ".", "_",
// "~"), blanks included as "%20", so a value cannot end its query parameter early.
QString encoded(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// The place search sends its blanks as "+"; everything else a query value cannot carry is escaped,
// so a typed "+", "&" or "#" reaches the service as that character.
QString encodedSearchText(const QString& location) {
    // Splitting on single blanks keeps empty words: "St.  Gallen & Co" becomes "St.", "",
    // "Gallen", "&", "Co" and is sent as "St.++Gallen+%26+Co".
    const QStringList words = TrimControl(location).split(QLatin1Char(' '));
    QStringList parts;
    parts.reserve(words.size());
    for (const QString& word : words) {
        parts.append(encoded(word));
    }
    return parts.join(QLatin1Char('+'));
}

// Every request path is appended to the base that ServiceBaseUrl gives for ApiHost, so only path
// and query are built in this file.
QString apiUrl(const QString& pathAndQuery) {
    return ServiceBaseUrl(ApiHost()) + pathAndQuery;
}

// A body that is nothing but a prolog, comments or blanks: well-formed up to where the
// document element should begin.
bool lacksOnlyTheDocumentElement(const QByteArray& body) {
    // Stops at the first start tag: once any element has begun, the body had a document element
    // and the parser's own message is the better one.
    QXmlStreamReader reader(body);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            return false;
        }
    }
    // Running out of input before any element is reported as PrematureEndOfDocumentError; any
    // other error, such as a malformed prolog, gives false. A body of only an XML declaration
    // gives true.
    return reader.error() == QXmlStreamReader::PrematureEndOfDocumentError;
}

// A missing "sun" element leaves Sunrise and Sunset as they were; otherwise they come from its
// "rise" and "set" attributes.
void readSun(const AnswerElement& sun, TCity& city) {
    if (!sun.isNull()) {
        city.Sunrise = ReadXmlDateTime(sun.attribute(QStringLiteral("rise")));
        city.Sunset = ReadXmlDateTime(sun.attribute(QStringLiteral("set")));
    }
}

// A "city" element as the place search and the current weather give it; fields are written as
// they are read, so a conversion error leaves what came before it.
void readCity(const AnswerElement& cityElement, TCity& city) {
    city.ID = ReadInteger(cityElement.attribute(QStringLiteral("id")));
    city.Name = cityElement.attribute(QStringLiteral("name"));
    // Coordinates and country are optional children; when one is absent, the city keeps the values
    // it already had.
    const AnswerElement coord = ChildElement(cityElement, "coord");
    if (!coord.isNull()) {
        city.Lon = ReadNumber(coord.attribute(QStringLiteral("lon")));
        city.Lat = ReadNumber(coord.attribute(QStringLiteral("lat")));
    }
    const AnswerElement country = ChildElement(cityElement, "country");
    if (!country.isNull()) {
        city.Country = country.text();
    }
    readSun(ChildElement(cityElement, "sun"), city);
}

} // namespace

// Built by concatenation: an escaped value holds "%" signs that QString::arg would take for its own.
QString LocationsUrl(const TRequestRecord& request) {
    return apiUrl(QStringLiteral("/data/2.5/find?APPID=") + encoded(request.Key) + QStringLiteral("&q=") +
                  encodedSearchText(request.Location) + QStringLiteral("&type=like&mode=xml&lang=") +
                  encoded(request.Lang));
}

QString WeatherUrl(const TRequestRecord& request) {
    // The place is encoded as one value here, so a blank goes out as "%20"; only the place search
    // turns blanks into "+".
    return apiUrl(QStringLiteral("/data/2.5/weather?APPID=") + encoded(request.Key) + QStringLiteral("&q=") +
                  encoded(request.Location) + QStringLiteral("&mode=xml&units=") + encoded(request.Units) +
                  QStringLiteral("&lang=") + encoded(request.Lang));
}

QString ForecastUrl(const TRequestRecord& request) {
    // cnt carries NumberOfDays as a plain decimal number, the one value not passed through
    // percent-encoding.
    return apiUrl(QStringLiteral("/data/2.5/forecast/daily?APPID=") + encoded(request.Key) +
                  QStringLiteral("&q=") + encoded(request.Location) + QStringLiteral("&mode=xml&units=") +
                  encoded(request.Units) + QStringLiteral("&cnt=") + QString::number(request.NumberOfDays) +
                  QStringLiteral("&lang=") + encoded(request.Lang));
}

QString ThreeHourForecastUrl(const TRequestRecord& request) {
    // Same parameters as WeatherUrl, but the key goes last; the service reads them by name, so the
    // order has no effect on the answer.
    return apiUrl(QStringLiteral("/data/2.5/forecast?q=") + encoded(request.Location) +
                  QStringLiteral("&mode=xml&units=") + encoded(request.Units) + QStringLiteral("&lang=") +
                  encoded(request.Lang) + QStringLiteral("&APPID=") + encoded(request.Key));
}

// iconName is appended as it is, without escaping, under "/img/w/" on the icon host.
QString IconUrl(const QString& iconName) {
    return ServiceBaseUrl(IconHost()) + QStringLiteral("/img/w/") + iconName;
}

// Checks run from cheapest to costliest, and the first that matches sets the message: empty body,
// a JSON body by its first byte, the word "failed" anywhere in the bytes, then a full DOM parse.
// Because the "failed" test scans the raw bytes, a well-formed XML answer containing that word in
// any text is also refused, with the whole trimmed body as its message.
std::optional<QDomDocument> ClassifyAnswer(const QByteArray& body, QString& errorMessage) {
    // Cleared first so a success never carries a message from an earlier call.
    errorMessage.clear();
    if (body.isEmpty()) {
        errorMessage = QStringLiteral("No data received");
        return std::nullopt;
    }
    // Only the very first byte decides whether the body is taken as a JSON error answer.
    if (body.front() == '{') {
        errorMessage = ExtractServiceMessage(TrimControl(QString::fromUtf8(body)));
        return std::nullopt;
    }
    if (body.contains("failed")) {
        errorMessage = TrimControl(QString::fromUtf8(body));
        return std::nullopt;
    }
    QDomDocument document;
    QString parserMessage;
    int line = 0;
    int column = 0;
    if (!document.setContent(body, &parserMessage, &line, &column)) {
        // A prolog-only body gets "Bad format", like a document without a root; other parse errors
        // keep the parser's line, column and text.
        if (lacksOnlyTheDocumentElement(body)) {
            errorMessage = QStringLiteral("Bad format");
        } else {
            errorMessage = QStringLiteral("XML-Fehler in Zeile %1, Spalte %2: %3")
                               .arg(line)
                               .arg(column)
                               .arg(parserMessage);
        }
        return std::nullopt;
    }
    // Covers a parse that succeeds yet yields no root element, with the same "Bad format" as a
    // prolog-only body.
    if (document.documentElement().isNull()) {
        errorMessage = QStringLiteral("Bad format");
        return std::nullopt;
    }
    return document;
}

// Tries AnswerTree::fromXml first on any body that ClassifyAnswer would not refuse early. When
// that gives nothing, ClassifyAnswer runs every check again and either explains the failure in
// errorMessage or yields a DOM for AnswerTree::fromDom, so an answer the first reader cannot take
// may still be read through the DOM.
std::optional<AnswerTree> ReadAnswer(const QByteArray& body, QString& errorMessage) {
    errorMessage.clear();
    if (!body.isEmpty() && body.front() != '{' && !body.contains("failed")) {
        if (std::optional<AnswerTree> tree = AnswerTree::fromXml(body)) {
            return tree;
        }
    }
    const std::optional<QDomDocument> document = ClassifyAnswer(body, errorMessage);
    if (!document) {
        return std::nullopt;
    }
    return AnswerTree::fromDom(*document);
}

// Returns true without touching cities when the root has no "list" child, so the caller keeps its
// previous results; otherwise cities is replaced. Each child of "list" contributes its "city"
// element, and children without one are skipped, so cities may end up empty.
bool ReadLocationsAnswer(const QByteArray& body, TRequestRecord& request, TCities& cities) {
    const std::optional<AnswerTree> document = ReadAnswer(body, request.ErrorMessage);
    if (!document) {
        return false;
    }
    const AnswerElement list = ChildElement(document->documentElement(), "list");
    if (list.isNull()) {
        return true;
    }
    cities.clear();
    for (AnswerElement item = list.firstChildElement(); !item.isNull(); item = item.nextSiblingElement()) {
        const AnswerElement cityElement = ChildElement(item, "city");
        if (cityElement.isNull()) {
            continue;
        }
        TCity city;
        readCity(cityElement, city);
        cities.append(city);
    }
    return true;
}

bool ReadWeatherAnswer(const QByteArray& body, TRequestRecord& request, TWeatherRecord& record) {
    const std::optional<AnswerTree> document = ReadAnswer(body, request.ErrorMessage);
    if (!document) {
        return false;
    }
    const AnswerElement root = document->documentElement();
    // Reset before reading, so each element the answer lacks leaves its field at the default
    // instead of the value from an earlier call.
    record = TWeatherRecord{};

    const AnswerElement city = ChildElement(root, "city");
    if (!city.isNull()) {
        readCity(city, record.City);
    }
    const AnswerElement temperature = ChildElement(root, "temperature");
    if (!temperature.isNull()) {
        record.Temp.Value.Value = ReadNumber(temperature.attribute(QStringLiteral("value")));
        record.Temp.Value.Min = ReadNumber(temperature.attribute(QStringLiteral("min")));
        record.Temp.Value.Max = ReadNumber(temperature.attribute(QStringLiteral("max")));
        // Units come from TemperatureUnits of the request, not from the answer; wind speed below
        // is handled the same way.
        record.Temp.Value.Units = TemperatureUnits(request);
    }
    const AnswerElement humidity = ChildElement(root, "humidity");
    if (!humidity.isNull()) {
        record.Humidity.Value = ReadNumber(humidity.attribute(QStringLiteral("value")));
        record.Humidity.Units = OrDefault(humidity.attribute(QStringLiteral("unit")), QStringLiteral("%"));
    }
    const AnswerElement pressure = ChildElement(root, "pressure");
    if (!pressure.isNull()) {
        record.Pressure.Value = ReadNumber(pressure.attribute(QStringLiteral("value")));
        record.Pressure.Units = pressure.attribute(QStringLiteral("unit"));
    }
    const AnswerElement wind = ChildElement(root, "wind");
    if (!wind.isNull()) {
        const AnswerElement speed = ChildElement(wind, "speed");
        if (!speed.isNull()) {
            record.Wind.Speed.Value = ReadNumber(speed.attribute(QStringLiteral("value")));
            record.Wind.Speed.Name = speed.attribute(QStringLiteral("name"));
            record.Wind.Speed.Units = WindSpeedUnits(request);
        }
        const AnswerElement direction = ChildElement(wind, "direction");
        if (!direction.isNull()) {
            record.Wind.Direction.Value = ReadNumber(direction.attribute(QStringLiteral("value")));
            record.Wind.Direction.Name = direction.attribute(QStringLiteral("name"));
            record.Wind.Direction.Code = direction.attribute(QStringLiteral("code"));
        }
    }
    const AnswerElement clouds = ChildElement(root, "clouds");
    if (!clouds.isNull()) {
        record.Clouds.Value = ReadNumber(clouds.attribute(QStringLiteral("value")));
        record.Clouds.Name = clouds.attribute(QStringLiteral("name"));
        // Cloud cover is always labelled "%", since no unit attribute is read for it.
        record.Clouds.Units = QStringLiteral("%");
    }
    const AnswerElement precipitation = ChildElement(root, "precipitation");
    if (!precipitation.isNull()) {
        record.Precipitation.Value = ReadNumberLenient(precipitation.attribute(QStringLiteral("value")));
        record.Precipitation.Name = precipitation.attribute(QStringLiteral("mode"));
        // The answer's "unit" is the period it covers ("1h", "3h"); the amount is in mm.
        record.Precipitation.Units = QStringLiteral("mm");
    }
    const AnswerElement weather = ChildElement(root, "weather");
    if (!weather.isNull()) {
        // The condition's code is in "number", its text in "value" and the icon in "icon", which
        // goes through IconFileName.
        record.Weather.Value = ReadNumber(weather.attribute(QStringLiteral("number")));
        record.Weather.Name = weather.attribute(QStringLiteral("value"));
        record.Weather.Icon = IconFileName(weather.attribute(QStringLiteral("icon")));
    }
    const AnswerElement lastUpdate = ChildElement(root, "lastupdate");
    if (!lastUpdate.isNull()) {
        // TimeStamp is the answer's last update time, not the time of the call.
        record.TimeStamp = ReadXmlDateTime(lastUpdate.attribute(QStringLiteral("value")));
    }
    return true;
}

namespace {

// Reads one child of "forecast". Its attribute names differ from the current weather's: the date
// is "day", the icon "var", the wind direction "deg", the wind speed "mps", cloud cover "all" with
// its text in "value", and the precipitation kind "type".
void readForecastDay(const AnswerElement& entry, const TRequestRecord& request, TWeatherRecord& day) {
    day.TimeStamp = ReadXmlDateTime(entry.attribute(QStringLiteral("day")));
    const AnswerElement symbol = ChildElement(entry, "symbol");
    if (!symbol.isNull()) {
        day.Weather.Value = ReadNumber(symbol.attribute(QStringLiteral("number")));
        day.Weather.Name = symbol.attribute(QStringLiteral("name"));
        day.Weather.Icon = IconFileName(symbol.attribute(QStringLiteral("var")));
    }
    const AnswerElement precipitation = ChildElement(entry, "precipitation");
    if (!precipitation.isNull()) {
        day.Precipitation.Value = ReadNumberLenient(precipitation.attribute(QStringLiteral("value")));
        day.Precipitation.Name = precipitation.attribute(QStringLiteral("type"));
        day.Precipitation.Units = QStringLiteral("mm");
    }
    const AnswerElement windDirection = ChildElement(entry, "windDirection");
    if (!windDirection.isNull()) {
        day.Wind.Direction.Value = ReadNumber(windDirection.attribute(QStringLiteral("deg")));
        day.Wind.Direction.Name = windDirection.attribute(QStringLiteral("name"));
        day.Wind.Direction.Code = windDirection.attribute(QStringLiteral("code"));
    }
    const AnswerElement windSpeed = ChildElement(entry, "windSpeed");
    if (!windSpeed.isNull()) {
        day.Wind.Speed.Value = ReadNumber(windSpeed.attribute(QStringLiteral("mps")));
        day.Wind.Speed.Name = windSpeed.attribute(QStringLiteral("name"));
        day.Wind.Speed.Units = WindSpeedUnits(request);
    }
    const AnswerElement temperature = ChildElement(entry, "temperature");
    if (!temperature.isNull()) {
        // The daytime value goes into Value.Value beside the day's minimum and maximum; night,
        // evening and morning have their own fields.
        day.Temp.Value.Value = ReadNumber(temperature.attribute(QStringLiteral("day")));
        day.Temp.Value.Min = ReadNumber(temperature.attribute(QStringLiteral("min")));
        day.Temp.Value.Max = ReadNumber(temperature.attribute(QStringLiteral("max")));
        day.Temp.Night = ReadNumber(temperature.attribute(QStringLiteral("night")));
        day.Temp.Eve = ReadNumber(temperature.attribute(QStringLiteral("eve")));
        day.Temp.Morn = ReadNumber(temperature.attribute(QStringLiteral("morn")));
        day.Temp.Value.Units = TemperatureUnits(request);
    }
    const AnswerElement pressure = ChildElement(entry, "pressure");
    if (!pressure.isNull()) {
        day.Pressure.Value = ReadNumber(pressure.attribute(QStringLiteral("value")));
        day.Pressure.Units = pressure.attribute(QStringLiteral("unit"));
    }
    const AnswerElement humidity = ChildElement(entry, "humidity");
    if (!humidity.isNull()) {
        day.Humidity.Value = ReadNumber(humidity.attribute(QStringLiteral("value")));
        day.Humidity.Units = OrDefault(humidity.attribute(QStringLiteral("unit")), QStringLiteral("%"));
    }
    const AnswerElement clouds = ChildElement(entry, "clouds");
    if (!clouds.isNull()) {
        day.Clouds.Value = ReadNumber(clouds.attribute(QStringLiteral("all")));
        day.Clouds.Name = clouds.attribute(QStringLiteral("value"));
        day.Clouds.Units = OrDefault(clouds.attribute(QStringLiteral("unit")), QStringLiteral("%"));
    }
}

} // namespace

// The forecast names its place differently from the current weather. Name and country are text
// children of "location", the coordinates sit in a nested "location" as "longitude" and
// "latitude", and "sun" is a child of the root. ID is never set and keeps TCity's default.
TCity ReadForecastPlace(const AnswerElement& root) {
    TCity place;
    const AnswerElement location = ChildElement(root, "location");
    if (!location.isNull()) {
        const AnswerElement name = ChildElement(location, "name");
        if (!name.isNull()) {
            place.Name = name.text();
        }
        const AnswerElement country = ChildElement(location, "country");
        if (!country.isNull()) {
            place.Country = country.text();
        }
        const AnswerElement position = ChildElement(location, "location");
        if (!position.isNull()) {
            place.Lon = ReadNumber(position.attribute(QStringLiteral("longitude")));
            place.Lat = ReadNumber(position.attribute(QStringLiteral("latitude")));
        }
    }
    readSun(ChildElement(root, "sun"), place);
    return place;
}

// days is cleared only once the answer is readable, so an unreadable one leaves it as it was, and
// a root without "forecast" gives true with no days. Each day gets a copy of the same place, and
// days keep the order of the answer's entries.
bool ReadForecastAnswer(const QByteArray& body, TRequestRecord& request, TWeatherData& days) {
    const std::optional<AnswerTree> document = ReadAnswer(body, request.ErrorMessage);
    if (!document) {
        return false;
    }
    const AnswerElement root = document->documentElement();
    days.clear();
    const TCity place = ReadForecastPlace(root);

    const AnswerElement forecast = ChildElement(root, "forecast");
    if (forecast.isNull()) {
        return true;
    }
    for (AnswerElement entry = forecast.firstChildElement(); !entry.isNull();
         entry = entry.nextSiblingElement()) {
        TWeatherRecord day;
        day.City = place;
        readForecastDay(entry, request, day);
        days.append(day);
    }
    return true;
}

// An answered request uses the service's JSON message when the body looks like one:
// {"message":"city not found"} gives "city not found". Otherwise it gives the status line, such as
// "HTTP 429", with the reason phrase when one came. An unanswered request uses the transport's
// failure text, or "No data received" when that is empty.
QString FailureText(const HttpAnswer& answer) {
    if (answer.answered()) {
        const QString text = TrimControl(QString::fromUtf8(answer.body));
        if (text.startsWith(QLatin1Char('{')) && text.contains(QLatin1String("\"message\":"))) {
            return ExtractServiceMessage(text);
        }
        QString status = QStringLiteral("HTTP ") + QString::number(answer.status);
        if (!answer.reason.isEmpty()) {
            status += QLatin1Char(' ') + QString::fromLatin1(answer.reason);
        }
        return status;
    }
    return answer.failure.isEmpty() ? QStringLiteral("No data received") : answer.failure;
}

// An answered request with a success status can only have failed in reading, so it is Unreadable.
// Any other status is ErrorStatus, and the status is kept. Timeouts and cancels carry status 0.
RequestFailure FailureOf(const HttpAnswer& answer) {
    using Kind = RequestFailure::Kind;
    switch (answer.outcome) {
    case HttpAnswer::Outcome::Answered:
        return {answer.successful() ? Kind::Unreadable : Kind::ErrorStatus, answer.status};
    case HttpAnswer::Outcome::TimedOut:
        return {Kind::TimedOut, 0};
    case HttpAnswer::Outcome::Cancelled:
        return {Kind::Cancelled, 0};
    case HttpAnswer::Outcome::Failed:
        break;
    }
    // The only failure that names itself is the secure connection's.
    return {answer.failure.isEmpty() ? Kind::NoConnection : Kind::SecureConnection, 0};
}

namespace {

// One request of the service: an answer without a success status fails with its text, whatever
// its body; a success is classified and read by read(body).
template <typename Read> bool runQuery(const QString& url, TRequestRecord& request, Read read) {
    // Both are reset first, so a request that succeeds leaves no failure from an earlier one in
    // the shared record.
    request.ErrorMessage.clear();
    request.Failure = {};
    const HttpAnswer answer = HttpClient::instance().get(QUrl(url));
    if (!answer.successful()) {
        request.ErrorMessage = FailureText(answer);
        request.Failure = FailureOf(answer);
        return false;
    }
    // read sets request.ErrorMessage itself through ReadAnswer; only the failure kind is added
    // here, taken from the same successful answer.
    const bool readable = read(answer.body);
    if (!readable) {
        request.Failure = FailureOf(answer);
    }
    return readable;
}

} // namespace

} // namespace weather

// Takes the text after the first "message": key: one character after the colon is skipped, at most
// 1024 are kept, every double quote is removed and the last character dropped. Traced on
// {"cod":"404","message":"city not found"}, the slice is city not found"}; removing quotes gives
// city not found}, and the chop leaves city not found. Text without the key comes back whole.
QString ExtractServiceMessage(const QString& Text) {
    static const QString key = QStringLiteral("\"message\":");
    const qsizetype position = Text.indexOf(key);
    if (position < 0) {
        return Text;
    }
    QString message = Text.mid(position + key.size() + 1, 1024);
    message.remove(QLatin1Char('"'));
    message.chop(1);
    return message;
}

// The enumerator's numeric value is the index into codes, so the table's order must follow
// TLanguage: 0 gives "en", 5 gives "de". Any value past the table falls back to "en".
QString LanguageCode(TLanguage Language) {
    static const std::array<const char*, LanguageCount> codes = {"en",    "ru", "it", "es", "ua", "de", "pt",
                                                                 "ro",    "pl", "fi", "nl", "fr", "bg", "sv",
                                                                 "zh_tw", "zh", "tr", "hr", "ca"};
    const auto index = static_cast<size_t>(Language);
    return index < codes.size() ? QString::fromLatin1(codes[index]) : QStringLiteral("en");
}

// Each query builds its own URL and hands runQuery a reader bound to the same request, so reading
// errors land in AReq.ErrorMessage too; ACities is written only by that reader, after a success
// status.
bool QueryLocations(TRequestRecord& AReq, TCities& ACities) {
    return weather::runQuery(weather::LocationsUrl(AReq), AReq, [&](const QByteArray& body) {
        return weather::ReadLocationsAnswer(body, AReq, ACities);
    });
}

bool QueryWeather(TRequestRecord& AReq, TWeatherRecord& ARecord) {
    return weather::runQuery(weather::WeatherUrl(AReq), AReq, [&](const QByteArray& body) {
        return weather::ReadWeatherAnswer(body, AReq, ARecord);
    });
}

bool QueryForecast(TRequestRecord& AReq, TWeatherData& AData) {
    return weather::runQuery(weather::ForecastUrl(AReq), AReq, [&](const QByteArray& body) {
        return weather::ReadForecastAnswer(body, AReq, AData);
    });
}

// Same flow as the other queries; grouping the 3-hour entries into days is left to
// ReadThreeHourForecastAnswer.
bool QueryThreeHourForecast(TRequestRecord& AReq, TWeatherData& AData) {
    return weather::runQuery(weather::ThreeHourForecastUrl(AReq), AReq, [&](const QByteArray& body) {
        return weather::ReadThreeHourForecastAnswer(body, AReq, AData);
    });
}
