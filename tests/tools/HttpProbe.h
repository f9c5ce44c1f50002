#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QTcpSocket>

// Blocking HTTP clients on loopback for the stand-in's tests. The stand-in serves from its own
// thread, so blocking here is fine.
struct HttpReply {
    bool connected = false;
    bool openAtEnd = false; // the connection was still up when the client stopped reading
    QByteArray raw;         // everything the server sent
    int status = 0;
    QByteArray statusLine;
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
    reply.statusLine = head.value(0).trimmed();
    reply.status = reply.statusLine.split(' ').value(1).toInt();
    reply.headerLines.clear();
    for (qsizetype i = 1; i < head.size(); ++i) {
        reply.headerLines << head[i].trimmed();
    }
    reply.body = reply.raw.mid(headEnd + 4);
}

// Generous bound only so a hung server fails the test instead of blocking forever.
constexpr int probePatienceMs = 60000;

// Sends the request line as given with "Connection: close", so that the server closes after
// its answer; reads until it does, or with untilFirstBodyByte only until the head and one byte
// of the body are in. Gives up when nothing arrives for patienceMs.
inline HttpReply httpExchange(quint16 port, const QByteArray& requestLine, bool untilFirstBodyByte,
                              int patienceMs = probePatienceMs) {
    HttpReply reply;
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(10000)) {
        return reply;
    }
    reply.connected = true;
    socket.write(requestLine + "\r\nHost: 127.0.0.1\r\nAccept: */*\r\nConnection: close\r\n\r\n");
    const auto enough = [&] {
        const qsizetype headEnd = reply.raw.indexOf("\r\n\r\n");
        return untilFirstBodyByte && headEnd >= 0 && reply.raw.size() > headEnd + 4;
    };
    while (!enough() && socket.waitForReadyRead(patienceMs)) {
        reply.raw += socket.readAll();
    }
    if (!untilFirstBodyByte) {
        reply.raw += socket.readAll();
    }
    reply.openAtEnd = socket.state() == QAbstractSocket::ConnectedState;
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

// "GET <target> HTTP/1.0", given up after patienceMs without a byte.
inline HttpReply httpGetImpatiently(quint16 port, const QByteArray& target, int patienceMs) {
    return httpExchange(port, "GET " + target + " HTTP/1.0", false, patienceMs);
}

// A whole request head "GET <target> HTTP/1.1" with Host and the given fields (each ending in
// CR LF).
inline QByteArray http11Request(const QByteArray& target, const QByteArray& fields = QByteArray()) {
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + fields + "\r\n";
}

// One client connection that carries as many requests as the server allows; replies are told
// apart by their Content-Length, as a kept-alive connection needs.
class HttpConnection {
public:
    explicit HttpConnection(quint16 port) {
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        m_socket.waitForConnected(10000);
    }

    bool isOpen() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    QTcpSocket& socket() { return m_socket; }

    void send(const QByteArray& bytes) {
        m_socket.write(bytes);
        m_socket.flush();
    }

    // The next reply: its head and as much body as announced, or what came before the server
    // closed or went quiet for patienceMs.
    HttpReply readReply(int patienceMs = probePatienceMs) {
        HttpReply reply;
        reply.connected = true;
        qsizetype end = -1;
        while ((end = replyEnd()) < 0 && m_socket.waitForReadyRead(patienceMs)) {
            m_pending += m_socket.readAll();
        }
        m_pending += m_socket.readAll();
        end = replyEnd();
        reply.raw = end < 0 ? m_pending : m_pending.left(end);
        m_pending.remove(0, reply.raw.size());
        reply.openAtEnd = isOpen();
        parseReply(reply);
        return reply;
    }

    // Whether the server closes the connection (reading on until it does).
    bool closedByServer() {
        while (isOpen() && m_socket.waitForReadyRead(probePatienceMs)) {
            m_pending += m_socket.readAll();
        }
        return !isOpen();
    }

private:
    // Where the first reply in m_pending ends; -1 while it is incomplete.
    qsizetype replyEnd() const {
        const qsizetype headEnd = m_pending.indexOf("\r\n\r\n");
        if (headEnd < 0) {
            return -1;
        }
        HttpReply head;
        head.raw = m_pending.left(headEnd + 4);
        parseReply(head);
        const qsizetype end = headEnd + 4 + head.header("Content-Length").toLongLong();
        return m_pending.size() >= end ? end : -1;
    }

    QTcpSocket m_socket;
    QByteArray m_pending;
};
