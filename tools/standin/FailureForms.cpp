#include "FailureForms.h"

#include "Responder.h"

#include <array>
#include <utility>

namespace standin {
namespace {

constexpr std::array<std::pair<Failure, const char*>, 8> names{{
    {Failure::None, "None"},
    {Failure::EmptyBody, "EmptyBody"},
    {Failure::DropConnection, "DropConnection"},
    {Failure::JsonError401, "JsonError401"},
    {Failure::JsonError404, "JsonError404"},
    {Failure::FailedBody, "FailedBody"},
    {Failure::BrokenXml, "BrokenXml"},
    {Failure::NoDocumentElement, "NoDocumentElement"},
}};

} // namespace

Response failureResponse(Failure failure) {
    switch (failure) {
    case Failure::None:
        break;
    case Failure::EmptyBody:
        return Response::xml(QByteArray());
    case Failure::DropConnection: {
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
        return Response::xml(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<current>\n  <city id=\"2886242\" name=\"Koblenz\">\n    <coord lon=\"7.5943\" la");
    case Failure::NoDocumentElement:
        return Response::xml("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- no data -->\n");
    }
    return Response::text(500, "no failure form");
}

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
