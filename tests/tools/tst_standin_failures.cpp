// The stand-in's failure forms and their scoping to a path prefix.
#include "tests/tools/HttpProbe.h"
#include "tools/standin/FailureForms.h"
#include "tools/standin/StandIn.h"

#include <QXmlStreamReader>
#include <QtTest>

using standin::Failure;
using standin::StandIn;

// Registering Failure as a metatype is what lets QTest::addColumn<Failure> and QFETCH carry it as
// a data column.
Q_DECLARE_METATYPE(standin::Failure)

namespace {

// APPID=k is a non-empty key, so these targets get their normal answers rather than the 401 given
// for an empty or absent key.
const QByteArray findTarget = "/data/2.5/find?APPID=k&q=Koblenz&type=like&mode=xml&lang=de";
const QByteArray weatherTarget = "/data/2.5/weather?APPID=k&q=Koblenz,%20DE&mode=xml&units=metric&lang=de";
const QByteArray forecastTarget =
    "/data/2.5/forecast/daily?APPID=k&q=Koblenz,%20DE&mode=xml&units=metric&cnt=16&lang=de";
// iconTarget is the only target whose normal answer is a PNG. startsLikeTheAnswer and the
// TrickleBody check pick the expected first bytes by comparing with it.
const QByteArray iconTarget = "/img/w/10d.png";

// These are the facts readXml gathers from one body, which the XML-based forms combine in
// different ways.
struct XmlVerdict {
    bool wellFormed = false;
    bool hasElement = false;
    // rootNamespace is the namespace of the first start element only; title is the text of the
    // last title element met.
    QString rootNamespace;
    QString title;
};

// readXml reads the body to its end and acts only on start elements. A body with no element, such
// as an XML declaration alone, leaves hasElement false.
XmlVerdict readXml(const QByteArray& body) {
    XmlVerdict verdict;
    QXmlStreamReader reader(body);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (!verdict.hasElement) {
            // rootNamespace is set only while hasElement is still false, so nested elements never
            // overwrite it.
            verdict.rootNamespace = reader.namespaceUri().toString();
        }
        verdict.hasElement = true;
        if (reader.name() == QLatin1String("title")) {
            // readElementText consumes everything up to the end tag of title, so the loop resumes
            // after it.
            verdict.title = reader.readElementText();
        }
    }
    // This is judged only after the loop. A reader that meets an error stops, and atEnd becomes
    // true with hasError set.
    verdict.wellFormed = !reader.hasError();
    return verdict;
}

// The first bytes of the normal answer to target: an icon or an XML answer.
bool startsLikeTheAnswer(const QByteArray& target, const QByteArray& body) {
    // This is the PNG signature for iconTarget and the XML declaration for every other target. It
    // lets DropMidBody and HugeBody show that a cut or padded body still starts like the real
    // answer.
    return target == iconTarget ? body.startsWith("\x89PNG\r\n\x1a\n") : body.startsWith("<?xml");
}

// announcedLength returns Content-Length as a number, or -1 when the header is absent or not
// numeric. With -1, DropMidBody compares against -1 / 2, which is 0, but startsLikeTheAnswer
// already demands a non-empty body.
qsizetype announcedLength(const HttpReply& reply) {
    bool ok = false;
    const qsizetype length = reply.header("Content-Length").toLongLong(&ok);
    return ok ? length : -1;
}

// Whether the reply to a request of target is the failure form asked for; the message says
// what is wrong. TrickleBody replies hold only the head and the first byte of the body.
QString checkForm(Failure failure, const QByteArray& target, const HttpReply& reply) {
    const QByteArray& body = reply.body;
    switch (failure) {
    case Failure::None:
        // None only demands a 200 with some body; the content of the normal answers is not
        // examined here.
        return reply.status == 200 && !body.isEmpty() ? QString() : QStringLiteral("not a normal answer");
    case Failure::EmptyBody:
        // Content-Length must be the literal "0", so an empty reply that omits the header does not
        // pass.
        return reply.status == 200 && body.isEmpty() && reply.header("Content-Length") == "0"
                   ? QString()
                   : QStringLiteral("not an empty 200");
    case Failure::DropConnection:
        // DropConnection and Hang both connect and receive no bytes. openAtEnd tells them apart:
        // it is closed here and still open for Hang.
        return reply.connected && reply.raw.isEmpty() && !reply.openAtEnd ? QString()
                                                                          : QStringLiteral("not dropped");
    case Failure::JsonError401:
        // Only the start of the JSON and part of its message are checked, so the rest of the
        // message text may vary.
        return reply.status == 401 && body.startsWith("{\"cod\":401") &&
                       body.contains("\"message\": \"Invalid API key")
                   ? QString()
                   : QStringLiteral("not the 401 JSON");
    case Failure::JsonError404:
        // This is an exact byte comparison. Here "cod" is the string "404", while in the 401 form
        // it is a number.
        return reply.status == 404 && body == "{\"cod\":\"404\",\"message\":\"city not found\"}"
                   ? QString()
                   : QStringLiteral("not the 404 JSON");
    case Failure::FailedBody:
        // The word "failed" must appear in a non-JSON 200. BrokenXml, HugeBody, HtmlError500 and
        // XhtmlError500 all reject "failed", which keeps these forms from passing for one another.
        return reply.status == 200 && body.contains("failed") && !body.startsWith('{')
                   ? QString()
                   : QStringLiteral("no failed");
    case Failure::BrokenXml: {
        const XmlVerdict xml = readXml(body);
        // BrokenXml needs at least one element yet must fail to parse to the end.
        return reply.status == 200 && xml.hasElement && !xml.wellFormed && !body.contains("failed") &&
                       !body.startsWith('{')
                   ? QString()
                   : QStringLiteral("not broken XML");
    }
    case Failure::NoDocumentElement:
        // NoDocumentElement needs the XML declaration but no element after it.
        return reply.status == 200 && body.startsWith("<?xml") && !readXml(body).hasElement
                   ? QString()
                   : QStringLiteral("has an element");
    case Failure::DropMidBody:
        return reply.status == 200 && startsLikeTheAnswer(target, body) &&
                       body.size() == announcedLength(reply) / 2
                   ? QString()
                   : QStringLiteral("not half of the announced body");
    case Failure::HugeBody:
        return reply.status == 200 && startsLikeTheAnswer(target, body) &&
                       body.size() == standin::hugeBodyBytes && announcedLength(reply) == body.size() &&
                       !body.contains("failed") && !readXml(body).wellFormed
                   ? QString()
                   : QStringLiteral("not 20 MiB beginning like the answer");
    case Failure::TrickleBody:
        return reply.status == 200 && announcedLength(reply) > 1 &&
                       body == (target == iconTarget ? QByteArray("\x89") : QByteArray("<"))
                   ? QString()
                   : QStringLiteral("not one byte of the answer");
    case Failure::HtmlError500: {
        const XmlVerdict xml = readXml(body);
        // HtmlError500 is an HTML page with a 500 status that a strict XML reader refuses. It has
        // an element but is not well-formed.
        return reply.status == 500 && reply.header("Content-Type").startsWith("text/html") &&
                       body.contains("<html>") && xml.hasElement && !xml.wellFormed &&
                       !body.contains("failed")
                   ? QString()
                   : QStringLiteral("not the HTML error page");
    }
    case Failure::RedirectLoop:
        // Location equals the requested target byte for byte, so following it repeats the same
        // request.
        return reply.status == 302 && reply.header("Location") == target
                   ? QString()
                   : QStringLiteral("not back to itself");
    case Failure::Hang:
        // Nothing arrived by the time fetch gave up, and the server still holds the connection.
        return reply.connected && reply.raw.isEmpty() && reply.openAtEnd ? QString()
                                                                         : QStringLiteral("not held open");
    case Failure::RateLimited:
        // The status line is checked with its reason phrase, not just the code, together with the
        // JSON content type and the exact body.
        return reply.statusLine.endsWith(" 429 Too Many Requests") &&
                       reply.header("Content-Type").startsWith("application/json") &&
                       body == "{\"cod\":429, \"message\": \"Your account is temporary blocked due to "
                               "exceeding of requests limitation of your subscription type. Please choose "
                               "the proper subscription http://openweathermap.org/price\"}"
                   ? QString()
                   : QStringLiteral("not the 429 JSON");
    case Failure::XhtmlError500: {
        const XmlVerdict xml = readXml(body);
        // XhtmlError500 is the only error page here that must parse: its root must be in the XHTML
        // namespace and its title must name the status.
        return reply.statusLine.endsWith(" 500 Internal Server Error") && body.startsWith("<?xml") &&
                       xml.wellFormed && xml.rootNamespace == QLatin1String("http://www.w3.org/1999/xhtml") &&
                       xml.title == QLatin1String("500 Internal Server Error") && !body.contains("failed")
                   ? QString()
                   : QStringLiteral("not a well-formed XHTML error page");
    }
    }
    // Every case above returns, so this line is reached only for a value outside the listed
    // enumerators.
    return QStringLiteral("unknown form");
}

// A trickled answer is read only as far as its first byte; a hanging one is given up on.
HttpReply fetch(Failure failure, quint16 port, const QByteArray& target) {
    switch (failure) {
    case Failure::TrickleBody:
        return httpGetStartOf(port, target);
    case Failure::Hang:
        // Hang is read with a 300 passed to httpGetImpatiently; checkForm then expects no bytes
        // and a connection still open.
        return httpGetImpatiently(port, target, 300);
    default:
        return httpGetTarget(port, target);
    }
}

} // namespace

class StandInFailuresTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void failureForms_data();
    void failureForms();
    void prefixScopesTheFailure_data();
    void prefixScopesTheFailure();
    void laterSettingReplacesEarlierOne();
    void failureOnAKeptConnection_data();
    void failureOnAKeptConnection();
    void hangHoldsOnlyItsOwnConnection();

private:
    StandIn m_standIn;
};

void StandInFailuresTest::initTestCase() {
    QVERIFY(m_standIn.start());
}

void StandInFailuresTest::init() {
    m_standIn.setFailure(Failure::None);
    m_standIn.clearRequestLines();
}

void StandInFailuresTest::failureForms_data() {
    QTest::addColumn<Failure>("failure");
    // None has no row of its own, because failureForms checks the normal answers after each form
    // anyway.
    QTest::newRow("EmptyBody") << Failure::EmptyBody;
    QTest::newRow("DropConnection") << Failure::DropConnection;
    QTest::newRow("JsonError401") << Failure::JsonError401;
    QTest::newRow("JsonError404") << Failure::JsonError404;
    QTest::newRow("FailedBody") << Failure::FailedBody;
    QTest::newRow("BrokenXml") << Failure::BrokenXml;
    QTest::newRow("NoDocumentElement") << Failure::NoDocumentElement;
    QTest::newRow("DropMidBody") << Failure::DropMidBody;
    QTest::newRow("HugeBody") << Failure::HugeBody;
    QTest::newRow("TrickleBody") << Failure::TrickleBody;
    QTest::newRow("HtmlError500") << Failure::HtmlError500;
    QTest::newRow("RedirectLoop") << Failure::RedirectLoop;
    QTest::newRow("Hang") << Failure::Hang;
    QTest::newRow("RateLimited") << Failure::RateLimited;
    QTest::newRow("XhtmlError500") << Failure::XhtmlError500;
}

// With no prefix every path fails, icons included; None brings the normal answers back.
void StandInFailuresTest::failureForms() {
    QFETCH(Failure, failure);
    // No prefix is passed, so the failure applies to every path.
    m_standIn.setFailure(failure);
    for (const QByteArray& target : {findTarget, weatherTarget, forecastTarget, iconTarget}) {
        // fetch picks the reading style the form needs, and checkForm compares the reply with that
        // form.
        const QString problem = checkForm(failure, target, fetch(failure, m_standIn.port(), target));
        QVERIFY2(problem.isEmpty(),
                 qPrintable(problem + QStringLiteral(" for ") + QString::fromLatin1(target)));
    }
    // Four lines are expected because init cleared them, so these are exactly the four requests
    // above. Dropped and hung requests are recorded too.
    QCOMPARE(m_standIn.requestLines().size(), 4); // failing requests are recorded too

    // After the reset, the plain reader is used for every target, including those that had
    // trickled or hung.
    m_standIn.setFailure(Failure::None);
    for (const QByteArray& target : {findTarget, weatherTarget, forecastTarget, iconTarget}) {
        QVERIFY(checkForm(Failure::None, target, httpGetTarget(m_standIn.port(), target)).isEmpty());
    }
}

void StandInFailuresTest::prefixScopesTheFailure_data() {
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("prefix");
    // The booleans line up with the targets list in prefixScopesTheFailure.
    QTest::addColumn<QList<bool>>("fails"); // find, weather, forecast, icon

    // A prefix is compared with the start of the full target, query included. "/data/2.5/weather"
    // does not touch the forecast; "/data/" covers the three service paths but no icon;
    // "/img/w/10" covers 10d.png; a prefix that runs into the query matches find; "/data/3.0/"
    // matches nothing.
    QTest::newRow("weather only") << Failure::EmptyBody << "/data/2.5/weather"
                                  << QList<bool>{false, true, false, false};
    QTest::newRow("forecast only") << Failure::JsonError404 << "/data/2.5/forecast"
                                   << QList<bool>{false, false, true, false};
    QTest::newRow("all service paths")
        << Failure::BrokenXml << "/data/" << QList<bool>{true, true, true, false};
    QTest::newRow("icons only") << Failure::DropConnection << "/img/w/"
                                << QList<bool>{false, false, false, true};
    QTest::newRow("one icon") << Failure::EmptyBody << "/img/w/10" << QList<bool>{false, false, false, true};
    QTest::newRow("find with a query prefix")
        << Failure::FailedBody << "/data/2.5/find?APPID=k&q=Kob" << QList<bool>{true, false, false, false};
    QTest::newRow("nothing matches") << Failure::NoDocumentElement << "/data/3.0/"
                                     << QList<bool>{false, false, false, false};
}

void StandInFailuresTest::prefixScopesTheFailure() {
    QFETCH(Failure, failure);
    QFETCH(QString, prefix);
    QFETCH(QList<bool>, fails);

    m_standIn.setFailure(failure, prefix);
    const QList<QByteArray> targets{findTarget, weatherTarget, forecastTarget, iconTarget};
    for (qsizetype i = 0; i < targets.size(); ++i) {
        // Targets outside the prefix must get the normal answer.
        const Failure expected = fails[i] ? failure : Failure::None;
        const QString problem = checkForm(expected, targets[i], httpGetTarget(m_standIn.port(), targets[i]));
        QVERIFY2(problem.isEmpty(),
                 qPrintable(problem + QStringLiteral(" for ") + QString::fromLatin1(targets[i])));
    }
}

void StandInFailuresTest::laterSettingReplacesEarlierOne() {
    // Only one failure setting is kept. The second call replaces the first, so find answers
    // normally even though its prefix was never cleared.
    m_standIn.setFailure(Failure::JsonError401, QStringLiteral("/data/2.5/find"));
    m_standIn.setFailure(Failure::EmptyBody, QStringLiteral("/data/2.5/weather"));
    QVERIFY(checkForm(Failure::None, findTarget, httpGetTarget(m_standIn.port(), findTarget)).isEmpty());
    QVERIFY(checkForm(Failure::EmptyBody, weatherTarget, httpGetTarget(m_standIn.port(), weatherTarget))
                .isEmpty());

    // Setting None, even with an icon prefix, ends the weather failure set above.
    m_standIn.setFailure(Failure::None, QStringLiteral("/img/w/"));
    QVERIFY(
        checkForm(Failure::None, weatherTarget, httpGetTarget(m_standIn.port(), weatherTarget)).isEmpty());
}

void StandInFailuresTest::failureOnAKeptConnection_data() {
    QTest::addColumn<Failure>("failure");
    // The kept column says whether the connection should still serve a second request after the
    // failure reply.
    QTest::addColumn<bool>("kept");
    QTest::newRow("JsonError401") << Failure::JsonError401 << true;
    QTest::newRow("RateLimited") << Failure::RateLimited << true;
    QTest::newRow("EmptyBody") << Failure::EmptyBody << true;
    QTest::newRow("RedirectLoop") << Failure::RedirectLoop << true;
    QTest::newRow("DropConnection") << Failure::DropConnection << false;
    QTest::newRow("DropMidBody") << Failure::DropMidBody << false;
}

// Forms that answer in full leave a kept connection usable; the dropping ones end it.
void StandInFailuresTest::failureOnAKeptConnection() {
    QFETCH(Failure, failure);
    QFETCH(bool, kept);
    // The failure is scoped to weather, so the follow-up icon request on the same socket gets the
    // normal answer.
    m_standIn.setFailure(failure, QStringLiteral("/data/2.5/weather"));
    HttpConnection connection(m_standIn.port());
    // The request uses HTTP/1.1, which keeps the connection unless the client asks to close it.
    connection.send(http11Request(weatherTarget));
    const QString problem = checkForm(failure, weatherTarget, connection.readReply());
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    if (!kept) {
        // The dropping forms must end the connection themselves, not just send a short reply.
        QVERIFY(connection.closedByServer());
        return;
    }
    // A normal second reply on the same socket shows the failure reply was framed so the next one
    // could be read.
    connection.send(http11Request(iconTarget));
    QVERIFY(checkForm(Failure::None, iconTarget, connection.readReply()).isEmpty());
}

void StandInFailuresTest::hangHoldsOnlyItsOwnConnection() {
    StandIn standIn;
    QVERIFY(standIn.start());
    standIn.setFailure(Failure::Hang, QStringLiteral("/data/"));
    HttpConnection hung(standIn.port());
    hung.send(http11Request(weatherTarget));
    // No byte arrives within 300 ms on the hung connection.
    QVERIFY(!hung.socket().waitForReadyRead(300));
    // A second connection is served while the first one hangs.
    QCOMPARE(httpGetTarget(standIn.port(), iconTarget).status, 200);

    standIn.setFailure(Failure::None);
    // Clearing the failure answers new requests but does not release the hung one.
    QCOMPARE(httpGetTarget(standIn.port(), weatherTarget).status, 200);
    QVERIFY(hung.isOpen());
    // Three requests are recorded: the hung weather request, the icon, and the later weather
    // request.
    QCOMPARE(standIn.requestLines().size(), 3);

    standIn.stop(); // must not wait for the hung client
    QVERIFY(hung.closedByServer());
}

QTEST_GUILESS_MAIN(StandInFailuresTest)
#include "tst_standin_failures.moc"
