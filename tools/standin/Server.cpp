#include "Server.h"

#include "FailureForms.h"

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
        new Connection(socket, *m_state, m_responder, this);
    }
}

Connection::Connection(QTcpSocket* socket, ServerState& state, const Responder& responder, QObject* parent)
    : QObject(parent), m_socket(socket), m_state(state), m_responder(responder) {
    m_socket->setParent(this);
    connect(m_socket, &QTcpSocket::readyRead, this, &Connection::readRequest);
    connect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    readRequest();
}

void Connection::readRequest() {
    if (m_answering) {
        m_socket->readAll(); // a GET has no body; whatever follows the head is ignored
        return;
    }
    m_head += m_socket->readAll();
    const qsizetype end = endOfHead(m_head);
    if (end < 0 && m_head.size() <= maxHeadSize) {
        return;
    }
    m_answering = true;
    const qsizetype lineEnd = m_head.indexOf('\n');
    QByteArray line = m_head.left(lineEnd < 0 ? std::min(m_head.size(), maxHeadSize) : lineEnd);
    if (line.endsWith('\r')) {
        line.chop(1);
    }
    m_head.clear();
    handle(QString::fromUtf8(line));
}

void Connection::handle(const QString& requestLine) {
    m_state.record(requestLine);
    const QString target = parseRequestLine(requestLine).target;
    const ServerState::Orders orders = m_state.ordersFor(target);
    Response response = m_responder.answer(requestLine);
    if (orders.failure != Failure::None) {
        response = failureResponse(orders.failure, target, response);
    }
    if (orders.delay > 0) {
        QTimer::singleShot(orders.delay, this, [this, response] { deliver(response); });
    } else {
        deliver(response);
    }
}

void Connection::deliver(const Response& response) {
    switch (response.delivery) {
    case Response::Delivery::Answer:
        m_socket->write(response.toBytes());
        break;
    case Response::Delivery::Drop:
        break;
    case Response::Delivery::Halfway:
        // The head still announces the whole length, so the client can tell the body is cut.
        m_socket->write(response.head() + response.body.left(response.body.size() / 2));
        break;
    case Response::Delivery::Trickle:
        m_socket->write(response.head());
        trickle(response.body);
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
    // Closes once everything written has gone out; "disconnected" then deletes us.
    m_socket->disconnectFromHost();
    if (m_socket->state() == QAbstractSocket::UnconnectedState) {
        deleteLater();
    }
}

} // namespace standin
