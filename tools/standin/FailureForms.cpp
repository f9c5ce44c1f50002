/*
 * Turns a Failure value into the response that replaces the normal answer, and maps Failure values
 * to and from their names. failureResponse does one of three things: it builds a fixed error or
 * broken answer, it reuses the normal answer with a different Delivery, or it pads the normal
 * answer's body. The names table is the single source for failureName, failureFromName and
 * failureNames.
 */
#include "tools/standin/FailureForms.h"

#include "tools/standin/Responder.h"

#include <array>
#include <utility>

namespace standin {
namespace {

// The order here is the order failureNames returns. Lookups in both directions scan from the top,
// so the first matching entry wins.
constexpr std::array<std::pair<Failure, const char*>, 16> names{{
    {Failure::None, "None"},
    {Failure::EmptyBody, "EmptyBody"},
    {Failure::DropConnection, "DropConnection"},
    {Failure::JsonError401, "JsonError401"},
    {Failure::JsonError404, "JsonError404"},
    {Failure::FailedBody, "FailedBody"},
    {Failure::BrokenXml, "BrokenXml"},
    {Failure::NoDocumentElement, "NoDocumentElement"},
    {Failure::DropMidBody, "DropMidBody"},
    {Failure::HugeBody, "HugeBody"},
    {Failure::TrickleBody, "TrickleBody"},
    {Failure::HtmlError500, "HtmlError500"},
    {Failure::RedirectLoop, "RedirectLoop"},
    {Failure::Hang, "Hang"},
    {Failure::RateLimited, "RateLimited"},
    {Failure::XhtmlError500, "XhtmlError500"},
}};

// The answer is taken by value, so its status, headers and body stay as they were; only how Server
// sends it changes.
Response withDelivery(Response answer, Response::Delivery delivery) {
    answer.delivery = delivery;
    return answer;
}

// Begins like the answer, so nothing can tell it apart by its first bytes, and goes on with text
// that holds no markup, quote or "failed" up to 20 MiB.
Response hugeBody(Response answer) {
    // Keeps the first half of the answer, then pads with the 32-byte filler. A 1000-byte answer
    // keeps 500 bytes; if the kept half already reaches hugeBodyBytes, the loop does not run and
    // that half is sent as it is.
    QByteArray body = answer.body.left(answer.body.size() / 2);
    const QByteArray filler = "Fuellstoff ohne Ende 0123456789 ";
    // One allocation for the whole 20 MiB instead of repeated growth while appending.
    body.reserve(hugeBodyBytes);
    while (body.size() < hugeBodyBytes) {
        // The last piece is cut to what is still missing, so the body ends at exactly
        // hugeBodyBytes. Starting from 500 bytes, the final piece is 12 bytes long.
        body += filler.left(hugeBodyBytes - body.size());
    }
    answer.body = body;
    return answer;
}

// The page nginx sends when its upstream fails; <hr> keeps it from being well-formed XML.
Response serverErrorPage() {
    return Response::html(500, "<html>\r\n<head><title>500 Internal Server Error</title></head>\r\n<body>\r\n"
                               "<center><h1>500 Internal Server Error</h1></center>\r\n"
                               "<hr><center>nginx</center>\r\n</body>\r\n</html>\r\n");
}

// An error page a client that reads every answer as XML parses without complaint, so only the
// status and the missing elements can tell it apart from an answer.
Response xhtmlErrorPage() {
    return Response::html(
        500, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
             "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
             "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\r\n"
             "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\" lang=\"en\">\r\n"
             "<head>\r\n<title>500 Internal Server Error</title>\r\n</head>\r\n<body>\r\n"
             "<h1>Internal Server Error</h1>\r\n"
             "<p>The server encountered an internal error and was unable to complete your request.</p>\r\n"
             "<hr />\r\n</body>\r\n</html>\r\n");
}

Response rateLimited() {
    return Response::json(429, "{\"cod\":429, \"message\": \"Your account is temporary blocked due to "
                               "exceeding of requests limitation of your subscription type. Please "
                               "choose the proper subscription http://openweathermap.org/price\"}");
}

Response redirectTo(const QString& target) {
    Response response = Response::html(302, "<html><body>Moved</body></html>\r\n");
    response.extraHeaders.append({"Location", target.toUtf8()});
    return response;
}

} // namespace

Response failureResponse(Failure failure, const QString& target, const Response& answer) {
    switch (failure) {
    case Failure::None:
        break;
    case Failure::EmptyBody:
        // A 200 XML answer whose Content-Length is 0.
        return Response::xml(QByteArray());
    case Failure::DropConnection: {
        // A default Response whose only change is the Drop delivery; nothing of it is ever
        // written.
        Response response;
        response.delivery = Response::Delivery::Drop;
        return response;
    }
    case Failure::JsonError401:
        return invalidKey();
    case Failure::JsonError404:
        return cityNotFound();
    case Failure::FailedBody:
        // The service's plain-text complaint, with the line end it sends.
        return Response::text(200, "Error: Not found city, request failed\r\n");
    case Failure::BrokenXml:
        // Cut off inside an attribute value, so an XML parser hits the end of input while still
        // inside an element.
        return Response::xml(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<current>\n  <city id=\"2886242\" name=\"Koblenz\">\n    <coord lon=\"7.5943\" la");
    case Failure::NoDocumentElement:
        // Has a declaration and a comment but no root element.
        return Response::xml("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- no data -->\n");
    case Failure::DropMidBody:
        return withDelivery(answer, Response::Delivery::Halfway);
    case Failure::HugeBody:
        return hugeBody(answer);
    case Failure::TrickleBody:
        return withDelivery(answer, Response::Delivery::Trickle);
    case Failure::HtmlError500:
        return serverErrorPage();
    case Failure::RedirectLoop:
        // Location names the request's own target, so a client that follows it asks for the same
        // target again.
        return redirectTo(target);
    case Failure::Hang:
        // The normal answer is queued but never written.
        return withDelivery(answer, Response::Delivery::Never);
    case Failure::RateLimited:
        return rateLimited();
    case Failure::XhtmlError500:
        return xhtmlErrorPage();
    }
    // Reached for Failure::None, which breaks out of the switch, and for any value the switch does
    // not list.
    return Response::text(500, "no failure form");
}

// Returns a null QString for a value the table does not hold.
QString failureName(Failure failure) {
    for (const auto& [value, name] : names) {
        if (value == failure) {
            return QString::fromLatin1(name);
        }
    }
    return QString();
}

std::optional<Failure> failureFromName(const QString& name) {
    for (const auto& [value, text] : names) {
        // The whole text is compared ignoring case but without trimming, so "emptybody" gives
        // EmptyBody while " EmptyBody" gives nothing.
        if (name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return std::nullopt;
}

QStringList failureNames() {
    QStringList list;
    for (const auto& entry : names) {
        list << QString::fromLatin1(entry.second);
    }
    return list;
}

} // namespace standin
