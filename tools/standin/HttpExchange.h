#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

// The little of HTTP/1.0 the stand-in speaks: one request line in, one answer out, then close.
namespace standin {

struct RequestLine {
    QString method;
    QString target; // path and query as sent
    QString version;
    bool valid = false;
};

// "GET /path?query HTTP/1.0" split into its three parts.
RequestLine parseRequestLine(const QString& line);

// The target without its query.
QString pathOf(const QString& target);

// The decoded value of the first query item named key ('+' = blank, percent-decoding, UTF-8),
// a null string when there is none.
QString queryItem(const QString& target, const QString& key);

struct Response {
    enum class Delivery {
        Answer,  // status line, headers and body, then close
        Drop,    // close without a byte
        Halfway, // status line, headers and the first half of the body, then close
        Trickle, // status line and headers, then the body one byte a second, then close
    };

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
