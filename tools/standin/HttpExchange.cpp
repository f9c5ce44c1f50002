/*
 * Parses the head of an HTTP request, reads the path and query items from its target, and writes
 * Response objects as bytes. parseRequestHead splits the head into a request line and header
 * fields; parseRequestLine then checks that line. asksToKeepAlive and announcesBody read the
 * fields through fieldTokens, which matches names ignoring case and splits comma lists.
 * Response::head builds the status line and headers, and the static makers fix the status and
 * content type.
 */
#include "tools/standin/HttpExchange.h"

#include <QStringList>

namespace standin {
namespace {

QString decodeQueryComponent(const QString& component) {
    QByteArray raw = component.toUtf8();
    // '+' is replaced before percent-decoding, so an encoded plus survives: "a+b%2Bc" becomes "a
    // b+c".
    raw.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(raw));
}

// A status missing from this list is still sent, with the phrase "Unknown".
QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    default:
        return "Unknown";
    }
}

// The comma-separated tokens of every field called name, in lower case.
QList<QByteArray> fieldTokens(const RequestHead& head, const QByteArray& name) {
    QList<QByteArray> tokens;
    for (const auto& [field, value] : head.fields) {
        // Field names match ignoring case, and every repeated field adds its tokens. "Connection:
        // Keep-Alive, Upgrade" gives "keep-alive" and "upgrade".
        if (field.compare(name, Qt::CaseInsensitive) != 0) {
            continue;
        }
        for (const QByteArray& token : value.split(',')) {
            tokens << token.trimmed().toLower();
        }
    }
    return tokens;
}

Response make(int status, QByteArray contentType, QByteArray body) {
    Response response;
    response.status = status;
    response.contentType = std::move(contentType);
    response.body = std::move(body);
    return response;
}

} // namespace

RequestLine parseRequestLine(const QString& line) {
    RequestLine request;
    // Splits on single blanks, so "GET  /x HTTP/1.1" with two blanks has four parts and is
    // rejected. Only "GET /x HTTP/1.1" with three parts is valid.
    const QStringList parts = line.split(u' ');
    if (parts.size() != 3 || parts[0].isEmpty() || !parts[1].startsWith(u'/') ||
        !parts[2].startsWith(QLatin1String("HTTP/"))) {
        // A rejected line returns the default RequestLine with valid false and all texts empty.
        return request;
    }
    request.method = parts[0];
    request.target = parts[1];
    request.version = parts[2];
    request.valid = true;
    return request;
}

RequestHead parseRequestHead(const QByteArray& head) {
    RequestHead request;
    // Splitting on LF and then chopping a trailing CR accepts both line endings.
    QList<QByteArray> lines = head.split('\n');
    for (QByteArray& line : lines) {
        if (line.endsWith('\r')) {
            line.chop(1);
        }
    }
    request.line = QString::fromUtf8(lines.value(0));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // Lines without a colon, or starting with one, are dropped. Only the first colon splits,
        // so "Host: a:80" has the value "a:80".
        if (colon > 0) {
            request.fields.append({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
        }
    }
    return request;
}

bool asksToKeepAlive(const RequestHead& head) {
    const RequestLine line = parseRequestLine(head.line);
    if (!line.valid) {
        return false;
    }
    const QList<QByteArray> connection = fieldTokens(head, "Connection");
    if (line.version == QLatin1String("HTTP/1.1")) {
        // Tokens are lower case, so "Connection: Close" also ends the connection.
        return !connection.contains("close");
    }
    // Versions other than 1.0 and 1.1 never keep the connection.
    return line.version == QLatin1String("HTTP/1.0") && connection.contains("keep-alive");
}

bool announcesBody(const RequestHead& head) {
    if (!fieldTokens(head, "Transfer-Encoding").isEmpty()) {
        return true;
    }
    const QList<QByteArray> length = fieldTokens(head, "Content-Length");
    // Any Transfer-Encoding counts as a body, and so does any Content-Length other than a single
    // "0" token; two fields that each say "0" give two tokens and count as a body.
    return !length.isEmpty() && length != QList<QByteArray>{"0"};
}

QString pathOf(const QString& target) {
    const qsizetype question = target.indexOf(u'?');
    return question < 0 ? target : target.left(question);
}

QString queryItem(const QString& target, const QString& key) {
    // Only the first '?' starts the query.
    const qsizetype question = target.indexOf(u'?');
    if (question < 0) {
        return QString();
    }
    const QStringList items = target.mid(question + 1).split(u'&');
    for (const QString& item : items) {
        const qsizetype equals = item.indexOf(u'=');
        // Names are decoded before the comparison, which keeps case: "Q=x" does not match key "q".
        const QString name = decodeQueryComponent(equals < 0 ? item : item.left(equals));
        if (name == key) {
            // An item without '=' has an empty, not an absent, value.
            const QString value = equals < 0 ? QString() : decodeQueryComponent(item.mid(equals + 1));
            // "q=" yields an empty but non-null string, so callers can tell it from a missing item
            // by isNull.
            return value.isNull() ? QStringLiteral("") : value;
        }
    }
    return QString();
}

QByteArray Response::head() const {
    QByteArray bytes = version + ' ' + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    bytes += "Server: skyloom-standin\r\n";
    if (!contentType.isEmpty()) {
        bytes += "Content-Type: " + contentType + "\r\n";
    }
    // Always the full body size, even when the delivery sends only part of it.
    bytes += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    for (const auto& [name, value] : extraHeaders) {
        bytes += name + ": " + value + "\r\n";
    }
    // The extra CR LF is the blank line that ends the head.
    bytes += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    return bytes;
}

QByteArray Response::toBytes() const {
    return head() + body;
}

// XML and PNG answers are always status 200.
Response Response::xml(QByteArray body) {
    return make(200, "application/xml; charset=utf-8", std::move(body));
}

Response Response::json(int status, QByteArray body) {
    return make(status, "application/json; charset=utf-8", std::move(body));
}

Response Response::html(int status, QByteArray body) {
    return make(status, "text/html; charset=utf-8", std::move(body));
}

Response Response::png(QByteArray body) {
    return make(200, "image/png", std::move(body));
}

Response Response::text(int status, QByteArray body) {
    return make(status, "text/plain; charset=utf-8", std::move(body));
}

} // namespace standin
