/*
 * Answers a raw request line the way the weather service and its icon store would, using the
 * canned answers. answer checks the line and the method, then routes by path: icon paths go to
 * iconAnswer, the four service paths go to serviceAnswer, and every other path gets a JSON 404.
 * serviceAnswer requires a key and a place before it asks CannedAnswers. Every hit gets its date
 * placeholders filled, and the daily forecast is first cut to the requested number of days.
 */
#include "tools/standin/Responder.h"

#include <algorithm>

namespace standin {
namespace {

const QString findPath = QStringLiteral("/data/2.5/find");
const QString weatherPath = QStringLiteral("/data/2.5/weather");
const QString forecastPath = QStringLiteral("/data/2.5/forecast/daily");
// Paths are compared whole, so the daily path never counts as the three-hour one, and a trailing
// slash leads to the 404.
const QString threeHourPath = QStringLiteral("/data/2.5/forecast");
const QString iconPrefix = QStringLiteral("/img/w/");

// The service sends a week when the request names no count.
constexpr int defaultDays = 7;

// Sent when q is missing or only blanks.
Response nothingToGeocode() {
    return Response::json(400, "{\"cod\":\"400\",\"message\":\"Nothing to geocode\"}");
}

// Dates are filled in when each answer is made, from the local date and the UTC clock, so repeated
// requests stay current.
Response withDates(const QByteArray& answer) {
    return Response::xml(fillDates(answer, QDate::currentDate(), QDateTime::currentDateTimeUtc()));
}

// Anything except "imperial" in any case, including a missing item or "standard", gives Metric.
Units unitsOf(const QString& target) {
    return queryItem(target, QStringLiteral("units"))
                       .compare(QLatin1String("imperial"), Qt::CaseInsensitive) == 0
               ? Units::Imperial
               : Units::Metric;
}

// With "cnt=3" the result is 3, "cnt=-2" is clamped to 0, and a missing or non-numeric cnt gives
// seven days.
int daysOf(const QString& target) {
    bool ok = false;
    const int days = queryItem(target, QStringLiteral("cnt")).toInt(&ok);
    return ok ? std::max(days, 0) : defaultDays;
}

} // namespace

Response invalidKey() {
    return Response::json(401, "{\"cod\":401, \"message\": \"Invalid API key. Please see "
                               "http://openweathermap.org/faq#error401 for more info.\"}");
}

Response cityNotFound() {
    return Response::json(404, "{\"cod\":\"404\",\"message\":\"city not found\"}");
}

Responder::Responder(const CannedAnswers& canned) : m_canned(canned) {}

Response Responder::answer(const QString& requestLine) const {
    const RequestLine request = parseRequestLine(requestLine);
    if (!request.valid) {
        return Response::text(400, "Bad Request\n");
    }
    // The method is compared with case kept, so "get" gets 405.
    if (request.method != QLatin1String("GET")) {
        return Response::text(405, "Method Not Allowed\n");
    }
    const QString path = pathOf(request.target);
    if (path.startsWith(iconPrefix)) {
        // The query is already removed: "/img/w/10d.png?x=1" asks for "10d.png".
        return iconAnswer(path.mid(iconPrefix.size()));
    }
    if (path == findPath || path == weatherPath || path == forecastPath || path == threeHourPath) {
        return serviceAnswer(path, request.target);
    }
    return Response::json(404, "{\"cod\":\"404\",\"message\":\"Internal error\"}");
}

Response Responder::serviceAnswer(const QString& path, const QString& target) const {
    // Any non-empty key is accepted. The key is checked before the place, so a request lacking
    // both gets 401.
    if (queryItem(target, QStringLiteral("APPID")).isEmpty()) {
        return invalidKey();
    }
    const QString place = queryItem(target, QStringLiteral("q")).trimmed();
    if (place.isEmpty()) {
        return nothingToGeocode();
    }
    if (path == findPath) {
        // An unknown place still gets a 200 list without items from a find, not the 404 the other
        // paths give.
        return withDates(m_canned.find(place).value_or(m_canned.findNothing()));
    }
    if (path == weatherPath) {
        const std::optional<QByteArray> answer = m_canned.weather(place, unitsOf(target));
        return answer ? withDates(*answer) : cityNotFound();
    }
    if (path == threeHourPath) {
        const std::optional<QByteArray> answer = m_canned.threeHourForecast(place, unitsOf(target));
        return answer ? withDates(*answer) : cityNotFound();
    }
    // Only the daily forecast path reaches this point.
    const std::optional<QByteArray> answer = m_canned.forecast(place, unitsOf(target));
    return answer ? withDates(keepDays(*answer, daysOf(target))) : cityNotFound();
}

Response Responder::iconAnswer(const QString& name) const {
    if (const std::optional<QByteArray> icon = m_canned.icon(name)) {
        return Response::png(*icon);
    }
    // A missing icon gets the store's HTML 404, not the service's JSON one.
    return Response::html(404, "<html>\r\n<head><title>404 Not Found</title></head>\r\n<body>\r\n"
                               "<center><h1>404 Not Found</h1></center>\r\n<hr><center>nginx</center>\r\n"
                               "</body>\r\n</html>\r\n");
}

} // namespace standin
