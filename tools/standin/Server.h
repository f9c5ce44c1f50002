#pragma once

#include "HttpExchange.h"
#include "Responder.h"
#include "ServerState.h"

#include <QObject>

#include <memory>

class QTcpServer;
class QTcpSocket;

namespace standin {

// Accepts connections on the loopback interface; lives on the stand-in's own thread.
class Server : public QObject {
    Q_OBJECT
public:
    Server(std::shared_ptr<ServerState> state, const CannedAnswers& canned);

    bool listen(quint16 port);
    quint16 port() const;

private:
    void acceptConnections();

    std::shared_ptr<ServerState> m_state;
    Responder m_responder;
    QTcpServer* m_listener = nullptr;
};

// One request and its answer on one socket; deletes itself when the socket closes.
class Connection : public QObject {
    Q_OBJECT
public:
    Connection(QTcpSocket* socket, ServerState& state, const Responder& responder, QObject* parent);

private:
    void readRequest();
    void handle(const QString& requestLine);
    void deliver(const Response& response);
    // Writes one byte of rest a second, then closes.
    void trickle(const QByteArray& rest);
    void close();

    QTcpSocket* m_socket;
    ServerState& m_state;
    const Responder& m_responder;
    QByteArray m_head;
    bool m_answering = false;
};

} // namespace standin
