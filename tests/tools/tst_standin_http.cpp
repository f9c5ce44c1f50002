// The stand-in's routing, place matching and bookkeeping, fetched over loopback.
#include "tests/tools/HttpProbe.h"
#include "tools/standin/StandIn.h"

#include <QElapsedTimer>
#include <QXmlStreamReader>
#include <QtTest>

using standin::StandIn;

namespace {

// The key is non-empty, so these targets are not refused with the 401 given for an empty or absent
// APPID.
const QByteArray key = "APPID=3b8e2a61c04d95f7e1a2c6b8d03f4e59";

QByteArray findTarget(const QByteArray& q) {
    // q is inserted as given, so rows pass it already encoded, with '+', "%20" or UTF-8 escapes.
    return "/data/2.5/find?" + key + "&q=" + q + "&type=like&mode=xml&lang=de";
}

QByteArray weatherTarget(const QByteArray& q, const QByteArray& units = "metric") {
    return "/data/2.5/weather?" + key + "&q=" + q + "&mode=xml&units=" + units + "&lang=de";
}

QByteArray forecastTarget(const QByteArray& q, const QByteArray& cnt, const QByteArray& units = "metric") {
    // cnt is taken as bytes so rows can ask for any count, including 0 and more than is served.
    return "/data/2.5/forecast/daily?" + key + "&q=" + q + "&mode=xml&units=" + units + "&cnt=" + cnt +
           "&lang=de";
}

// "Name/CC" of every place an answer names (find items, the current weather's city, the
// forecast's location), in document order.
QStringList placesIn(const QByteArray& xml) {
    // pending holds the last city name attribute or name element text. Each country element pairs
    // it with the country. For example, <name>Koblenz</name> followed by <country>DE</country>
    // gives "Koblenz/DE".
    QStringList places;
    QString pending;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (reader.name() == QLatin1String("city")) {
            pending = reader.attributes().value(QLatin1String("name")).toString();
        } else if (reader.name() == QLatin1String("name")) {
            pending = reader.readElementText();
        } else if (reader.name() == QLatin1String("country")) {
            places << pending + u'/' + reader.readElementText();
        }
    }
    return places;
}

int daysIn(const QByteArray& xml) {
    int days = 0;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        // Every time element counts as one day, wherever it sits in the document.
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("time")) {
            ++days;
        }
    }
    return days;
}

} // namespace

class StandInHttpTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void answers_data();
    void answers();
    void missingKeyIsRefusedWithTheServiceJson_data();
    void missingKeyIsRefusedWithTheServiceJson();
    void iconsArePngsAndUnknownIconsAWebServer404();
    void answersCarryLengthAndClose();
    void requestLinesAreRecordedInOrderAsReceived();
    void queryValueDecodes_data();
    void queryValueDecodes();
    void delayComesBeforeTheAnswer();
    void connectionKeptOrClosedAsAsked_data();
    void connectionKeptOrClosedAsAsked();
    void pipelinedRequestsAreAnsweredInOrder();
    void countsConnectionsUntilReset();
    void roundTripComesBeforeTheAnswer();
    void restartsOnAnotherPort();
    void serviceEnvironmentPointsAtTheStandInAndRestores();

private:
    StandIn m_standIn;
};

void StandInHttpTest::initTestCase() {
    QVERIFY(m_standIn.start());
    QVERIFY(m_standIn.port() != 0);
    QCOMPARE(m_standIn.hostAndPort(), QStringLiteral("127.0.0.1:%1").arg(m_standIn.port()));
}

void StandInHttpTest::init() {
    // Delay, round trip, failure, request lines and connection count are all reset, so no test
    // sees another's settings.
    m_standIn.setDelay(0);
    m_standIn.setRoundTrip(0);
    m_standIn.setFailure(standin::Failure::None);
    m_standIn.clearRequestLines();
    m_standIn.resetConnectionCount();
}

void StandInHttpTest::answers_data() {
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QStringList>("places");
    // A days value of -1 skips the day count and the forecast element check.
    QTest::addColumn<int>("days"); // -1: not a forecast

    const QByteArray xml = "application/xml";
    const QByteArray json = "application/json";
    const QStringList koblenz{"Koblenz/DE"};
    const QStringList koeln{QStringLiteral("Köln/DE")};

    QTest::newRow("find Koblenz") << findTarget("Koblenz") << 200 << xml << koblenz << -1;
    // Matching ignores case and surrounding blanks, and accepts '+', "%20" or an encoded comma.
    // ae, oe and ue spellings and the Coblenz, Germany query are answered with the listed place.
    QTest::newRow("find default location") << findTarget("Coblenz,+Germany") << 200 << xml << koblenz << -1;
    QTest::newRow("find name, country") << findTarget("Koblenz,+DE") << 200 << xml << koblenz << -1;
    QTest::newRow("find lower case, %20") << findTarget("koblenz,%20de") << 200 << xml << koblenz << -1;
    QTest::newRow("find encoded comma") << findTarget("Koblenz%2C+DE") << 200 << xml << koblenz << -1;
    QTest::newRow("find blanks around") << findTarget("++Koblenz+,DE+") << 200 << xml << koblenz << -1;
    QTest::newRow("find Koeln") << findTarget("Koeln") << 200 << xml << koeln << -1;
    QTest::newRow("find Köln UTF-8") << findTarget("K%C3%B6ln,+DE") << 200 << xml << koeln << -1;
    QTest::newRow("find KÖLN upper case") << findTarget("K%C3%96LN") << 200 << xml << koeln << -1;
    QTest::newRow("find Muenchen") << findTarget("Muenchen") << 200 << xml
                                   << QStringList{QStringLiteral("München/DE")} << -1;
    QTest::newRow("find Duesseldorf, de")
        << findTarget("duesseldorf,+de") << 200 << xml << QStringList{QStringLiteral("Düsseldorf/DE")} << -1;
    QTest::newRow("find Bad Ems") << findTarget("Bad+Ems") << 200 << xml << QStringList{"Bad Ems/DE"} << -1;
    // An encoded '+' is a literal plus, not a blank, so no place matches.
    QTest::newRow("find literal plus") << findTarget("Bad%2BEms") << 200 << xml << QStringList() << -1;
    // One query can name several places, in a fixed order and across countries.
    QTest::newRow("find Frankfurt") << findTarget("Frankfurt") << 200 << xml
                                    << QStringList{"Frankfurt am Main/DE", "Frankfurt (Oder)/DE",
                                                   "Frankfurt/DE", "Frankfurt/US"}
                                    << -1;
    QTest::newRow("find first Frankfurt again")
        << findTarget("Frankfurt+am+Main,+DE") << 200 << xml
        << QStringList{"Frankfurt am Main/DE", "Frankfurt am Main Westend/DE"} << -1;
    // An unknown place and Leerliste both give a 200 with no items, whereas the weather and
    // forecast paths answer 404 for unknown places.
    QTest::newRow("find unknown place") << findTarget("Atlantis") << 200 << xml << QStringList() << -1;
    QTest::newRow("find empty list") << findTarget("Leerliste") << 200 << xml << QStringList() << -1;
    // A find request without q is a 400 with a JSON body.
    QTest::newRow("find without q") << QByteArray("/data/2.5/find?" + key + "&type=like&mode=xml") << 400
                                    << json << QStringList() << -1;

    QTest::newRow("weather Koblenz, DE") << weatherTarget("Koblenz,%20DE") << 200 << xml << koblenz << -1;
    QTest::newRow("weather default location")
        << weatherTarget("Coblenz,%20Germany") << 200 << xml << koblenz << -1;
    QTest::newRow("weather imperial")
        << weatherTarget("Koblenz,%20DE", "imperial") << 200 << xml << koblenz << -1;
    QTest::newRow("weather Köln, DE") << weatherTarget("K%C3%B6ln,%20DE") << 200 << xml << koeln << -1;
    QTest::newRow("weather Bad Ems, DE")
        << weatherTarget("Bad%20Ems,%20DE") << 200 << xml << QStringList{"Bad Ems/DE"} << -1;
    QTest::newRow("weather unknown place") << weatherTarget("Atlantis") << 404 << json << QStringList() << -1;
    // Frankfurt is found by find but has no current weather, so the weather path answers 404.
    QTest::newRow("weather of a search-only place")
        << weatherTarget("Frankfurt") << 404 << json << QStringList() << -1;

    QTest::newRow("forecast 16 days") << forecastTarget("Koblenz,%20DE", "16") << 200 << xml << koblenz << 16;
    QTest::newRow("forecast imperial")
        << forecastTarget("Koblenz,%20DE", "16", "imperial") << 200 << xml << koblenz << 16;
    QTest::newRow("forecast 5 of 16") << forecastTarget("Koblenz,%20DE", "5") << 200 << xml << koblenz << 5;
    QTest::newRow("forecast 1") << forecastTarget("Koblenz,%20DE", "1") << 200 << xml << koblenz << 1;
    QTest::newRow("forecast 0") << forecastTarget("Koblenz,%20DE", "0") << 200 << xml << koblenz << 0;
    // The day count is the smaller of cnt and what the place has: 40 asked gives 16, and Kurzdorf
    // has only 7.
    QTest::newRow("forecast more than served")
        << forecastTarget("Koblenz,%20DE", "40") << 200 << xml << koblenz << 16;
    QTest::newRow("forecast short place")
        << forecastTarget("Kurzdorf,%20DE", "16") << 200 << xml << QStringList{"Kurzdorf/DE"} << 7;
    QTest::newRow("forecast short place, fewer asked")
        << forecastTarget("Kurzdorf,%20DE", "3") << 200 << xml << QStringList{"Kurzdorf/DE"} << 3;
    QTest::newRow("forecast unknown place")
        << forecastTarget("Atlantis", "16") << 404 << json << QStringList() << -1;

    // Unknown service paths and the root both get the JSON 404.
    QTest::newRow("unknown path") << QByteArray("/data/2.5/onecall?" + key + "&q=Koblenz") << 404 << json
                                  << QStringList() << -1;
    QTest::newRow("root") << QByteArray("/") << 404 << json << QStringList() << -1;
}

void StandInHttpTest::answers() {
    QFETCH(QByteArray, target);
    QFETCH(int, status);
    QFETCH(QByteArray, contentType);
    QFETCH(QStringList, places);
    QFETCH(int, days);

    const HttpReply reply = httpGetTarget(m_standIn.port(), target);
    QCOMPARE(reply.status, status);
    QVERIFY2(reply.header("Content-Type").startsWith(contentType), reply.header("Content-Type").constData());
    // JSON answers are only checked for their shape, with a cod field first and a message field.
    if (contentType == "application/json") {
        QVERIFY2(reply.body.startsWith("{\"cod\":"), reply.body.constData());
        QVERIFY(reply.body.contains("\"message\":"));
        return;
    }
    // The whole body is read first, so that a parse error fails with the reader's message before
    // places are compared.
    QXmlStreamReader wellFormed(reply.body);
    while (!wellFormed.atEnd()) {
        wellFormed.readNext();
    }
    QVERIFY2(!wellFormed.hasError(), qPrintable(wellFormed.errorString()));
    QCOMPARE(placesIn(reply.body), places);
    if (days >= 0) {
        QCOMPARE(daysIn(reply.body), days);
        QVERIFY(reply.body.contains("<forecast>"));
    }
}

void StandInHttpTest::missingKeyIsRefusedWithTheServiceJson_data() {
    QTest::addColumn<QByteArray>("target");
    // An empty or absent APPID gives the 401 even for an unknown place, so the key is checked
    // before the place is looked up.
    QTest::newRow("find, empty key") << QByteArray(
        "/data/2.5/find?APPID=&q=Koblenz&type=like&mode=xml&lang=de");
    QTest::newRow("weather, empty key")
        << QByteArray("/data/2.5/weather?APPID=&q=Koblenz&mode=xml&units=metric");
    QTest::newRow("forecast, no key") << QByteArray("/data/2.5/forecast/daily?q=Koblenz&mode=xml&cnt=3");
    QTest::newRow("unknown place, empty key") << QByteArray("/data/2.5/weather?APPID=&q=Atlantis&mode=xml");
}

void StandInHttpTest::missingKeyIsRefusedWithTheServiceJson() {
    QFETCH(QByteArray, target);
    const HttpReply reply = httpGetTarget(m_standIn.port(), target);
    QCOMPARE(reply.status, 401);
    QCOMPARE(reply.body, QByteArray("{\"cod\":401, \"message\": \"Invalid API key. Please see "
                                    "http://openweathermap.org/faq#error401 for more info.\"}"));
}

void StandInHttpTest::iconsArePngsAndUnknownIconsAWebServer404() {
    // Nine codes, each with a day and a night icon, make eighteen PNGs.
    const QStringList codes{"01", "02", "03", "04", "09", "10", "11", "13", "50"};
    for (const QString& code : codes) {
        for (const char* dayOrNight : {"d", "n"}) {
            const QByteArray name = code.toLatin1() + dayOrNight + ".png";
            const HttpReply reply = httpGetTarget(m_standIn.port(), "/img/w/" + name);
            QCOMPARE(reply.status, 200);
            QCOMPARE(reply.header("Content-Type"), QByteArray("image/png"));
            QVERIFY2(reply.body.startsWith("\x89PNG\r\n\x1a\n"), name.constData());
        }
    }
    // These are an unknown code, a name without .png, an upper-case D and an encoded path escape.
    // All must be the HTML 404, unlike the JSON 404 of the service paths.
    for (const QByteArray unknown : {"99d.png", "10d", "10D.png", "..%2Fplaces.json"}) {
        const HttpReply reply = httpGetTarget(m_standIn.port(), "/img/w/" + unknown);
        QCOMPARE(reply.status, 404);
        QVERIFY(reply.header("Content-Type").startsWith("text/html"));
        QVERIFY(reply.body.startsWith("<html>"));
    }
}

void StandInHttpTest::answersCarryLengthAndClose() {
    const HttpReply reply = httpGetTarget(m_standIn.port(), weatherTarget("Koblenz,%20DE"));
    QVERIFY(reply.raw.startsWith("HTTP/1.0 200 OK\r\n"));
    // Content-Length must equal the bytes actually received.
    QCOMPARE(reply.header("Content-Length").toLongLong(), reply.body.size());
    QCOMPARE(reply.header("Connection"), QByteArray("close"));
}

void StandInHttpTest::requestLinesAreRecordedInOrderAsReceived() {
    // The request lines include an HTTP/1.1 line and one that is not a request at all. Each is
    // recorded verbatim, in order.
    const QList<QByteArray> lines{
        "GET " + findTarget("Bad+Ems") + " HTTP/1.0",
        "GET " + weatherTarget("Bad%20Ems,%20DE") + " HTTP/1.0",
        "GET /img/w/10d.png HTTP/1.0",
        "GET /nowhere HTTP/1.1",
        "NONSENSE",
    };
    QStringList expected;
    for (const QByteArray& line : lines) {
        httpGet(m_standIn.port(), line);
        expected << QString::fromLatin1(line);
    }
    QCOMPARE(m_standIn.requestLines(), expected);
    // queryValue works on a recorded line, turning '+' into a blank.
    QCOMPARE(StandIn::queryValue(m_standIn.requestLines().value(0), QStringLiteral("q")),
             QStringLiteral("Bad Ems"));

    m_standIn.clearRequestLines();
    QVERIFY(m_standIn.requestLines().isEmpty());
    // After clearing, only lines received later are recorded.
    httpGet(m_standIn.port(), lines[2]);
    QCOMPARE(m_standIn.requestLines(), QStringList{QString::fromLatin1(lines[2])});
}

void StandInHttpTest::queryValueDecodes_data() {
    QTest::addColumn<QString>("requestLine");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("present");

    const QString line =
        QStringLiteral("GET /data/2.5/find?APPID=abc&q=Bad+Ems&type=like&mode=xml&lang=de HTTP/1.0");
    QTest::newRow("first key") << line << "APPID"
                               << "abc" << true;
    QTest::newRow("plus is a blank") << line << "q"
                                     << "Bad Ems" << true;
    QTest::newRow("last key") << line << "lang"
                              << "de" << true;
    // An absent key gives a null QString, while a present key with an empty value gives an empty
    // but non-null one. The present column checks exactly that difference.
    QTest::newRow("absent key") << line << "units" << QString() << false;
    QTest::newRow("keys are case-sensitive") << line << "appid" << QString() << false;
    QTest::newRow("empty value") << QStringLiteral("GET /w?APPID=&q=x HTTP/1.0") << "APPID"
                                 << "" << true;
    QTest::newRow("encoded plus") << QStringLiteral("GET /w?q=C%2B%2B HTTP/1.0") << "q"
                                  << "C++" << true;
    QTest::newRow("UTF-8 umlaut") << QStringLiteral("GET /w?q=K%C3%B6ln%2C%20DE HTTP/1.0") << "q"
                                  << QStringLiteral("Köln, DE") << true;
    // Only the first '=' separates key from value.
    QTest::newRow("equals sign in value") << QStringLiteral("GET /w?q=a=b&x=1 HTTP/1.0") << "q"
                                          << "a=b" << true;
    // queryValue also accepts a bare target without a method or version.
    QTest::newRow("target only") << QStringLiteral("/w?units=imperial") << "units"
                                 << "imperial" << true;
    // Blanks inside the target survive, and only the trailing version is cut off, so the value is
    // "Bad Ems, DE".
    QTest::newRow("raw blanks in target")
        << QStringLiteral("GET /w?q=Bad Ems, DE&units=metric HTTP/1.0") << "q"
        << "Bad Ems, DE" << true;
    QTest::newRow("no query") << QStringLiteral("GET /img/w/10d.png HTTP/1.0") << "q" << QString() << false;
}

void StandInHttpTest::queryValueDecodes() {
    QFETCH(QString, requestLine);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(bool, present);
    const QString decoded = StandIn::queryValue(requestLine, key);
    QCOMPARE(decoded, value);
    QCOMPARE(!decoded.isNull(), present);
}

void StandInHttpTest::delayComesBeforeTheAnswer() {
    const int delay = 300;
    // The delay must pass before any answer arrives, so the elapsed time is at least the delay.
    m_standIn.setDelay(delay);
    QElapsedTimer timer;
    timer.start();
    const HttpReply reply = httpGetTarget(m_standIn.port(), weatherTarget("Koblenz,%20DE"));
    QVERIFY(timer.elapsed() >= delay);
    QCOMPARE(reply.status, 200);

    // A dropped connection also waits out the delay before it closes.
    m_standIn.setFailure(standin::Failure::DropConnection);
    timer.restart();
    const HttpReply dropped = httpGetTarget(m_standIn.port(), weatherTarget("Koblenz,%20DE"));
    QVERIFY(timer.elapsed() >= delay);
    QVERIFY(dropped.raw.isEmpty());
}

void StandInHttpTest::connectionKeptOrClosedAsAsked_data() {
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QByteArray>("fields");
    QTest::addColumn<bool>("kept");

    // By default HTTP/1.1 is kept and HTTP/1.0 is closed. A close token anywhere in Connection, in
    // any case, ends it. So does a request announcing a body, and HTTP/1.0 is kept only with
    // keep-alive.
    QTest::newRow("1.1") << QByteArray("HTTP/1.1") << QByteArray() << true;
    QTest::newRow("1.1 as Qt asks") << QByteArray("HTTP/1.1")
                                    << QByteArray("Connection: Keep-Alive\r\n"
                                                  "Accept-Encoding: gzip, deflate\r\n"
                                                  "Accept-Language: de-DE,en,*\r\n"
                                                  "User-Agent: Mozilla/5.0\r\n")
                                    << true;
    QTest::newRow("1.1 close") << QByteArray("HTTP/1.1") << QByteArray("Connection: close\r\n") << false;
    QTest::newRow("1.1 close among tokens")
        << QByteArray("HTTP/1.1") << QByteArray("Connection: TE, Close\r\n") << false;
    QTest::newRow("1.1 with a body") << QByteArray("HTTP/1.1") << QByteArray("Content-Length: 5\r\n")
                                     << false;
    QTest::newRow("1.0") << QByteArray("HTTP/1.0") << QByteArray() << false;
    QTest::newRow("1.0 keep-alive") << QByteArray("HTTP/1.0") << QByteArray("Connection: keep-alive\r\n")
                                    << true;
}

// A kept connection answers request after request on one socket, each framed by its length.
void StandInHttpTest::connectionKeptOrClosedAsAsked() {
    QFETCH(QByteArray, version);
    QFETCH(QByteArray, fields);
    QFETCH(bool, kept);

    const QList<QByteArray> targets{weatherTarget("Koblenz,%20DE"), "/img/w/10d.png", "/nowhere"};
    const QList<QByteArray> statuses{"200 OK", "200 OK", "404 Not Found"};
    // Without keep-alive only the first target is sent, since the server closes after one reply.
    const qsizetype requests = kept ? targets.size() : 1;
    HttpConnection connection(m_standIn.port());
    QStringList expected;
    for (qsizetype i = 0; i < requests; ++i) {
        const QByteArray line = "GET " + targets[i] + ' ' + version;
        // A body is never read: it must not be taken for the next request.
        const QByteArray body = fields.contains("Content-Length") ? "GET /" : "";
        // The Host field is always sent, and the optional fields and body follow the blank line.
        connection.send(line + "\r\nHost: 127.0.0.1\r\n" + fields + "\r\n" + body);
        expected << QString::fromLatin1(line);
        const HttpReply reply = connection.readReply();
        // The status line repeats the request's version before the status.
        QCOMPARE(reply.statusLine, version + ' ' + statuses[i]);
        QCOMPARE(reply.header("Content-Length").toLongLong(), reply.body.size());
        QCOMPARE(reply.header("Connection"), QByteArray(kept ? "keep-alive" : "close"));
    }
    if (!kept) {
        QVERIFY(connection.closedByServer());
    }
    QCOMPARE(m_standIn.requestLines(), expected);
    // However many requests were made, they all used one connection.
    QCOMPARE(m_standIn.connectionCount(), 1);
}

// Requests sent before their predecessors are answered, whole or split across reads.
void StandInHttpTest::pipelinedRequestsAreAnsweredInOrder() {
    m_standIn.setDelay(100); // all three wait together, so a later one may not overtake
    const QByteArray second = http11Request("/img/w/10d.png");
    HttpConnection connection(m_standIn.port());
    // The first request goes out together with the first 10 bytes of the second, so the second is
    // split across two reads.
    connection.send(http11Request(weatherTarget("Koblenz,%20DE")) + second.left(10));
    const HttpReply first = connection.readReply();
    QCOMPARE(first.status, 200);
    QCOMPARE(placesIn(first.body), QStringList{"Koblenz/DE"});

    // The rest of the icon request and a closing third request arrive together.
    connection.send(second.mid(10) + http11Request("/nowhere", "Connection: close\r\n"));
    const HttpReply icon = connection.readReply();
    QCOMPARE(icon.status, 200);
    QCOMPARE(icon.header("Content-Type"), QByteArray("image/png"));
    const HttpReply last = connection.readReply();
    QCOMPARE(last.status, 404);
    QCOMPARE(last.header("Connection"), QByteArray("close"));
    QVERIFY(connection.closedByServer());

    // All three lines are recorded, and the split request is recorded whole.
    QCOMPARE(m_standIn.requestLines(), (QStringList{"GET " + weatherTarget("Koblenz,%20DE") + " HTTP/1.1",
                                                    "GET /img/w/10d.png HTTP/1.1", "GET /nowhere HTTP/1.1"}));
    QCOMPARE(m_standIn.connectionCount(), 1);
}

void StandInHttpTest::countsConnectionsUntilReset() {
    // The count is zero because init reset it.
    QCOMPARE(m_standIn.connectionCount(), 0);
    httpGetTarget(m_standIn.port(), "/img/w/01d.png");
    httpGetTarget(m_standIn.port(), "/img/w/02d.png");
    QCOMPARE(m_standIn.connectionCount(), 2);
    {
        // Open side by side, as a client fetching icons at once has them.
        HttpConnection first(m_standIn.port());
        HttpConnection second(m_standIn.port());
        first.send(http11Request("/img/w/03d.png"));
        second.send(http11Request("/img/w/04d.png"));
        // The second connection is read first. An answer there shows the connections are served
        // independently.
        QCOMPARE(second.readReply().status, 200);
        QCOMPARE(first.readReply().status, 200);
    }
    // Two single requests plus the two side-by-side connections make four.
    QCOMPARE(m_standIn.connectionCount(), 4);

    m_standIn.resetConnectionCount();
    QCOMPARE(m_standIn.connectionCount(), 0);
    QCOMPARE(m_standIn.requestLines().size(), 4); // the reset leaves them
}

// Lower bounds only, with ample room: a busy machine may answer late, never early.
void StandInHttpTest::roundTripComesBeforeTheAnswer() {
    // A round trip of 200 ms and a delay of 100 ms give the totals the comments below trace.
    m_standIn.setRoundTrip(200);
    m_standIn.setDelay(100);
    HttpConnection connection(m_standIn.port());
    connection.send(http11Request(weatherTarget("Koblenz,%20DE")));
    // Handshakes, round trip and delay: 700 ms from the accept.
    QVERIFY(!connection.socket().waitForReadyRead(450));
    QCOMPARE(connection.readReply().status, 200);

    // On the kept connection one round trip and the delay: 300 ms.
    connection.send(http11Request("/img/w/10d.png"));
    QVERIFY(!connection.socket().waitForReadyRead(150));
    QCOMPARE(connection.readReply().status, 200);
    QCOMPARE(m_standIn.connectionCount(), 1);
}

void StandInHttpTest::restartsOnAnotherPort() {
    StandIn other;
    // The port is 0 before the first start.
    QCOMPARE(other.port(), quint16(0));
    QVERIFY(other.start());
    const quint16 first = other.port();
    QCOMPARE(httpGetTarget(first, "/img/w/01d.png").status, 200);
    QCOMPARE(other.connectionCount(), 1);

    other.stop();
    // stop resets the port to 0, and the old port no longer accepts connections.
    QCOMPARE(other.port(), quint16(0));
    QVERIFY(!httpGetTarget(first, "/img/w/01d.png").connected);

    QVERIFY(other.start());
    QCOMPARE(other.connectionCount(), 0); // counted afresh
    QCOMPARE(httpGetTarget(other.port(), "/img/w/01d.png").status, 200);
    // Starting on a port already in use fails and leaves the port at 0.
    QVERIFY(!other.start(m_standIn.port())); // taken
    QCOMPARE(other.port(), quint16(0));
}

void StandInHttpTest::serviceEnvironmentPointsAtTheStandInAndRestores() {
    // The API host gets a value and the icon host is unset, so the restore is checked both ways: a
    // value put back and an unset variable left unset.
    qputenv("SKYLOOM_API_HOST", "api.example.org");
    qunsetenv("SKYLOOM_ICON_HOST");
    {
        const standin::ServiceEnvironment environment(m_standIn);
        QCOMPARE(qEnvironmentVariable("SKYLOOM_API_HOST"), m_standIn.hostAndPort());
        QCOMPARE(qEnvironmentVariable("SKYLOOM_ICON_HOST"), m_standIn.hostAndPort());
    }
    QCOMPARE(qgetenv("SKYLOOM_API_HOST"), QByteArray("api.example.org"));
    QVERIFY(!qEnvironmentVariableIsSet("SKYLOOM_ICON_HOST"));
    // The API host set above is removed so no other test sees it.
    qunsetenv("SKYLOOM_API_HOST");
}

QTEST_GUILESS_MAIN(StandInHttpTest)
#include "tst_standin_http.moc"
