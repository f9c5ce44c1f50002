// Archiving one reading: the eleven fields, their formats, conversion and cuts, the time stamp.
#include "archive/ArchiveReading.h"
#include "archive/Clock.h"
#include "tests/support/OpenArchive.h"
#include "tools/standin/StandIn.h"
#include "weather/ServiceSettings.h"
#include "weather/WeatherConditions.h"
#include "weather/WeatherForecast.h"

#include <QLocale>
#include <QTest>

using namespace archive;

// Writes the measured value, its units and the text fields of a conditions object directly, so a
// test can build a reading without any service.
struct WeatherTestAccess {
    static void set(TMeasuredValue& value, double number, const QString& units) {
        value.FValue = number;
        value.FUnits = units;
    }
    // Values with more decimals than any field keeps, so each field's precision shows.
    static void fill(TWeatherConditions& conditions, const QString& text, const QString& windText,
                     const QString& windDirection) {
        set(conditions.FTemp, 18.46, QStringLiteral("°C"));
        set(conditions.FPress, 1013.26, QStringLiteral("hPa"));
        set(conditions.FPrecs, 0.426, QStringLiteral("mm"));
        set(conditions.FHum, 81.6, QStringLiteral("%"));
        set(conditions.FClouds, 39.6, QStringLiteral("%"));
        set(conditions.FWindSpeed, 4.1, QStringLiteral("m/s"));
        // The texts are passed through unchanged, so the cut and conversion rows can reach the
        // archive with any length or characters.
        conditions.FText = text;
        conditions.FWindText = windText;
        conditions.FWindDir = windDirection;
    }
};

namespace {

// The milliseconds are never stored; the rows show only "07:00:12".
const QDateTime kMorning(QDate(2024, 5, 1), QTime(7, 0, 12, 345));

// Answers "before" at its first reading and "after" at every later one.
class JumpingClock : public Clock {
public:
    JumpingClock(QDateTime before, QDateTime after)
        : m_before(std::move(before)), m_after(std::move(after)) {}
    // The post-increment makes the first call return m_before and every later call m_after.
    // m_reads is mutable because now() is const.
    QDateTime now() const override { return m_reads++ == 0 ? m_before : m_after; }

private:
    QDateTime m_before;
    QDateTime m_after;
    mutable int m_reads = 0;
};

} // namespace

class TestArchiveReading : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void eachPressStoresTheComponentsReading_data();
    void eachPressStoresTheComponentsReading();
    void fieldsAreFormattedConvertedAndCut_data();
    void fieldsAreFormattedConvertedAndCut();
    void dateAndTimeBelongToOneMoment();
    void refusedRowIsDroppedSilently();

private:
    standin::StandIn m_standIn;
};

void TestArchiveReading::initTestCase() {
    QVERIFY(m_standIn.start());
}

void TestArchiveReading::init() {
    // The German locale makes each number use a decimal comma, as in "18,5 °C", and is set again
    // before every test.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void TestArchiveReading::eachPressStoresTheComponentsReading_data() {
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("after a search") << "Koblenz" << QStringList{"2024-05-01",     "07:00:12", "Koblenz, DE",
                                                                "Mäßig bewölkt",  "18,4 °C",  "1016,0 hPa",
                                                                "schwache Brise", "WSW",      "0,00 mm",
                                                                "64 %",           "40 %"};
    // What the window holds when the service was not reachable at start.
    QTest::newRow("without the service")
        << QString()
        << QStringList{"2024-05-01", "07:00:12", "Coblenz, Germany", "", "0,0", "0,0", "", "", "0,00",
                       "0",          "0"};
}

void TestArchiveReading::eachPressStoresTheComponentsReading() {
    QFETCH(QString, search);
    QFETCH(QStringList, expected);
    const standin::ServiceEnvironment environment(m_standIn);
    OpenArchive archive;
    TWeatherForecast forecast;
    // An empty search stands for the case with no service, where only the location text is set.
    if (search.isEmpty()) {
        forecast.SetLocation(QStringLiteral("Coblenz, Germany")); // inactive: no request
    } else {
        // Only an active forecast with an API key sends a request, and the answer fills the
        // conditions that are stored.
        forecast.SetAPIKey(weather::BuiltInApiKey());
        forecast.SetActive(true);
        forecast.SetLocation(search);
    }
    // The fixed clock gives both presses the same moment, so the two stored rows match field for
    // field.
    const ManualClock clock(kMorning);

    // Nothing stops a second press from storing the same reading again.
    QVERIFY(AppendReading(archive.wetterHist(), forecast, clock));
    QVERIFY(AppendReading(archive.wetterHist(), forecast, clock));

    QCOMPARE(archive.storedReadings(), QList<QStringList>({expected, expected}));
    QCOMPARE(archive.wetterHist().RecordCount(), 2);
}

void TestArchiveReading::fieldsAreFormattedConvertedAndCut_data() {
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("windText");
    QTest::addColumn<QString>("windDirection");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");

    const QString place = QStringLiteral("Koblenz, DE");
    const QString text = QStringLiteral("Leichter Regen");
    const QString wind = QStringLiteral("Light breeze");
    const QString direction = QStringLiteral("WSW");
    // 18.46 °C to one decimal gives "18,5 °C". Likewise 1013.26 gives "1013,3", 0.426 to two
    // decimals gives "0,43", and 81.6 and 39.6 with none give "82" and "40".
    QTest::newRow("temperature, 1 decimal") << place << text << wind << direction << "Temperatur"
                                            << "18,5 °C";
    QTest::newRow("pressure, 1 decimal") << place << text << wind << direction << "Druck"
                                         << "1013,3 hPa";
    QTest::newRow("precipitation, 2 decimals") << place << text << wind << direction << "Niederschlag"
                                               << "0,43 mm";
    QTest::newRow("humidity, no decimals") << place << text << wind << direction << "LuftFeuchtigkeit"
                                           << "82 %";
    QTest::newRow("cloud cover, no decimals") << place << text << wind << direction << "Bewoelkung"
                                              << "40 %";
    // Only "Calm" is shown being put into German here. The wind rows below show other names
    // upper-cased.
    QTest::newRow("wind name in German") << place << text << "Calm" << direction << "Wind"
                                         << "Windstille";
    QTest::newRow("other wind names upper-cased") << place << text << "Strong breezes" << direction << "Wind"
                                                  << "STRONG BREEZES";
    // The name is upper-cased and cut to its first 15 characters, "HURRICANE FORCE", which drops
    // the space and "WINDS".
    QTest::newRow("wind name cut to 15") << place << text << "Hurricane force winds" << direction << "Wind"
                                         << "HURRICANE FORCE";
    QTest::newRow("description of 81 cut to 80")
        << place << QString(81, QLatin1Char('d')) << wind << direction << "Beschreibung"
        << QString(80, QLatin1Char('d'));
    QTest::newRow("description of 80 kept") << place << QString(80, QLatin1Char('d')) << wind << direction
                                            << "Beschreibung" << QString(80, QLatin1Char('d'));
    QTest::newRow("wind direction of 16 cut to 15") << place << text << wind << "West-southwestXY"
                                                    << "Windrichtung"
                                                    << "West-southwestX";
    // "Bad Ems, " is 9 characters, so 9 + 72 = 81 are given and 9 + 71 = 80 are kept.
    QTest::newRow("place of 81 cut to 80")
        << "Bad Ems, " + QString(72, QLatin1Char('x')) << text << wind << direction << "Ort"
        << "Bad Ems, " + QString(71, QLatin1Char('x'));
    // The snowman has no Windows-1252 form and becomes "?". Ł and ź become L and z, while ü is
    // kept.
    QTest::newRow("characters outside Windows-1252")
        << place << "Schnee ☃ über Łódź" << wind << direction << "Beschreibung"
        << "Schnee ? über Lódz";
}

void TestArchiveReading::fieldsAreFormattedConvertedAndCut() {
    QFETCH(QString, location);
    QFETCH(QString, text);
    QFETCH(QString, windText);
    QFETCH(QString, windDirection);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    OpenArchive archive;
    TWeatherConditions conditions;
    WeatherTestAccess::fill(conditions, text, windText, windDirection);

    // ReadingFields builds the field values from place, conditions and moment, without any service
    // or clock, and Append stores them as one row.
    QVERIFY(archive.wetterHist().Append(ReadingFields(location, conditions, kMorning)));

    const QList<QStringList> rows = archive.storedReadings();
    QCOMPARE(rows.size(), 1);
    // readingColumns gives the column order of storedReadings, so the field name picks the cell to
    // compare.
    QCOMPARE(rows.first().at(readingColumns().indexOf(field)), expected);
}

// The clock jumps from the last millisecond of 2024 to the first moment of 2025. The row must pair
// 2024-12-31 with 23:59:59, so date and time are taken from one reading of the clock; reading it
// twice could store 2025-01-01 with 23:59:59.
void TestArchiveReading::dateAndTimeBelongToOneMoment() {
    OpenArchive archive;
    TWeatherForecast forecast;
    const JumpingClock clock(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59, 999)),
                             QDateTime(QDate(2025, 1, 1), QTime(0, 0)));

    QVERIFY(AppendReading(archive.wetterHist(), forecast, clock));

    const QStringList row = archive.storedReadings().value(0);
    QCOMPARE(row.mid(0, 2), QStringList({"2024-12-31", "23:59:59"}));
}

void TestArchiveReading::refusedRowIsDroppedSilently() {
    OpenArchive archive;
    // The busy timeout is set before the tables are opened, and a wait of 1 ms makes the locked
    // write give up at once.
    archive.database().SetBusyTimeout(1);
    QVERIFY(archive.database().OpenTables(archive.programFile()).isEmpty());
    RawArchive other(archive.databaseFile());
    // BEGIN IMMEDIATE on another connection takes the write lock and holds it until the ROLLBACK.
    QVERIFY(other.exec(QStringLiteral("BEGIN IMMEDIATE")));
    TWeatherForecast forecast;
    forecast.SetLocation(QStringLiteral("Koblenz, DE"));

    // The refused write makes AppendReading return false and throws nothing.
    QVERIFY(!AppendReading(archive.wetterHist(), forecast, ManualClock(kMorning)));

    QVERIFY(other.exec(QStringLiteral("ROLLBACK")));
    // After the ROLLBACK, neither the table nor a separate connection sees a row, so the refused
    // reading was dropped and not kept back for later.
    QCOMPARE(archive.wetterHist().RecordCount(), 0);
    QCOMPARE(other.scalar(QStringLiteral("SELECT COUNT(*) FROM WetterHist")).toInt(), 0);
}

QTEST_GUILESS_MAIN(TestArchiveReading)
#include "tst_archivereading.moc"
