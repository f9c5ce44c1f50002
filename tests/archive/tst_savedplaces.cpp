// Saving a place to the places list: duplicates, letter case, the name that is stored.
#include "archive/SavedPlaces.h"
#include "tests/support/OpenArchive.h"
#include "tools/standin/StandIn.h"
#include "weather/ServiceSettings.h"
#include "weather/WeatherForecast.h"

#include <QTest>

using namespace archive;

// SavePlaceResult must be a registered metatype to serve as a QTest data column.
Q_DECLARE_METATYPE(archive::SavePlaceResult)

class TestSavedPlaces : public QObject {
    Q_OBJECT

private slots:
    void savingTwiceKeepsOneRow();
    void duplicatesAreExactAfterStoring_data();
    void duplicatesAreExactAfterStoring();
    void storesTheNameTheServiceGave();
    void nothingToSave();
    void refusedRowIsDroppedSilently();
};

void TestSavedPlaces::savingTwiceKeepsOneRow() {
    OpenArchive archive;
    // Both places are added with IsAbfrage true, which the raw query below reads back as 1.
    archive.addPlaces({{QStringLiteral("Aachen"), true}, {QStringLiteral("Zwickau"), true}});

    QCOMPARE(SavePlace(archive.orte(), QStringLiteral("Koblenz")), SavePlaceResult::Saved);
    // After saving, the current row is the new place.
    QCOMPARE(archive.orte().AsString(QStringLiteral("Orte")), QStringLiteral("Koblenz"));
    archive.orte().First();
    // First moves the current row away; saving the same name again reports AlreadyThere and leaves
    // the current row on Koblenz again.
    QCOMPARE(SavePlace(archive.orte(), QStringLiteral("Koblenz")), SavePlaceResult::AlreadyThere);
    QCOMPARE(archive.orte().AsString(QStringLiteral("Orte")), QStringLiteral("Koblenz"));

    RawArchive raw(archive.databaseFile());
    // A separate raw connection shows what is stored: one Koblenz row, whose IsAbfrage is NULL
    // (shown by ifnull as 'leer'), next to the added places with 1.
    QCOMPARE(
        raw.column(QStringLiteral("SELECT Orte || ':' || ifnull(IsAbfrage, 'leer') FROM Orte ORDER BY Orte")),
        QStringList({"Aachen:1", "Koblenz:leer", "Zwickau:1"}));
}

// Places count as the same only when their stored text matches exactly: case, a trailing blank or
// a transliteration give a new place, while two names that store as the same text do not.
void TestSavedPlaces::duplicatesAreExactAfterStoring_data() {
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("saving");
    QTest::addColumn<SavePlaceResult>("expected");

    QTest::newRow("same name") << "Köln"
                               << "Köln" << SavePlaceResult::AlreadyThere;
    QTest::newRow("lower case") << "Köln"
                                << "köln" << SavePlaceResult::Saved;
    QTest::newRow("upper case") << "Köln"
                                << "KÖLN" << SavePlaceResult::Saved;
    QTest::newRow("trailing blank") << "Köln"
                                    << "Köln " << SavePlaceResult::Saved;
    QTest::newRow("transliterated") << "Köln"
                                    << "Koeln" << SavePlaceResult::Saved;
    // Both would be stored as the same text, so the second is the same place.
    QTest::newRow("same after cutting to 128")
        << QString(128, QLatin1Char('L')) + "a" << QString(128, QLatin1Char('L')) + "b"
        << SavePlaceResult::AlreadyThere;
    QTest::newRow("same after conversion") << "Łódź"
                                           << "Lódz" << SavePlaceResult::AlreadyThere;
}

void TestSavedPlaces::duplicatesAreExactAfterStoring() {
    QFETCH(QString, saved);
    QFETCH(QString, saving);
    QFETCH(SavePlaceResult, expected);
    OpenArchive archive;
    QCOMPARE(SavePlace(archive.orte(), saved), SavePlaceResult::Saved);

    QCOMPARE(SavePlace(archive.orte(), saving), expected);

    // Saved adds a second row; AlreadyThere leaves the first row alone.
    QCOMPARE(archive.orte().RecordCount(), expected == SavePlaceResult::Saved ? 2 : 1);
}

void TestSavedPlaces::storesTheNameTheServiceGave() {
    standin::StandIn standIn;
    QVERIFY(standIn.start());
    const standin::ServiceEnvironment environment(standIn);
    OpenArchive archive;
    TWeatherForecast forecast;
    forecast.SetAPIKey(weather::BuiltInApiKey());
    forecast.SetActive(true);
    forecast.SetLocation(QStringLiteral("Koeln"));
    // LocationCount is unsigned, so it is compared with 1u; QCOMPARE needs both sides of one type.
    QCOMPARE(forecast.LocationCount(), 1u);

    // The name stored is the one in the service's location, not the text searched for, so the raw
    // table holds "Köln" after a search for "Koeln".
    QCOMPARE(SavePlace(archive.orte(), forecast.Locations(0).Name), SavePlaceResult::Saved);

    QCOMPARE(RawArchive(archive.databaseFile()).column(QStringLiteral("SELECT Orte FROM Orte")),
             QStringList(QStringLiteral("Köln")));
}

void TestSavedPlaces::nothingToSave() {
    OpenArchive archive;
    // An empty name stores nothing.
    QCOMPARE(SavePlace(archive.orte(), QString()), SavePlaceResult::NotStored);
    QCOMPARE(archive.orte().RecordCount(), 0);
}

void TestSavedPlaces::refusedRowIsDroppedSilently() {
    OpenArchive archive;
    archive.addPlaces({{QStringLiteral("Aachen"), true}});
    // The busy timeout is set to 1 ms so the refused write fails almost at once; OpenTables must
    // then return an empty list.
    archive.database().SetBusyTimeout(1);
    QVERIFY(archive.database().OpenTables(archive.programFile()).isEmpty());
    RawArchive other(archive.databaseFile());
    // BEGIN IMMEDIATE makes the other connection hold the write lock, so the insert cannot go
    // through.
    QVERIFY(other.exec(QStringLiteral("BEGIN IMMEDIATE")));

    // The refusal comes back as NotStored and not as an exception.
    QCOMPARE(SavePlace(archive.orte(), QStringLiteral("Koblenz")), SavePlaceResult::NotStored);

    QVERIFY(other.exec(QStringLiteral("ROLLBACK")));
    QCOMPARE(archive.orte().RecordCount(), 1);
    // After the rollback, only the earlier place is left.
    QCOMPARE(archive.orte().AsString(QStringLiteral("Orte")), QStringLiteral("Aachen"));
}

QTEST_GUILESS_MAIN(TestSavedPlaces)
#include "tst_savedplaces.moc"
