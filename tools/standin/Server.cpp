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
    const ServerState::Orders orders = m_state.ordersFor(parseRequestLine(requestLine).target);
    const Response response =
        orders.failure == Failure::None ? m_responder.answer(requestLine) : failureResponse(orders.failure);
    if (orders.delay > 0) {
        QTimer::singleShot(orders.delay, this, [this, response] { deliver(response); });
    } else {
        deliver(response);
    }
}

void Connection::deliver(const Response& response) {
    if (response.delivery == Response::Delivery::Answer) {
        m_socket->write(response.toBytes());
    }
    // Closes once everything written has gone out; "disconnected" then deletes us.
    m_socket->disconnectFromHost();
    if (m_socket->state() == QAbstractSocket::UnconnectedState) {
        deleteLater();
    }
}

} // namespace standin
