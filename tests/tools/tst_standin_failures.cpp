// The stand-in's failure forms and their scoping to a path prefix.
#include "FailureForms.h"
#include "HttpProbe.h"
#include "StandIn.h"

#include <QXmlStreamReader>
#include <QtTest>

using standin::Failure;
using standin::StandIn;

Q_DECLARE_METATYPE(standin::Failure)

namespace {

const QByteArray findTarget = "/data/2.5/find?APPID=k&q=Koblenz&type=like&mode=xml&lang=de";
const QByteArray weatherTarget = "/data/2.5/weather?APPID=k&q=Koblenz,%20DE&mode=xml&units=metric&lang=de";
const QByteArray forecastTarget =
    "/data/2.5/forecast/daily?APPID=k&q=Koblenz,%20DE&mode=xml&units=metric&cnt=16&lang=de";
const QByteArray iconTarget = "/img/w/10d.png";

struct XmlVerdict {
    bool wellFormed = false;
    bool hasElement = false;
};

XmlVerdict readXml(const QByteArray& body) {
    XmlVerdict verdict;
    QXmlStreamReader reader(body);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            verdict.hasElement = true;
        }
    }
    verdict.wellFormed = !reader.hasError();
    return verdict;
}

// The first bytes of the normal answer to target: an icon or an XML answer.
bool startsLikeTheAnswer(const QByteArray& target, const QByteArray& body) {
    return target == iconTarget ? body.startsWith("\x89PNG\r\n\x1a\n") : body.startsWith("<?xml");
}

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
        return reply.status == 200 && !body.isEmpty() ? QString() : QStringLiteral("not a normal answer");
    case Failure::EmptyBody:
        return reply.status == 200 && body.isEmpty() && reply.header("Content-Length") == "0"
                   ? QString()
                   : QStringLiteral("not an empty 200");
    case Failure::DropConnection:
        return reply.connected && reply.raw.isEmpty() ? QString() : QStringLiteral("bytes arrived");
    case Failure::JsonError401:
        return reply.status == 401 && body.startsWith("{\"cod\":401") &&
                       body.contains("\"message\": \"Invalid API key")
                   ? QString()
                   : QStringLiteral("not the 401 JSON");
    case Failure::JsonError404:
        return reply.status == 404 && body == "{\"cod\":\"404\",\"message\":\"city not found\"}"
                   ? QString()
                   : QStringLiteral("not the 404 JSON");
    case Failure::FailedBody:
        return reply.status == 200 && body.contains("failed") && !body.startsWith('{')
                   ? QString()
                   : QStringLiteral("no failed");
    case Failure::BrokenXml: {
        const XmlVerdict xml = readXml(body);
        return reply.status == 200 && xml.hasElement && !xml.wellFormed && !body.contains("failed") &&
                       !body.startsWith('{')
                   ? QString()
                   : QStringLiteral("not broken XML");
    }
    case Failure::NoDocumentElement:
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
        return reply.status == 500 && reply.header("Content-Type").startsWith("text/html") &&
                       body.contains("<html>") && xml.hasElement && !xml.wellFormed &&
                       !body.contains("failed")
                   ? QString()
                   : QStringLiteral("not the HTML error page");
    }
    case Failure::RedirectLoop:
        return reply.status == 302 && reply.header("Location") == target
                   ? QString()
                   : QStringLiteral("not back to itself");
    }
    return QStringLiteral("unknown form");
}

// A trickled answer is read only as far as its first byte.
HttpReply fetch(Failure failure, quint16 port, const QByteArray& target) {
    return failure == Failure::TrickleBody ? httpGetStartOf(port, target) : httpGetTarget(port, target);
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
}

// With no prefix every path fails, icons included; None brings the normal answers back.
void StandInFailuresTest::failureForms() {
    QFETCH(Failure, failure);
    m_standIn.setFailure(failure);
    for (const QByteArray& target : {findTarget, weatherTarget, forecastTarget, iconTarget}) {
        const QString problem = checkForm(failure, target, fetch(failure, m_standIn.port(), target));
        QVERIFY2(problem.isEmpty(),
                 qPrintable(problem + QStringLiteral(" for ") + QString::fromLatin1(target)));
    }
    QCOMPARE(m_standIn.requestLines().size(), 4); // failing requests are recorded too

    m_standIn.setFailure(Failure::None);
    for (const QByteArray& target : {findTarget, weatherTarget, forecastTarget, iconTarget}) {
        QVERIFY(checkForm(Failure::None, target, httpGetTarget(m_standIn.port(), target)).isEmpty());
    }
}

void StandInFailuresTest::prefixScopesTheFailure_data() {
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QList<bool>>("fails"); // find, weather, forecast, icon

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
        const Failure expected = fails[i] ? failure : Failure::None;
        const QString problem = checkForm(expected, targets[i], httpGetTarget(m_standIn.port(), targets[i]));
        QVERIFY2(problem.isEmpty(),
                 qPrintable(problem + QStringLiteral(" for ") + QString::fromLatin1(targets[i])));
    }
}

void StandInFailuresTest::laterSettingReplacesEarlierOne() {
    m_standIn.setFailure(Failure::JsonError401, QStringLiteral("/data/2.5/find"));
    m_standIn.setFailure(Failure::EmptyBody, QStringLiteral("/data/2.5/weather"));
    QVERIFY(checkForm(Failure::None, findTarget, httpGetTarget(m_standIn.port(), findTarget)).isEmpty());
    QVERIFY(checkForm(Failure::EmptyBody, weatherTarget, httpGetTarget(m_standIn.port(), weatherTarget))
                .isEmpty());

    m_standIn.setFailure(Failure::None, QStringLiteral("/img/w/"));
    QVERIFY(
        checkForm(Failure::None, weatherTarget, httpGetTarget(m_standIn.port(), weatherTarget)).isEmpty());
}

QTEST_GUILESS_MAIN(StandInFailuresTest)
#include "tst_standin_failures.moc"
