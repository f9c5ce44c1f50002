// One poll pass over the saved places against the local stand-in: which places are asked,
// what is archived, where a failure ends the pass, where the places list is left.
#include "archive/Clock.h"
#include "archive/PollPass.h"
#include "tests/support/OpenArchive.h"
#include "tools/standin/StandIn.h"
#include "weather/ServiceAction.h"
#include "weather/ServiceSettings.h"
#include "weather/WeatherErrors.h"
#include "weather/WeatherForecast.h"

#include <QLocale>
#include <QTest>

#include <memory>

using namespace archive;
using standin::Failure;
using standin::StandIn;

// Registering Failure lets it serve as a QTest data column in failedSearchEndsThePass.
Q_DECLARE_METATYPE(standin::Failure)

namespace {

// The quarter second of this fixed time is dropped from the stored time, which reads "07:00:00".
const ManualClock kClock(QDateTime(QDate(2024, 5, 1), QTime(7, 0, 0, 250)));

// The places the requests asked about, in order, without repeats.
QStringList askedPlaces(const QStringList& requestLines) {
    // Only the "q" value of each request is kept, first occurrence first. For example, requests
    // for "Coblenz", "Koblenz, DE" and "Koblenz, DE" give ["Coblenz", "Koblenz, DE"].
    QStringList places;
    for (const QString& line : requestLines) {
        const QString place = StandIn::queryValue(line, QStringLiteral("q"));
        if (!places.contains(place)) {
            places << place;
        }
    }
    return places;
}

QStringList column(const QList<QStringList>& rows, const QString& field) {
    QStringList values;
    // Stored rows follow readingColumns(), so the field's position there picks its value out of
    // every row.
    const qsizetype index = readingColumns().indexOf(field);
    for (const QStringList& row : rows) {
        values << row.at(index);
    }
    return values;
}

} // namespace

class TestPollPass : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void pollsTheMarkedPlacesInOrder();
    void failedSearchEndsThePass_data();
    void failedSearchEndsThePass();
    void placeWithoutItsOwnWeatherIsSkipped_data();
    void placeWithoutItsOwnWeatherIsSkipped();
    void conversionErrorEndsThePassAndPropagates();
    void refusedRowsDoNotEndThePass();
    void requestsOfAPassAreEvenlySpaced();
    void rateLimitEndsThePass();
    void cancelledWaitEndsThePass();

private:
    StandIn m_standIn;
    std::unique_ptr<standin::ServiceEnvironment> m_environment;
};

void TestPollPass::initTestCase() {
    QVERIFY(m_standIn.start());
    m_environment = std::make_unique<standin::ServiceEnvironment>(m_standIn);
}

void TestPollPass::init() {
    // The expected stored texts use German formatting, such as "18,4 °C", so the default locale is
    // set before every test.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    m_standIn.setFailure(Failure::None);
    m_standIn.clearRequestLines();
}

// A clock that moves only when the pacer waits, or when told to; it records each wait.
struct PacingClock {
    // now and each wait are in the pacer's unit. A rate of 50 per minute giving waits of 1200
    // shows this is milliseconds.
    qint64 now = 0;
    QList<qint64> waits;
    bool cancelWaits = false;

    // The pacer reads now through the lambda and waits through the second one, which records the
    // delay, advances now by it and returns !cancelWaits. A false return is a cancelled wait. Both
    // lambdas capture this, so the clock must outlive the pacer.
    weather::RequestPacer pacer(int perMinute) {
        return weather::RequestPacer(
            perMinute, [this] { return now; },
            [this](qint64 delay) {
                waits << delay;
                now += delay;
                return !cancelWaits;
            });
    }
};

void TestPollPass::cleanupTestCase() {
    m_environment.reset();
}

// Only places marked true are polled; the null and false marks are skipped. They are taken in the
// Orte table's order, Coblenz before Koeln, not in the order they were added.
void TestPollPass::pollsTheMarkedPlacesInOrder() {
    OpenArchive archive;
    archive.addPlaces({{QStringLiteral("Koeln"), true},
                       {QStringLiteral("Bad Ems"), QVariant()},
                       {QStringLiteral("Coblenz"), true},
                       {QStringLiteral("Düsseldorf"), false},
                       {QStringLiteral("München"), true}});
    // Whatever the user last chose must not leak into the archive.
    TWeatherForecast forecast;
    // The user's own key, units and language are set here, and the pass must replace all three
    // with the built-in key, metric units and German.
    forecast.SetAPIKey(QStringLiteral("0123456789abcdef0123456789abcdef"));
    forecast.SetUnits(TUnits::Imperial);
    forecast.SetLanguage(TLanguage::English);
    QStringList shown;
    // onPlace records the key at call time. Seeing the built-in key proves the forecast is
    // switched before the first place is reported.
    const auto onPlace = [&](const QString& place) { shown << place + QLatin1Char(':') + forecast.APIKey(); };

    const PollPassResult result = PollPlaces(forecast, archive.orte(), archive.wetterHist(), kClock, onPlace);

    QCOMPARE(result.archived, 3);
    QVERIFY(result.complete);
    const QString key = weather::BuiltInApiKey();
    QCOMPARE(shown, QStringList({"Coblenz:" + key, "Koeln:" + key, "München:" + key}));
    const QList<QStringList> rows = archive.storedReadings();
    QCOMPARE(column(rows, QStringLiteral("Ort")), QStringList({"Koblenz, DE", "Köln, DE", "München, DE"}));
    QCOMPARE(rows.at(0), QStringList({"2024-05-01", "07:00:00", "Koblenz, DE", "Mäßig bewölkt", "18,4 °C",
                                      "1016,0 hPa", "schwache Brise", "WSW", "0,00 mm", "64 %", "40 %"}));
    const QStringList lines = m_standIn.requestLines();
    // Each place is asked first by its stored name and then by the name the service resolved, such
    // as "Coblenz" then "Koblenz, DE".
    QCOMPARE(askedPlaces(lines),
             QStringList({"Coblenz", "Koblenz, DE", "Koeln", "Köln, DE", "München", "München, DE"}));
    QCOMPARE(StandIn::queryValue(lines.last(), QStringLiteral("APPID")), key);
    QCOMPARE(StandIn::queryValue(lines.last(), QStringLiteral("lang")), QStringLiteral("de"));
    QCOMPARE(StandIn::queryValue(lines.last(), QStringLiteral("units")), QStringLiteral("metric"));
    // The pass leaves the forecast in German afterwards; it does not restore English.
    QCOMPARE(forecast.Language(), TLanguage::German);
    // Row 4 is the last of the five, München, so the cursor stays on the final row the pass
    // reached.
    QCOMPARE(archive.orte().CurrentRow(), 4);
}

void TestPollPass::failedSearchEndsThePass_data() {
    QTest::addColumn<QString>("middle");
    QTest::addColumn<Failure>("failure");

    QTest::newRow("service error") << "Koblenz" << Failure::JsonError404;
    QTest::newRow("connection dropped") << "Koblenz" << Failure::DropConnection;
    QTest::newRow("body saying failed") << "Koblenz" << Failure::FailedBody;
}

void TestPollPass::failedSearchEndsThePass() {
    QFETCH(QString, middle);
    QFETCH(Failure, failure);
    OpenArchive archive;
    archive.addPlaces({{QStringLiteral("Bad Ems"), true}, {middle, true}, {QStringLiteral("München"), true}});
    // The failure is tied only to the search request for the middle place, as sent with the
    // built-in key.
    m_standIn.setFailure(failure, "/data/2.5/find?APPID=" + weather::BuiltInApiKey() + "&q=" + middle);
    TWeatherForecast forecast;

    const PollPassResult result = PollPlaces(forecast, archive.orte(), archive.wetterHist(), kClock, {});

    // Bad Ems was archived before the failure. München is never asked, and the Orte cursor stays
    // on the failing place.
    QCOMPARE(result.archived, 1);
    QVERIFY(!result.complete);
    QCOMPARE(result.failedPlace, middle);
    QCOMPARE(column(archive.storedReadings(), QStringLiteral("Ort")), QStringList{"Bad Ems, DE"});
    QVERIFY(!askedPlaces(m_standIn.requestLines()).contains(QStringLiteral("München")));
    QCOMPARE(archive.orte().AsString(QStringLiteral("Orte")), middle);
}

void TestPollPass::placeWithoutItsOwnWeatherIsSkipped_data() {
    QTest::addColumn<QString>("middle");
    QTest::addColumn<QString>("failingPath");

    // In this row no failure is set; the place name alone yields a search without results. In the
    // other row the search succeeds and the following weather request fails.
    QTest::newRow("empty list") << "Leerliste" << QString();
    QTest::newRow("weather request fails")
        << "Koblenz"
        << "/data/2.5/weather?APPID=" + weather::BuiltInApiKey() + "&q=Koblenz";
}

void TestPollPass::placeWithoutItsOwnWeatherIsSkipped() {
    QFETCH(QString, middle);
    QFETCH(QString, failingPath);
    OpenArchive archive;
    archive.addPlaces({{QStringLiteral("Bad Ems"), true}, {middle, true}, {QStringLiteral("München"), true}});
    if (!failingPath.isEmpty()) {
        m_standIn.setFailure(Failure::JsonError404, failingPath);
    }
    TWeatherForecast forecast;

    const PollPassResult result = PollPlaces(forecast, archive.orte(), archive.wetterHist(), kClock, {});

    // Stored, the component's weather of Bad Ems would pass for that of the place.
    QCOMPARE(result.archived, 2);
    // A skipped place is listed in skipped, and the pass still counts as complete.
    QVERIFY(result.complete);
    QCOMPARE(result.skipped, QStringList{middle});
    QCOMPARE(column(archive.storedReadings(), QStringLiteral("Ort")),
             QStringList({"Bad Ems, DE", "München, DE"}));
}

// Unlike the failures above, ConversionError escapes PollPlaces instead of being reported in the
// result. Rows stored before it stay, later places are not asked, and the cursor stays on
// Kaputtzahl.
void TestPollPass::conversionErrorEndsThePassAndPropagates() {
    OpenArchive archive;
    archive.addPlaces({{QStringLiteral("Bad Ems"), true},
                       {QStringLiteral("Kaputtzahl"), true},
                       {QStringLiteral("Koblenz"), true}});
    TWeatherForecast forecast;

    QVERIFY_THROWS_EXCEPTION(ConversionError,
                             PollPlaces(forecast, archive.orte(), archive.wetterHist(), kClock, {}));

    QCOMPARE(column(archive.storedReadings(), QStringLiteral("Ort")), QStringList{"Bad Ems, DE"});
    QVERIFY(!askedPlaces(m_standIn.requestLines()).contains(QStringLiteral("Koblenz")));
    QCOMPARE(archive.orte().AsString(QStringLiteral("Orte")), QStringLiteral("Kaputtzahl"));
}

void TestPollPass::refusedRowsDoNotEndThePass() {
    OpenArchive archive;
    archive.addPlaces({{QStringLiteral("Bad Ems"), true}, {QStringLiteral("Koblenz"), true}});
    // A busy timeout of 1 keeps each refused write short. The tables are reopened after it is set.
    archive.database().SetBusyTimeout(1);
    QVERIFY(archive.database().OpenTables(archive.programFile()).isEmpty());
    RawArchive other(archive.databaseFile());
    // BEGIN IMMEDIATE on a second connection takes the SQLite write lock, so every insert of the
    // pass is refused until the ROLLBACK after the pass.
    QVERIFY(other.exec(QStringLiteral("BEGIN IMMEDIATE")));
    TWeatherForecast forecast;

    const PollPassResult result = PollPlaces(forecast, archive.orte(), archive.wetterHist(), kClock, {});

    QVERIFY(other.exec(QStringLiteral("ROLLBACK")));
    // Refused rows leave nothing stored, but the pass continues: Koblenz is still asked and the
    // result is complete.
    QCOMPARE(result.archived, 0);
    QVERIFY(result.complete);
    QVERIFY(askedPlaces(m_standIn.requestLines()).contains(QStringLiteral("Koblenz")));
    QCOMPARE(archive.storedReadings(), QList<QStringList>());
}

// The pacer's clock is separate from kClock, which only stamps the rows. Since now moves only
// inside waits, each request after the first waits the full interval: 60000 ms / 50 = 1200 ms.
void TestPollPass::requestsOfAPassAreEvenlySpaced() {
    OpenArchive archive;
    archive.addPlaces({{QStringLiteral("Koeln"), true}, {QStringLiteral("Coblenz"), true}});
    TWeatherForecast forecast;
    PacingClock clock;
    weather::RequestPacer pacer = clock.pacer(50);

    const PollPassResult result =
        PollPlaces(forecast, archive.orte(), archive.wetterHist(), kClock, {}, &pacer);

    QCOMPARE(result.archived, 2);
    const qsizetype requests = m_standIn.requestLines().size();
    QCOMPARE(requests, 12);
    // 50 a minute: every request after the first waits until 1.2 s after the one before.
    QCOMPARE(clock.waits, QList<qint64>(requests - 1, 1200));
}

void TestPollPass::rateLimitEndsThePass() {
    OpenArchive archive;
    archive.addPlaces({{QStringLiteral("Bad Ems"), true},
                       {QStringLiteral("Koblenz"), true},
                       {QStringLiteral("München"), true}});
    // Only Koblenz's weather request is rate limited; Bad Ems before it is archived normally.
    m_standIn.setFailure(Failure::RateLimited,
                         "/data/2.5/weather?APPID=" + weather::BuiltInApiKey() + "&q=Koblenz");
    TWeatherForecast forecast;

    const PollPassResult result = PollPlaces(forecast, archive.orte(), archive.wetterHist(), kClock, {});

    QCOMPARE(result.archived, 1);
    QVERIFY(!result.complete);
    // failedPlace holds the stored name "Koblenz", while the last request carried the resolved
    // "Koblenz, DE".
    QCOMPARE(result.failedPlace, QStringLiteral("Koblenz"));
    QVERIFY(forecast.GetLastError().startsWith(QLatin1String("Your account is temporary blocked")));
    // Nothing more is sent once the service has refused one.
    const QStringList lines = m_standIn.requestLines();
    QVERIFY(lines.last().contains(QLatin1String("/data/2.5/weather?")));
    QCOMPARE(StandIn::queryValue(lines.last(), QStringLiteral("q")), QStringLiteral("Koblenz, DE"));
}

void TestPollPass::cancelledWaitEndsThePass() {
    OpenArchive archive;
    archive.addPlaces({{QStringLiteral("Koeln"), true}, {QStringLiteral("Coblenz"), true}});
    TWeatherForecast forecast;
    PacingClock clock;
    // Every wait reports cancellation. The first request needs no wait, and the second one's wait
    // ends the pass.
    clock.cancelWaits = true;
    weather::RequestPacer pacer = clock.pacer(50);

    const PollPassResult result =
        PollPlaces(forecast, archive.orte(), archive.wetterHist(), kClock, {}, &pacer);

    QCOMPARE(result.archived, 0);
    QVERIFY(!result.complete);
    // Coblenz comes first in table order, so the pass ends on it with one request sent and nothing
    // archived.
    QCOMPARE(result.failedPlace, QStringLiteral("Coblenz"));
    QCOMPARE(m_standIn.requestLines().size(), 1);
    QCOMPARE(clock.waits.size(), 1);
}

QTEST_GUILESS_MAIN(TestPollPass)
#include "tst_pollpass.moc"
