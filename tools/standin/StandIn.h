#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>

// A local stand-in for the weather service: answers the service's request paths and its icon
// path from canned answers on a loopback port, over kept-alive HTTP/1.1 connections or one
// request per connection as the client asks. It records the request lines, counts connections
// and can be told to answer slowly, over a simulated network, or in one of the service's failure
// forms.
namespace standin {

enum class Failure {
    None,
    EmptyBody,         // HTTP 200 with Content-Length 0
    DropConnection,    // the socket is closed without an answer
    JsonError401,      // the service's JSON error body with status 401
    JsonError404,      // the service's JSON error body with status 404
    FailedBody,        // HTTP 200, a plain body that contains the word "failed"
    BrokenXml,         // HTTP 200, XML cut off in the middle of an element
    NoDocumentElement, // HTTP 200, an XML declaration and a comment, no element
    DropMidBody,       // HTTP 200 announcing the whole answer; the connection closes after half of it
    HugeBody,          // HTTP 200, 20 MiB: the first half of the answer, then filler
    TrickleBody,       // HTTP 200 announcing the whole answer, then one byte of it a second
    HtmlError500,      // HTTP 500 with the web server's HTML error page
    RedirectLoop,      // HTTP 302 back to the address asked for, every time
    Hang,              // reads the request and never answers; the connection stays open
    RateLimited,       // HTTP 429 with the service's JSON body for a blocked account
    XhtmlError500,     // HTTP 500 with a well-formed XHTML error page
};

class ServerState;

// All members are thread-safe. The stand-in serves from its own thread, so a caller blocked in
// a synchronous request on its own thread still gets answers.
class StandIn {
public:
    StandIn();
    ~StandIn(); // stops
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    // Listens on 127.0.0.1; 0 = a free port chosen by the system. A running stand-in is stopped
    // first. False when the port cannot be bound.
    bool start(quint16 port = 0);
    void stop();
    quint16 port() const;        // 0 when stopped
    QString hostAndPort() const; // "127.0.0.1:<port>"

    // Added before every answer (and before dropping a connection).
    void setDelay(int milliseconds);
    // Simulates the network to a distant service: no answer goes before one round trip after its
    // request arrived, nor before three after its connection was accepted (TCP and TLS handshakes,
    // then the request). Requests on different connections wait side by side; setDelay comes on
    // top. 0 (the default) switches it off. Read as each connection is accepted and each request
    // arrives.
    void setRoundTrip(int milliseconds);
    // Answers every request whose path starts with pathPrefix (empty = all requests) in the failure
    // form; replaces the previous setting, so Failure::None switches back to normal answers.
    void setFailure(Failure failure, const QString& pathPrefix = QString());

    // Every request line exactly as received, in order.
    QStringList requestLines() const;
    void clearRequestLines();
    // Called on the stand-in's thread with each request line as it arrives.
    void setRequestObserver(std::function<void(const QString& requestLine)> observer);

    // Connections accepted since start() or the last resetConnectionCount(); a kept-alive
    // connection counts once however many requests it carries. clearRequestLines() leaves it.
    int connectionCount() const;
    void resetConnectionCount();
    // Called on the stand-in's thread as a connection is accepted, with its number as
    // connectionCount() then reads.
    void setConnectionObserver(std::function<void(int connectionNumber)> observer);

    // The decoded value of a query key of a request line (percent-decoding, '+' = blank, UTF-8);
    // a null string when the key is absent.
    static QString queryValue(const QString& requestLine, const QString& key);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Points the program at a running stand-in for the lifetime of the object: sets SKYLOOM_API_HOST
// and SKYLOOM_ICON_HOST to its hostAndPort() and restores the previous values (or their absence).
class ServiceEnvironment {
public:
    explicit ServiceEnvironment(const StandIn& standIn);
    ~ServiceEnvironment();
    ServiceEnvironment(const ServiceEnvironment&) = delete;
    ServiceEnvironment& operator=(const ServiceEnvironment&) = delete;

private:
    struct Saved {
        const char* name;
        bool wasSet;
        QByteArray value;
    };
    Saved m_apiHost;
    Saved m_iconHost;
};

} // namespace standin
