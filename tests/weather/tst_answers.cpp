// Reading the service's answers: values, classification and the three readers, from bytes.
#include "tests/weather/AnswerTreeDiff.h"
#include "weather/AnswerElements.h"
#include "weather/AnswerValues.h"
#include "weather/Protocol.h"
#include "weather/WeatherErrors.h"

#include <QDomDocument>
#include <QFile>
#include <QLocale>
#include <QtTest>

namespace {

// Reads a file from the weather fixture folder. A missing file stops the whole run with qFatal
// instead of failing just one test.
QByteArray fixture(const QString& name) {
    QFile file(QStringLiteral(SKYLOOM_FIXTURES "/weather/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("missing fixture %s", qPrintable(name));
    }
    return file.readAll();
}

// ErrorMessage is filled in advance so each test can tell whether a reader cleared it, overwrote
// it or left it alone. Units default to metric, which decides the unit strings the readers write.
TRequestRecord request(const QString& units = QStringLiteral("metric")) {
    TRequestRecord r;
    r.Units = units;
    r.ErrorMessage = QStringLiteral("left over from before");
    return r;
}

// Builds a date and time on the local clock. The tests compare only its date and time parts with
// what the readers return.
QDateTime local(int y, int mo, int d, int h, int mi, int s) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

} // namespace

class AnswersTest : public QObject {
    Q_OBJECT
private slots:
    // A German default locale would accept "18,64" and write decimal commas. The number rows show
    // that the readers parse with a period regardless of the locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    void numbersUseAPeriodWhateverTheLocale_data();
    void numbersUseAPeriodWhateverTheLocale();
    void lenientNumbersFallBackToZero();
    void placeNumbersAreSigned32Bit_data();
    void placeNumbersAreSigned32Bit();
    void dateTimesAreConvertedToLocalTime_data();
    void dateTimesAreConvertedToLocalTime();
    void malformedDateTimesRaise_data();
    void malformedDateTimesRaise();

    void serviceMessage_data();
    void serviceMessage();
    void classification_data();
    void classification();
    void answerTreeReadsAsTheDom_data();
    void answerTreeReadsAsTheDom();

    void placeSearchReadsEveryItemWithACity();
    void placeSearchWithoutListKeepsThePlaces();
    void placeSearchWithEmptyListEmptiesThePlaces();
    void placeSearchConversionErrorKeepsPlacesReadSoFar();
    void currentWeatherReadsEveryField();
    void currentWeatherAbsentElementsAndAttributes();
    void currentWeatherUnitsFollowTheRequest_data();
    void currentWeatherUnitsFollowTheRequest();
    void currentWeatherConversionErrorRaises();
    void forecastReadsEveryChildAsADay();
    void forecastWithoutForecastElementHasNoDays();
    void forecastConversionErrorKeepsDaysReadSoFar();
    void failedAnswerLeavesRecordsAlone();
};

// Valid rows include blanks around the number, an exponent and a leading point. A decimal comma, a
// second point, infinity, a value that overflows a double (1e999) and hex must all raise
// ConversionError instead of returning a value.
void AnswersTest::numbersUseAPeriodWhateverTheLocale_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");
    QTest::newRow("integer") << "1016" << true << 1016.0;
    QTest::newRow("decimal") << "18.64" << true << 18.64;
    QTest::newRow("negative") << "-3.5" << true << -3.5;
    QTest::newRow("blanks around") << " 7.25 " << true << 7.25;
    QTest::newRow("exponent") << "1e3" << true << 1000.0;
    QTest::newRow("leading point") << ".5" << true << 0.5;
    QTest::newRow("decimal comma") << "18,64" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("word") << "warm" << false << 0.0;
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
    QTest::newRow("infinity") << "inf" << false << 0.0;
    QTest::newRow("too large") << "1e999" << false << 0.0;
    QTest::newRow("hex") << "0x10" << false << 0.0;
}

void AnswersTest::numbersUseAPeriodWhateverTheLocale() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, value);
    if (valid) {
        QCOMPARE(weather::ReadNumber(text), value);
    } else {
        QVERIFY_THROWS_EXCEPTION(ConversionError, weather::ReadNumber(text));
    }
}

// Unlike ReadNumber, the lenient form returns 0 for an empty or non-numeric text instead of
// raising.
void AnswersTest::lenientNumbersFallBackToZero() {
    QCOMPARE(weather::ReadNumberLenient(QStringLiteral("0.31")), 0.31);
    QCOMPARE(weather::ReadNumberLenient(QString()), 0.0);
    QCOMPARE(weather::ReadNumberLenient(QStringLiteral("viel")), 0.0);
}

// 2147483647 is the largest signed 32-bit value and is accepted. One more, a fraction, or an empty
// text raises ConversionError.
void AnswersTest::placeNumbersAreSigned32Bit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint32>("value");
    QTest::newRow("id") << "2886242" << true << 2886242;
    QTest::newRow("negative") << "-7" << true << -7;
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
    QTest::newRow("one beyond") << "2147483648" << false << 0;
    QTest::newRow("fraction") << "1.5" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
}

void AnswersTest::placeNumbersAreSigned32Bit() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qint32, value);
    if (valid) {
        QCOMPARE(weather::ReadInteger(text), value);
    } else {
        QVERIFY_THROWS_EXCEPTION(ConversionError, weather::ReadInteger(text));
    }
}

// Text without a zone is read as UTC and shown in Berlin time. Summer is UTC+2, so 03:19:48
// becomes 05:19:48, and winter is UTC+1, so 12:00 becomes 13:00. A bare date is midnight UTC,
// which is 02:00 in summer. 23:00-01:30 is 00:30 UTC on the next day, which is 02:30. On the
// switch day (clocks change at 01:00 UTC), 00:30 UTC is 01:30 and 01:30 UTC is 03:30. An empty
// text yields an invalid value and raises nothing.
void AnswersTest::dateTimesAreConvertedToLocalTime_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");
    // The tests run with TZ=Europe/Berlin.
    QTest::newRow("summer, no zone") << "2016-06-08T03:19:48" << local(2016, 6, 8, 5, 19, 48);
    QTest::newRow("bare date") << "2016-06-08" << local(2016, 6, 8, 2, 0, 0);
    QTest::newRow("winter") << "2016-01-15T12:00:00" << local(2016, 1, 15, 13, 0, 0);
    QTest::newRow("Z") << "2016-06-08T03:19:48Z" << local(2016, 6, 8, 5, 19, 48);
    QTest::newRow("offset") << "2016-06-08T05:19:48+02:00" << local(2016, 6, 8, 5, 19, 48);
    QTest::newRow("negative offset") << "2016-06-07T23:00:00-01:30" << local(2016, 6, 8, 2, 30, 0);
    QTest::newRow("fraction") << "2016-06-08T03:19:48.250"
                              << QDateTime(QDate(2016, 6, 8), QTime(5, 19, 48, 250));
    QTest::newRow("day of the switch") << "2016-03-27T00:30:00" << local(2016, 3, 27, 1, 30, 0);
    QTest::newRow("after the switch") << "2016-03-27T01:30:00" << local(2016, 3, 27, 3, 30, 0);
    QTest::newRow("empty is zero") << "" << QDateTime();
}

// The date and time are compared as separate parts, so the test checks the local clock reading
// rather than only the instant.
void AnswersTest::dateTimesAreConvertedToLocalTime() {
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    const QDateTime read = weather::ReadXmlDateTime(text);
    QCOMPARE(read.isValid(), expected.isValid());
    if (expected.isValid()) {
        QCOMPARE(read.date(), expected.date());
        QCOMPARE(read.time(), expected.time());
    }
}

// Each row must raise ConversionError. That includes a time without seconds and a +15:00 offset,
// even though both are well formed in shape.
void AnswersTest::malformedDateTimesRaise_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("month 13") << "2016-13-01";
    QTest::newRow("30 February") << "2016-02-30T10:00:00";
    QTest::newRow("hour 25") << "2016-06-08T25:00:00";
    QTest::newRow("no seconds") << "2016-06-08T10:00";
    QTest::newRow("words") << "gestern";
    QTest::newRow("offset too big") << "2016-06-08T10:00:00+15:00";
}

void AnswersTest::malformedDateTimesRaise() {
    QFETCH(QString, text);
    QVERIFY_THROWS_EXCEPTION(ConversionError, weather::ReadXmlDateTime(text));
}

// The message value is found whether or not a blank follows the colon. Without a message member,
// the whole body is returned. Members that follow the message end up in the result without their
// quotes, giving "bad,cod:401". A 2000-character message comes back as 1023 characters.
void AnswersTest::serviceMessage_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("message");
    QTest::newRow("no blank after colon") << R"({"cod":"404","message":"city not found"})"
                                          << "city not found";
    QTest::newRow("blank after colon") << R"({"cod":"404","message": "city not found"})"
                                       << "city not found";
    QTest::newRow("no message member") << R"({"cod":"500"})"
                                       << R"({"cod":"500"})";
    QTest::newRow("members after the message") << R"({"message":"bad","cod":401})"
                                               << "bad,cod:401";
    QTest::newRow("message cut at 1024")
        << QStringLiteral("{\"message\":\"") + QString(2000, QLatin1Char('x')) + "\"}"
        << QString(1023, QLatin1Char('x'));
}

void AnswersTest::serviceMessage() {
    QFETCH(QString, body);
    QFETCH(QString, message);
    QCOMPARE(ExtractServiceMessage(body), message);
}

// An empty body gives "No data received", and JSON gives its message member. A body with lowercase
// "failed" anywhere, even inside a place name, is not readable, and the whole trimmed body becomes
// the message. "Failed" with a capital letter is not matched. A body with no element (only a
// declaration, a comment or blanks) gives "Bad format". A readable body clears the error.
void AnswersTest::classification_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QByteArray() << false << "No data received";
    QTest::newRow("json 401") << QByteArray(R"({"cod":401, "message": "Invalid API key."})"
                                            "\n")
                              << false << "Invalid API key.";
    QTest::newRow("failed in a place name")
        << QByteArray(
               "<cities><list><item><city id=\"1\" name=\"Bad Unfailedbrook\"/></item></list></cities>")
        << false << "<cities><list><item><city id=\"1\" name=\"Bad Unfailedbrook\"/></item></list></cities>";
    QTest::newRow("failed, trimmed") << QByteArray("\r\n  request failed \n") << false << "request failed";
    QTest::newRow("Failed is not failed") << QByteArray("<a>Failed</a>") << true << "";
    QTest::newRow("xml declaration only") << QByteArray("<?xml version=\"1.0\"?>\n") << false << "Bad format";
    QTest::newRow("comment only") << QByteArray("<!-- nothing -->") << false << "Bad format";
    QTest::newRow("blanks only") << QByteArray("   \n") << false << "Bad format";
    QTest::newRow("good") << QByteArray("<current/>") << true << "";
}

void AnswersTest::classification() {
    QFETCH(QByteArray, body);
    QFETCH(bool, readable);
    QFETCH(QString, message);
    // The error starts out non-empty so each row shows that classification always writes it,
    // clearing it for readable bodies.
    QString error = QStringLiteral("old");
    const auto document = weather::ClassifyAnswer(body, error);
    QCOMPARE(document.has_value(), readable);
    QCOMPARE(error, message);
}

// Rows cover real answers from the fixtures plus XML details where a tree builder could differ
// from the DOM: mixed text, comments and processing instructions inside text, blank-only text,
// references, attribute blank normalisation, repeated names, prefixes, a Latin-1 declaration,
// CDATA and internal entities.
void AnswersTest::answerTreeReadsAsTheDom_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("daily forecast") << fixture("forecast_koblenz_3.xml");
    QTest::newRow("3-hour forecast") << fixture("forecast5_grouping.xml");
    QTest::newRow("current weather") << fixture("weather_koblenz.xml");
    QTest::newRow("place search") << fixture("find_several.xml");
    QTest::newRow("text around a child") << QByteArray("<a>x<b>y</b>z</a>");
    QTest::newRow("text split by a comment") << QByteArray("<a>x<!-- c -->y<?pi z?>w</a>");
    QTest::newRow("blanks only between elements") << QByteArray("<a> \n\t<b/>\r\n</a>");
    QTest::newRow("blanks around text kept") << QByteArray("<a> x </a>");
    QTest::newRow("references") << QByteArray("<a t=\"&lt;&amp;&#x20AC;\">&gt;&#65;&quot;</a>");
    QTest::newRow("attribute blanks normalised") << QByteArray("<a t=\"x\ty\nz\"/>");
    QTest::newRow("same name twice, first wins") << QByteArray("<a><b v=\"1\"/><c/><b v=\"2\"/></a>");
    QTest::newRow("prefixed names") << QByteArray("<p:a xmlns:p=\"urn:x\" p:v=\"1\"><p:b/></p:a>");
    QTest::newRow("undeclared prefix") << QByteArray("<p:a p:v=\"1\"/>");
    QTest::newRow("Latin-1 declared")
        << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a n=\"K\xf6ln\"/>");
    QTest::newRow("CDATA, left to the DOM") << QByteArray("<a>x<![CDATA[<y>]]></a>");
    QTest::newRow("blank CDATA, left to the DOM") << QByteArray("<a><![CDATA[ ]]></a>");
    QTest::newRow("internal entity, left to the DOM")
        << QByteArray("<!DOCTYPE a [<!ENTITY e \"v\">]><a t=\"&e;\">&e;</a>");
    QTest::newRow("non-breaking blank only, left to the DOM") << QByteArray("<a>\xc2\xa0</a>");
}

// The DOM must accept the body first, so a failure is blamed on the reader and not on the input.
// The reader must then return a tree, clear the error, and read element by element as the DOM
// does.
void AnswersTest::answerTreeReadsAsTheDom() {
    QFETCH(QByteArray, body);
    QDomDocument dom;
    QVERIFY(dom.setContent(body));
    QString error = QStringLiteral("old");
    const std::optional<weather::AnswerTree> tree = weather::ReadAnswer(body, error);
    QVERIFY(tree.has_value());
    QCOMPARE(error, QString());
    const QString difference = differenceFromDom(tree->documentElement(), dom.documentElement(), QString());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void AnswersTest::placeSearchReadsEveryItemWithACity() {
    // Broken XML and a blank before "{" both end in the parser's message.
    for (const QByteArray& broken :
         {QByteArray("<cities><list></cities>"), QByteArray(" {\"message\":\"x\"}")}) {
        QString error;
        QVERIFY(!weather::ClassifyAnswer(broken, error));
        QVERIFY2(error.startsWith(QLatin1String("XML-Fehler")), qPrintable(error));
    }

    // find_several.xml yields three cities. The second item's child is named other than item and
    // is still read, and its missing sunrise stays invalid. The third city has ID -7, and its
    // absent longitude reads as 0.
    TRequestRecord r = request();
    TCities cities;
    QVERIFY(weather::ReadLocationsAnswer(fixture("find_several.xml"), r, cities));
    QCOMPARE(r.ErrorMessage, QString());
    QCOMPARE(cities.size(), 3);
    QCOMPARE(cities[0].ID, 2925533);
    QCOMPARE(cities[0].Name, QStringLiteral("Frankfurt am Main"));
    QCOMPARE(cities[0].Country, QStringLiteral("DE"));
    QCOMPARE(cities[0].Lon, 8.68);
    QCOMPARE(cities[0].Lat, 50.12);
    QCOMPARE(cities[0].Sunrise, local(2016, 6, 8, 5, 14, 3));
    QCOMPARE(cities[1].Name, QStringLiteral("Frankfurt (Oder)")); // child named other than item
    QVERIFY(!cities[1].Sunrise.isValid());
    QCOMPARE(cities[2].ID, -7);
    QCOMPARE(cities[2].Lon, 0.0);
}

// An answer without a list element returns true and leaves the earlier places as they were.
void AnswersTest::placeSearchWithoutListKeepsThePlaces() {
    TRequestRecord r = request();
    TCities cities{TCity{1, QStringLiteral("Vorher"), 0, 0, QStringLiteral("DE"), {}, {}}};
    QVERIFY(weather::ReadLocationsAnswer(fixture("find_nolist.xml"), r, cities));
    QCOMPARE(cities.size(), 1);
    QCOMPARE(cities[0].Name, QStringLiteral("Vorher"));
}

// By contrast with the previous case, a present but empty list clears the places.
void AnswersTest::placeSearchWithEmptyListEmptiesThePlaces() {
    TRequestRecord r = request();
    TCities cities{TCity{1, QStringLiteral("Vorher"), 0, 0, QStringLiteral("DE"), {}, {}}};
    QVERIFY(weather::ReadLocationsAnswer(fixture("find_emptylist.xml"), r, cities));
    QVERIFY(cities.isEmpty());
}

// The bad ID raises only after the first city has been appended, and the reader does not remove
// what it already added.
void AnswersTest::placeSearchConversionErrorKeepsPlacesReadSoFar() {
    TRequestRecord r = request();
    TCities cities;
    QVERIFY_THROWS_EXCEPTION(ConversionError,
                             weather::ReadLocationsAnswer(fixture("find_badid.xml"), r, cities));
    QCOMPARE(cities.size(), 1);
    QCOMPARE(cities[0].Name, QStringLiteral("Koblenz"));
}

// With metric units the temperature is in °C and the wind in m/s. The weather code is empty even
// though the weather value is read.
void AnswersTest::currentWeatherReadsEveryField() {
    TRequestRecord r = request();
    TWeatherRecord w;
    QVERIFY(weather::ReadWeatherAnswer(fixture("weather_koblenz.xml"), r, w));
    QCOMPARE(w.City.ID, 2886242);
    QCOMPARE(w.City.Name, QStringLiteral("Koblenz"));
    QCOMPARE(w.City.Country, QStringLiteral("DE"));
    QCOMPARE(w.City.Lon, 7.58);
    QCOMPARE(w.City.Sunset, local(2016, 6, 8, 21, 42, 10));
    QCOMPARE(w.Temp.Value.Value, 18.64);
    QCOMPARE(w.Temp.Value.Min, 17.22);
    QCOMPARE(w.Temp.Value.Max, 20.5);
    QCOMPARE(w.Temp.Value.Units, QStringLiteral("°C"));
    QCOMPARE(w.Humidity.Value, 72.0);
    QCOMPARE(w.Humidity.Units, QStringLiteral("%"));
    QCOMPARE(w.Pressure.Value, 1016.3);
    QCOMPARE(w.Pressure.Units, QStringLiteral("hPa"));
    QCOMPARE(w.Wind.Speed.Value, 2.57);
    QCOMPARE(w.Wind.Speed.Name, QStringLiteral("Light breeze"));
    QCOMPARE(w.Wind.Speed.Units, QStringLiteral("m/s"));
    QCOMPARE(w.Wind.Direction.Value, 250.0);
    QCOMPARE(w.Wind.Direction.Code, QStringLiteral("WSW"));
    QCOMPARE(w.Wind.Direction.Name, QStringLiteral("West-southwest"));
    QCOMPARE(w.Clouds.Value, 40.0);
    QCOMPARE(w.Clouds.Name, QStringLiteral("Mäßig bewölkt"));
    QCOMPARE(w.Clouds.Units, QStringLiteral("%"));
    QCOMPARE(w.Precipitation.Value, 0.31);
    QCOMPARE(w.Precipitation.Name, QStringLiteral("rain"));
    // "1h" is the period the amount covers, not its unit.
    QCOMPARE(w.Precipitation.Units, QStringLiteral("mm"));
    QCOMPARE(w.Weather.Value, 500.0);
    QCOMPARE(w.Weather.Name, QStringLiteral("leichter Regen"));
    QCOMPARE(w.Weather.Icon, QStringLiteral("10d.png"));
    QCOMPARE(w.Weather.Code, QString());
    QCOMPARE(w.TimeStamp, local(2016, 6, 8, 12, 20, 0));
    QCOMPARE(w.Visibility.Value, 0.0);
}

// Values set before the call are gone, so the record is reset before reading. Absent numbers read
// as 0 and absent units as empty. Humidity and clouds still get "%", and precipitation still gets
// "mm", because those elements are present.
void AnswersTest::currentWeatherAbsentElementsAndAttributes() {
    TRequestRecord r = request();
    TWeatherRecord w;
    w.City.Name = QStringLiteral("from before");
    w.Pressure.Value = 999;
    QVERIFY(weather::ReadWeatherAnswer(fixture("weather_sparse.xml"), r, w));
    QCOMPARE(w.City.Name, QString()); // the record is reset before reading
    QCOMPARE(w.Pressure.Value, 0.0);
    QCOMPARE(w.Pressure.Units, QString());
    QCOMPARE(w.Temp.Value.Value, -3.5);
    QCOMPARE(w.Humidity.Units, QStringLiteral("%"));
    QCOMPARE(w.Clouds.Units, QStringLiteral("%"));
    QCOMPARE(w.Precipitation.Value, 0.0);
    QCOMPARE(w.Precipitation.Name, QStringLiteral("snow"));
    QCOMPARE(w.Precipitation.Units, QStringLiteral("mm"));
    QCOMPARE(w.Weather.Icon, QString()); // no icon code names no icon
    QVERIFY(!w.TimeStamp.isValid());
    QCOMPARE(w.Wind.Speed.Units, QString());
}

// Units are matched without regard to case ("Metric" reads as metric). Imperial gives F and ft/s.
// The current weather reader and the forecast reader must agree on these units.
void AnswersTest::currentWeatherUnitsFollowTheRequest_data() {
    QTest::addColumn<QString>("units");
    QTest::addColumn<QString>("temperature");
    QTest::addColumn<QString>("wind");
    QTest::newRow("metric") << "metric"
                            << "°C"
                            << "m/s";
    QTest::newRow("Metric") << "Metric"
                            << "°C"
                            << "m/s";
    QTest::newRow("imperial") << "imperial"
                              << "F"
                              << "ft/s";
}

void AnswersTest::currentWeatherUnitsFollowTheRequest() {
    QFETCH(QString, units);
    QFETCH(QString, temperature);
    QFETCH(QString, wind);
    TRequestRecord r = request(units);
    TWeatherRecord w;
    QVERIFY(weather::ReadWeatherAnswer(fixture("weather_koblenz.xml"), r, w));
    QCOMPARE(w.Temp.Value.Units, temperature);
    QCOMPARE(w.Wind.Speed.Units, wind);
    TWeatherData days;
    QVERIFY(weather::ReadForecastAnswer(fixture("forecast_koblenz_3.xml"), r, days));
    QCOMPARE(days[0].Temp.Value.Units, temperature);
    QCOMPARE(days[0].Wind.Speed.Units, wind);
}

// The temperature field is reset to 0 and the city has been read before the bad temperature
// raises, so the record is left partly filled.
void AnswersTest::currentWeatherConversionErrorRaises() {
    TRequestRecord r = request();
    TWeatherRecord w;
    w.Temp.Value.Value = 12;
    QVERIFY_THROWS_EXCEPTION(ConversionError,
                             weather::ReadWeatherAnswer(fixture("weather_badtemp.xml"), r, w));
    QCOMPARE(w.City.Name, QStringLiteral("Kaputtzahl")); // partly refilled
    QCOMPARE(w.Temp.Value.Value, 0.0);
}

// Each child of the forecast element becomes one day, and the city data is repeated in each day.
// Day 2 has an empty precipitation element, which reads as 0 with "mm". Day 3 has no such element,
// so its units stay empty. The icon keeps the case of its code, as in "03D.png".
void AnswersTest::forecastReadsEveryChildAsADay() {
    TRequestRecord r = request();
    TWeatherData days;
    QVERIFY(weather::ReadForecastAnswer(fixture("forecast_koblenz_3.xml"), r, days));
    QCOMPARE(days.size(), 3);
    const TWeatherRecord& first = days[0];
    QCOMPARE(first.City.Name, QStringLiteral("Koblenz"));
    QCOMPARE(first.City.Country, QStringLiteral("DE"));
    QCOMPARE(first.City.ID, 0);
    QCOMPARE(first.City.Lon, 7.5833);
    QCOMPARE(first.City.Lat, 50.35);
    QCOMPARE(first.City.Sunrise, local(2016, 6, 8, 5, 19, 48));
    QCOMPARE(first.TimeStamp, local(2016, 6, 8, 2, 0, 0));
    QCOMPARE(first.Weather.Value, 500.0);
    QCOMPARE(first.Weather.Name, QStringLiteral("leichter Regen"));
    QCOMPARE(first.Weather.Icon, QStringLiteral("10d.png"));
    QCOMPARE(first.Precipitation.Value, 1.25);
    QCOMPARE(first.Precipitation.Name, QStringLiteral("rain"));
    QCOMPARE(first.Precipitation.Units, QStringLiteral("mm"));
    QCOMPARE(first.Wind.Direction.Value, 250.0);
    QCOMPARE(first.Wind.Direction.Code, QStringLiteral("WSW"));
    QCOMPARE(first.Wind.Speed.Value, 3.1);
    QCOMPARE(first.Wind.Speed.Name, QStringLiteral("Gentle Breeze"));
    QCOMPARE(first.Temp.Value.Value, 19.5);
    QCOMPARE(first.Temp.Value.Min, 12.25);
    QCOMPARE(first.Temp.Value.Max, 21.75);
    QCOMPARE(first.Temp.Night, 12.25);
    QCOMPARE(first.Temp.Eve, 18.5);
    QCOMPARE(first.Temp.Morn, 14.0);
    QCOMPARE(first.Pressure.Value, 1015.2);
    QCOMPARE(first.Pressure.Units, QStringLiteral("hPa"));
    QCOMPARE(first.Humidity.Value, 71.0);
    QCOMPARE(first.Clouds.Value, 44.0);
    QCOMPARE(first.Clouds.Name, QStringLiteral("scattered clouds"));
    QCOMPARE(first.Clouds.Units, QStringLiteral("%"));

    QCOMPARE(days[1].Precipitation.Value, 0.0); // empty element
    QCOMPARE(days[1].Precipitation.Units, QStringLiteral("mm"));
    QCOMPARE(days[1].Humidity.Units, QStringLiteral("%"));
    QCOMPARE(days[1].Clouds.Units, QStringLiteral("%"));
    QCOMPARE(days[2].Weather.Icon, QStringLiteral("03D.png"));
    QCOMPARE(days[2].Precipitation.Units, QString()); // no element, nothing written
}

// Two days set in advance are cleared when the answer has no forecast element.
void AnswersTest::forecastWithoutForecastElementHasNoDays() {
    TRequestRecord r = request();
    TWeatherData days(2);
    QVERIFY(weather::ReadForecastAnswer(fixture("forecast_noforecast.xml"), r, days));
    QVERIFY(days.isEmpty());
}

// A bad value in the second day raises after the first day has been appended, and that day is
// kept.
void AnswersTest::forecastConversionErrorKeepsDaysReadSoFar() {
    TRequestRecord r = request();
    TWeatherData days;
    QVERIFY_THROWS_EXCEPTION(ConversionError,
                             weather::ReadForecastAnswer(fixture("forecast_badday.xml"), r, days));
    QCOMPARE(days.size(), 1);
}

// Each failing answer returns false and leaves its output untouched, changing only ErrorMessage.
// The last failure's message ("No data received" for the empty body) replaces the earlier "city
// not found".
void AnswersTest::failedAnswerLeavesRecordsAlone() {
    TRequestRecord r = request();
    TCities cities{TCity{}};
    TWeatherRecord w;
    w.Temp.Value.Value = 5;
    TWeatherData days(4);
    QVERIFY(
        !weather::ReadLocationsAnswer(QByteArray(R"({"cod":"404","message":"city not found"})"), r, cities));
    QCOMPARE(r.ErrorMessage, QStringLiteral("city not found"));
    QVERIFY(!weather::ReadWeatherAnswer(QByteArray("<current>"), r, w));
    QVERIFY(!weather::ReadForecastAnswer(QByteArray(), r, days));
    QCOMPARE(r.ErrorMessage, QStringLiteral("No data received"));
    QCOMPARE(cities.size(), 1);
    QCOMPARE(w.Temp.Value.Value, 5.0);
    QCOMPARE(days.size(), 4);
}

QTEST_GUILESS_MAIN(AnswersTest)
#include "tst_answers.moc"
