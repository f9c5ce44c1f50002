#pragma once

#include "tools/standin/HttpExchange.h"
#include "tools/standin/Responder.h"
#include "tools/standin/ServerState.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>

#include <memory>

class QTcpServer;
class QTcpSocket;
class QTimer;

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

// The requests of one connection and their answers, in order; deletes itself when the socket
// closes.
class Connection : public QObject {
    Q_OBJECT
public:
    Connection(QTcpSocket* socket, ServerState& state, const Responder& responder, QObject* parent);

private:
    struct Pending {
        Response response;
        qint64 due; // ms on m_clock
    };

    void readRequests();
    // Records the request, settles its answer and when it may go, and queues it.
    void take(const QByteArray& head);
    // Sends the answers that are due, in order, and sets the timer for the next one.
    void sendDue();
    void deliver(const Response& response);
    // Writes one byte of rest a second, then closes.
    void trickle(const QByteArray& rest);
    void close();

    QTcpSocket* m_socket;
    ServerState& m_state;
    const Responder& m_responder;
    QElapsedTimer m_clock;   // since the accept
    qint64 m_handshakesDone; // ms on m_clock
    QTimer* m_dueTimer;
    QByteArray m_buffer;
    QList<Pending> m_queue;
    bool m_lastRequestTaken = false; // what follows is not read
    bool m_stalled = false;          // trickling, hanging or closing: nothing more is sent
};

} // namespace standin
