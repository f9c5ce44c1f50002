#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QTcpSocket>

// A blocking HTTP/1.0 client on loopback for the stand-in's tests: sends one request line as
// given and reads until the server closes. The stand-in serves from its own thread, so
// blocking here is fine.
struct HttpReply {
    bool connected = false;
    QByteArray raw; // everything the server sent
    int status = 0;
    QList<QByteArray> headerLines;
    QByteArray body;

    QByteArray header(const QByteArray& name) const {
        for (const QByteArray& line : headerLines) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
                return line.mid(colon + 1).trimmed();
            }
        }
        return QByteArray();
    }
};

// Splits what arrived into status, header lines and body.
inline void parseReply(HttpReply& reply) {
    const qsizetype headEnd = reply.raw.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        return;
    }
    const QList<QByteArray> head = reply.raw.left(headEnd).split('\n');
    const QList<QByteArray> statusLine = head.value(0).trimmed().split(' ');
    reply.status = statusLine.value(1).toInt();
    reply.headerLines.clear();
    for (qsizetype i = 1; i < head.size(); ++i) {
        reply.headerLines << head[i].trimmed();
    }
    reply.body = reply.raw.mid(headEnd + 4);
}

// Sends the request; reads until the server closes, or with untilFirstBodyByte only until the
// head and one byte of the body are in, and then hangs up.
inline HttpReply httpExchange(quint16 port, const QByteArray& requestLine, bool untilFirstBodyByte) {
    HttpReply reply;
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(10000)) {
        return reply;
    }
    reply.connected = true;
    socket.write(requestLine + "\r\nHost: 127.0.0.1\r\nAccept: */*\r\n\r\n");
    const auto enough = [&] {
        const qsizetype headEnd = reply.raw.indexOf("\r\n\r\n");
        return untilFirstBodyByte && headEnd >= 0 && reply.raw.size() > headEnd + 4;
    };
    // Generous bound only so a hung server fails the test instead of blocking forever.
    while (!enough() && socket.waitForReadyRead(60000)) {
        reply.raw += socket.readAll();
    }
    if (!untilFirstBodyByte) {
        reply.raw += socket.readAll();
    }
    parseReply(reply);
    return reply;
}

inline HttpReply httpGet(quint16 port, const QByteArray& requestLine) {
    return httpExchange(port, requestLine, false);
}

// "GET <target> HTTP/1.0"
inline HttpReply httpGetTarget(quint16 port, const QByteArray& target) {
    return httpGet(port, "GET " + target + " HTTP/1.0");
}

// The head and the first byte of the body of "GET <target> HTTP/1.0".
inline HttpReply httpGetStartOf(quint16 port, const QByteArray& target) {
    return httpExchange(port, "GET " + target + " HTTP/1.0", true);
}
