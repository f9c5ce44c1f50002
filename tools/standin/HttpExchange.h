#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

// The little of HTTP/1.1 the stand-in speaks: request heads in, answers out, the connection kept
// for the next request when the client asks for it.
namespace standin {

struct RequestLine {
    QString method;
    QString target; // path and query as sent
    QString version;
    bool valid = false;
};

// "GET /path?query HTTP/1.0" split into its three parts.
RequestLine parseRequestLine(const QString& line);

// A request head: the request line exactly as received and the header fields as sent.
struct RequestHead {
    QString line;
    QList<std::pair<QByteArray, QByteArray>> fields;
};

// Splits a head (without the blank line that ends it); lines may end in CR LF or LF.
RequestHead parseRequestHead(const QByteArray& head);

// Whether the client wants the connection for another request: HTTP/1.1 unless it sends
// "Connection: close", HTTP/1.0 only with "Connection: keep-alive".
bool asksToKeepAlive(const RequestHead& head);

// Whether a body follows the head; the stand-in never reads one.
bool announcesBody(const RequestHead& head);

// The target without its query.
QString pathOf(const QString& target);

// The decoded value of the first query item named key ('+' = blank, percent-decoding, UTF-8),
// a null string when there is none.
QString queryItem(const QString& target, const QString& key);

struct Response {
    enum class Delivery {
        Answer,  // status line, headers and body; then close unless keepAlive
        Drop,    // close without a byte
        Halfway, // status line, headers and the first half of the body, then close
        Trickle, // status line and headers, then the body one byte a second, then close
        Never,   // not a byte; the connection stays open until the client gives up
    };

    // "HTTP/1.1" answers a 1.1 request; anything else gets the 1.0 answer it always had.
    QByteArray version = "HTTP/1.0";
    bool keepAlive = false; // sent as the Connection header
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> extraHeaders;
    Delivery delivery = Delivery::Answer;

    // Status line and headers with the blank line that ends them.
    QByteArray head() const;
    // The whole answer as it goes on the wire.
    QByteArray toBytes() const;

    static Response xml(QByteArray body);
    static Response json(int status, QByteArray body);
    static Response html(int status, QByteArray body);
    static Response png(QByteArray body);
    static Response text(int status, QByteArray body);
};

} // namespace standin
