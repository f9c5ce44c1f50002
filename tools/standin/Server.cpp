#include "tools/standin/Server.h"

#include "tools/standin/FailureForms.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace standin {
namespace {

// A request head that has not ended by then is not one we will ever answer properly.
constexpr qsizetype maxHeadSize = 64 * 1024;
// The pace of a trickled body.
constexpr int trickleIntervalMs = 1000;

qsizetype endOfHead(const QByteArray& head) {
    const qsizetype crlf = head.indexOf("\r\n\r\n");
    const qsizetype lf = head.indexOf("\n\n");
    if (crlf < 0) {
        return lf;
    }
    return lf < 0 ? crlf : std::min(crlf, lf);
}

} // namespace

Server::Server(std::shared_ptr<ServerState> state, const CannedAnswers& canned)
    : m_state(std::move(state)), m_responder(canned) {}

bool Server::listen(quint16 port) {
    m_listener = new QTcpServer(this);
    connect(m_listener, &QTcpServer::newConnection, this, &Server::acceptConnections);
    return m_listener->listen(QHostAddress::LocalHost, port);
}

quint16 Server::port() const {
    return m_listener && m_listener->isListening() ? m_listener->serverPort() : 0;
}

void Server::acceptConnections() {
    while (QTcpSocket* socket = m_listener->nextPendingConnection()) {
        m_state->connectionOpened();
        new Connection(socket, *m_state, m_responder, this);
    }
}

Connection::Connection(QTcpSocket* socket, ServerState& state, const Responder& responder, QObject* parent)
    : QObject(parent), m_socket(socket), m_state(state), m_responder(responder),
      m_dueTimer(new QTimer(this)) {
    m_clock.start();
    m_handshakesDone = 2 * qint64(m_state.roundTrip());
    m_socket->setParent(this);
    // Precise: a coarse timer may fire early, and no answer may go before its time.
    m_dueTimer->setSingleShot(true);
    m_dueTimer->setTimerType(Qt::PreciseTimer);
    connect(m_dueTimer, &QTimer::timeout, this, &Connection::sendDue);
    connect(m_socket, &QTcpSocket::readyRead, this, &Connection::readRequests);
    connect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    readRequests();
}

void Connection::readRequests() {
    if (m_lastRequestTaken) {
        m_socket->readAll();
        return;
    }
    m_buffer += m_socket->readAll();
    // Several requests may have come in one read: each is taken in turn.
    while (!m_lastRequestTaken) {
        const qsizetype end = endOfHead(m_buffer);
        if (end < 0) {
            if (m_buffer.size() > maxHeadSize) {
                take(m_buffer.left(maxHeadSize)); // answered by its line, then closed
            }
            break;
        }
        const QByteArray head = m_buffer.left(end);
        m_buffer.remove(0, m_buffer.at(end) == '\r' ? end + 4 : end + 2);
        take(head);
    }
    if (m_lastRequestTaken) {
        m_buffer.clear();
    }
    sendDue();
}

void Connection::take(const QByteArray& head) {
    const RequestHead request = parseRequestHead(head);
    m_state.record(request.line);
    const RequestLine line = parseRequestLine(request.line);
    const ServerState::Orders orders = m_state.ordersFor(line.target);
    Response response = m_responder.answer(request.line);
    if (orders.failure != Failure::None) {
        response = failureResponse(orders.failure, line.target, response);
    }
    // A body we do not read, or a head too long to end, leaves nothing to find the next request by.
    const bool framed = head.size() < maxHeadSize && !announcesBody(request);
    const bool asked = asksToKeepAlive(request);
    response.version = line.version == QLatin1String("HTTP/1.1") ? "HTTP/1.1" : "HTTP/1.0";
    response.keepAlive = framed && asked && response.delivery == Response::Delivery::Answer;
    // A hanging request holds the connection, so later ones are still read (and never answered).
    const bool holds = response.keepAlive || response.delivery == Response::Delivery::Never;
    m_lastRequestTaken = !framed || !asked || !holds;

    // From its own arrival, so answers on other connections wait alongside, not after it; over
    // a real network it could not have been sent before the handshakes.
    const qint64 sent = std::max(m_clock.elapsed(), m_handshakesDone);
    m_queue.append({response, sent + orders.roundTrip + orders.delay});
}

void Connection::sendDue() {
    while (!m_stalled && !m_queue.isEmpty()) {
        const qint64 wait = m_queue.constFirst().due - m_clock.elapsed();
        if (wait > 0) {
            m_dueTimer->start(int(wait));
            return;
        }
        const Pending next = m_queue.takeFirst();
        deliver(next.response);
    }
}

void Connection::deliver(const Response& response) {
    switch (response.delivery) {
    case Response::Delivery::Answer:
        m_socket->write(response.toBytes());
        if (response.keepAlive) {
            return;
        }
        break;
    case Response::Delivery::Drop:
        break;
    case Response::Delivery::Halfway:
        // The head still announces the whole length, so the client can tell the body is cut.
        m_socket->write(response.head() + response.body.left(response.body.size() / 2));
        break;
    case Response::Delivery::Trickle:
        m_stalled = true;
        m_socket->write(response.head());
        trickle(response.body);
        return;
    case Response::Delivery::Never:
        // The client gives up and closes, which deletes us; so does stopping the stand-in.
        m_stalled = true;
        return;
    }
    close();
}

void Connection::trickle(const QByteArray& rest) {
    if (rest.isEmpty()) {
        close();
        return;
    }
    // Owned by this connection: a client that gives up deletes it together with the socket.
    QTimer::singleShot(trickleIntervalMs, this, [this, rest] {
        if (m_socket->state() != QAbstractSocket::ConnectedState) {
            return; // the client has gone; "disconnected" deletes us
        }
        m_socket->write(rest.left(1));
        trickle(rest.mid(1));
    });
}

void Connection::close() {
    m_stalled = true;
    m_queue.clear();
    // Closes once everything written has gone out; "disconnected" then deletes us.
    m_socket->disconnectFromHost();
    if (m_socket->state() == QAbstractSocket::UnconnectedState) {
        deleteLater();
    }
}

} // namespace standin
