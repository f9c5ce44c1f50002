// The stand-in's canned answers: place texts, date filling, day cutting and the promises the
// client's tests rely on (well-formed XML, converted imperial values, the special places).
#include "tools/standin/CannedAnswers.h"

#include <QDirIterator>
#include <QXmlStreamReader>
#include <QtTest>

#include <cmath>

using standin::CannedAnswers;
using standin::Units;

namespace {

// The attributes of every element with that name, in document order.
QList<QXmlStreamAttributes> elements(const QByteArray& xml, QStringView name) {
    QList<QXmlStreamAttributes> found;
    QXmlStreamReader reader(xml);
    // atEnd also turns true after a parse error, so the loop ends on malformed XML too.
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == name) {
            found << reader.attributes();
        }
    }
    return found;
}

double number(const QXmlStreamAttributes& attributes, const char* name) {
    bool ok = false;
    const double value = attributes.value(QLatin1String(name)).toDouble(&ok);
    // A missing attribute or a text that is no number gives NaN, which compareConverted expects on
    // both sides.
    return ok ? value : std::nan("");
}

QByteArray served(const std::optional<QByteArray>& answer) {
    // Fills placeholders with the real current date and time, as the served answer would have
    // them; a missing answer becomes an empty document.
    return standin::fillDates(answer.value_or(QByteArray()), QDate::currentDate(),
                              QDateTime::currentDateTimeUtc());
}

// Places with current weather and forecast, by a text that finds them.
const QStringList weatherPlaces{
    "Koblenz, DE",    "Frankfurt am Main, DE", "Frankfurt (Oder), DE", "Köln, DE",       "München, DE",
    "Düsseldorf, DE", "Bad Ems, DE",           "Kurzdorf, DE",         "Nieselheim, DE", "Kaputtzahl, DE"};

} // namespace

class StandInDataTest : public QObject {
    Q_OBJECT

private slots:
    void placeKeyFolds_data();
    void placeKeyFolds();
    void fillDatesCountsFromToday_data();
    void fillDatesCountsFromToday();
    void keepDaysCutsTheForecast();
    void everyCannedAnswerIsWellFormedAndOnlyOneSaysFailed();
    void imperialAnswersAreConverted_data();
    void imperialAnswersAreConverted();
    void forecastStartsToday();
    void koblenzWindNamesCoverTheTranslatedOnes();
    void specialPlaces_data();
    void specialPlaces();

private:
    // One set of canned answers serves every test function through its find, weather and forecast
    // calls.
    CannedAnswers m_canned;
};

void StandInDataTest::placeKeyFolds_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    // Folding lowercases, spells umlauts and ß as two letters, and collapses blanks: "  Bad   Ems
    // ,DE " becomes "bad ems, de".
    QTest::newRow("umlaut") << QStringLiteral("Köln, DE") << "koeln, de";
    QTest::newRow("transliterated") << "Koeln"
                                    << "koeln";
    QTest::newRow("capital umlaut") << QStringLiteral("ÖSTERREICH") << "oesterreich";
    QTest::newRow("sharp s") << QStringLiteral("Großröhrsdorf") << "grossroehrsdorf";
    QTest::newRow("blanks") << "  Bad   Ems ,DE "
                            << "bad ems, de";
    // U+0308 is a combining diaeresis, so the decomposed form must fold like the composed ü.
    QTest::newRow("decomposed umlaut") << QStringLiteral("Mu\u0308nchen") << "muenchen";
}

void StandInDataTest::placeKeyFolds() {
    QFETCH(QString, text);
    QFETCH(QString, key);
    QCOMPARE(standin::placeKey(text), key);
}

void StandInDataTest::fillDatesCountsFromToday_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("filled");
    // {{day+N}} becomes today plus N days as an ISO date: 8 June plus 23 days is 1 July.
    QTest::newRow("today") << QByteArray("<time day=\"{{day+0}}\">")
                           << QByteArray("<time day=\"2016-06-08\">");
    QTest::newRow("across a month") << QByteArray("{{day+23}}T03:19:48") << QByteArray("2016-07-01T03:19:48");
    // With now at 00:11:42, {{now-10}} gives 00:01:00 with the seconds dropped, and {{now-20}}
    // crosses midnight to 23:51:00 of the day before.
    QTest::newRow("minutes ago, whole minutes")
        << QByteArray("{{now-10}}") << QByteArray("2016-06-08T00:01:00");
    QTest::newRow("minutes ago, day before") << QByteArray("{{now-20}}") << QByteArray("2016-06-07T23:51:00");
    QTest::newRow("several and umlauts")
        << QByteArray("Mäßig {{day+1}} {{day+2}}") << QByteArray("Mäßig 2016-06-09 2016-06-10");
    // Only the exact day and now forms are replaced; other braces stay as they are.
    QTest::newRow("no placeholder") << QByteArray("{{other}} {day+1}") << QByteArray("{{other}} {day+1}");
}

void StandInDataTest::fillDatesCountsFromToday() {
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, filled);
    const QDateTime now(QDate(2016, 6, 8), QTime(0, 11, 42), Qt::UTC);
    QCOMPARE(standin::fillDates(answer, QDate(2016, 6, 8), now), filled);
}

void StandInDataTest::keepDaysCutsTheForecast() {
    const QByteArray forecast = m_canned.forecast(QStringLiteral("Koblenz"), Units::Metric).value();
    // The Koblenz forecast holds 16 days, so cutting to 16 or more returns it unchanged.
    QCOMPARE(elements(forecast, u"time").size(), 16);
    QCOMPARE(standin::keepDays(forecast, 16), forecast);
    QCOMPARE(standin::keepDays(forecast, 99), forecast);

    const QByteArray three = standin::keepDays(forecast, 3);
    const QList<QXmlStreamAttributes> days = elements(three, u"time");
    QCOMPARE(days.size(), 3);
    // Days count from {{day+0}}, so the third kept day is {{day+2}}; it is still a placeholder
    // because keepDays works on the unfilled answer.
    QCOMPARE(days.last().value(QLatin1String("day")), QStringLiteral("{{day+2}}"));
    QVERIFY(three.endsWith("</forecast>\n</weatherdata>\n"));

    const QByteArray none = standin::keepDays(forecast, 0);
    // Cutting to zero keeps an empty forecast element and the rest of the document.
    QVERIFY(none.contains("<forecast></forecast>"));
    QVERIFY(elements(none, u"time").isEmpty());
    QVERIFY(none.contains("<sun rise=")); // the place's own sun stays
}

void StandInDataTest::everyCannedAnswerIsWellFormedAndOnlyOneSaysFailed() {
    int files = 0;
    // Walks every XML file under the :/standin resource folder, subfolders included.
    QDirIterator it(QStringLiteral(":/standin"), {QStringLiteral("*.xml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Each file is filled as it would be served, so leftover placeholders and parse errors
        // show as the client would meet them.
        const QByteArray answer = served(file.readAll());
        ++files;
        QXmlStreamReader reader(answer);
        while (!reader.atEnd()) {
            reader.readNext();
        }
        // hasError after reading to the end reports any well-formedness error, with the file's
        // path.
        QVERIFY2(!reader.hasError(), qPrintable(path + QStringLiteral(": ") + reader.errorString()));
        QVERIFY2(!answer.contains("{{"), qPrintable(path));
        QVERIFY2(answer.startsWith("<?xml"), qPrintable(path));
        // The word "failed" must appear in the failedtown find answer and in no other file.
        QCOMPARE(answer.contains("failed"), path.endsWith(QLatin1String("/failedtown/find.xml")));
    }
    // A lower bound, so resources that did not load or lost files fail the test instead of passing
    // with nothing checked.
    QVERIFY(files > 40);
}

void StandInDataTest::imperialAnswersAreConverted_data() {
    QTest::addColumn<QString>("place");
    for (const QString& place : weatherPlaces) {
        // One row per place, named after its search text.
        QTest::newRow(qPrintable(place)) << place;
    }
}

void StandInDataTest::imperialAnswersAreConverted() {
    QFETCH(QString, place);
    // The conversions the imperial answers must match: 20 °C is 68 °F, and 10 m/s is 22.3694 mph.
    const auto fahrenheit = [](double celsius) { return celsius * 9 / 5 + 32; };
    const auto mph = [](double mps) { return mps * 2.23694; };
    const auto compareConverted = [](double metric, double imperial, auto convert, const char* what) {
        if (std::isnan(metric)) {
            QVERIFY2(std::isnan(imperial), what); // a text that is no number stays one
        } else {
            // A tolerance of 0.011 lets the imperial values be rounded to two decimals.
            QVERIFY2(std::abs(convert(metric) - imperial) < 0.011, what);
        }
    };

    const QByteArray metricNow = m_canned.weather(place, Units::Metric).value();
    const QByteArray imperialNow = m_canned.weather(place, Units::Imperial).value();
    // value(0) gives empty attributes when there is no temperature element, and their numbers read
    // NaN.
    const auto temperature = [](const QByteArray& xml) { return elements(xml, u"temperature").value(0); };
    // The current temperature carries value, min and max, each converted on its own.
    for (const auto name : {"value", "min", "max"}) {
        compareConverted(number(temperature(metricNow), name), number(temperature(imperialNow), name),
                         fahrenheit, "temperature");
    }
    QCOMPARE(temperature(imperialNow).value(QLatin1String("unit")), QStringLiteral("fahrenheit"));
    compareConverted(number(elements(metricNow, u"speed").value(0), "value"),
                     number(elements(imperialNow, u"speed").value(0), "value"), mph, "wind speed");
    QCOMPARE(elements(imperialNow, u"speed").value(0).value(QLatin1String("unit")), QStringLiteral("mph"));

    const QByteArray metricDays = m_canned.forecast(place, Units::Metric).value();
    const QByteArray imperialDays = m_canned.forecast(place, Units::Imperial).value();
    const QList<QXmlStreamAttributes> metricTemps = elements(metricDays, u"temperature");
    const QList<QXmlStreamAttributes> imperialTemps = elements(imperialDays, u"temperature");
    // Both forecasts need the same number of temperature elements, one per day, before they are
    // compared pairwise.
    QCOMPARE(imperialTemps.size(), metricTemps.size());
    for (qsizetype day = 0; day < metricTemps.size(); ++day) {
        for (const auto name : {"day", "min", "max", "night", "eve", "morn"}) {
            compareConverted(number(metricTemps[day], name), number(imperialTemps[day], name), fahrenheit,
                             "forecast temperature");
        }
        // The imperial forecast keeps the attribute name mps for its wind speed; only the value is
        // converted.
        compareConverted(number(elements(metricDays, u"windSpeed")[day], "mps"),
                         number(elements(imperialDays, u"windSpeed")[day], "mps"), mph, "forecast wind");
    }
}

void StandInDataTest::forecastStartsToday() {
    // Uses the real date, because served() fills the answers with the current date.
    const QDate today = QDate::currentDate();
    for (const QString& place : weatherPlaces) {
        const QList<QXmlStreamAttributes> days =
            elements(served(m_canned.forecast(place, Units::Metric)), u"time");
        QVERIFY(!days.isEmpty());
        for (qsizetype i = 0; i < days.size(); ++i) {
            // Day i of the served forecast must be today plus i days.
            QCOMPARE(QDate::fromString(days[i].value(QLatin1String("day")).toString(), Qt::ISODate),
                     today.addDays(i));
        }
        const QDateTime lastUpdate =
            QDateTime::fromString(elements(served(m_canned.weather(place, Units::Metric)), u"lastupdate")
                                      .value(0)
                                      .value(QLatin1String("value"))
                                      .toString(),
                                  Qt::ISODate);
        QVERIFY(lastUpdate.isValid());
        // Yesterday is accepted as the date of the last update, since a time some minutes back can
        // fall before midnight.
        QVERIFY(lastUpdate.date() >= QDate::currentDate().addDays(-1));
    }
}

void StandInDataTest::koblenzWindNamesCoverTheTranslatedOnes() {
    const QString koblenz = QStringLiteral("Koblenz, DE");
    // Collects the wind names of the current weather and of every forecast day; each listed name
    // must occur, with its capitals exactly as given.
    QSet<QString> names;
    names << elements(m_canned.weather(koblenz, Units::Metric).value(), u"speed")
                 .value(0)
                 .value(QLatin1String("name"))
                 .toString();
    for (const auto& day : elements(m_canned.forecast(koblenz, Units::Metric).value(), u"windSpeed")) {
        names << day.value(QLatin1String("name")).toString();
    }
    for (const char* name :
         {"Gentle Breeze", "Light breeze", "Moderate breeze", "Calm", "Strong breeze", "Fresh Breeze"}) {
        QVERIFY2(names.contains(QLatin1String(name)), name);
    }
}

void StandInDataTest::specialPlaces_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("contains");
    QTest::addColumn<QByteArray>("lacks");
    // Answers are fetched while the rows are built; std::optional::value throws if a place has no
    // answer.
    const auto find = [this](const char* place) { return m_canned.find(QLatin1String(place)).value(); };
    const auto weather = [this](const char* place) {
        return m_canned.weather(QLatin1String(place), Units::Metric).value();
    };
    // Each row gives a text the answer must hold and one it must lack: Leerliste's list is the
    // empty element <list/>, with no <item>.
    QTest::newRow("Ohneliste: no list") << find("Ohneliste") << QByteArray("<cities>") << QByteArray("<list");
    QTest::newRow("Leerliste: empty list")
        << find("Leerliste") << QByteArray("<list/>") << QByteArray("<item");
    // Failedtown carries "failed" only inside a place name, and its list is not empty.
    QTest::newRow("Failedtown: failed in a name")
        << find("Failedtown") << QByteArray("name=\"Unterfailedbrook\"") << QByteArray("<list/>");
    // Nieselheim's precipitation has a mode but no unit attribute.
    QTest::newRow("Nieselheim: mode only")
        << weather("Nieselheim") << QByteArray("<precipitation mode=\"rain\"/>") << QByteArray("unit=\"1h\"");
    // Kaputtzahl's temperature value is a word, not a number, and the answer does not say failed.
    QTest::newRow("Kaputtzahl: no number")
        << weather("Kaputtzahl") << QByteArray("<temperature value=\"warm\"") << QByteArray("failed");
    QTest::newRow("Koblenz: dry") << weather("Koblenz") << QByteArray("<precipitation mode=\"no\"/>")
                                  << QByteArray("warm");
}

void StandInDataTest::specialPlaces() {
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, contains);
    QFETCH(QByteArray, lacks);
    QVERIFY(answer.contains(contains));
    QVERIFY(!answer.contains(lacks));
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(StandInDataTest)
#include "tst_standin_data.moc"
