// The archive at start-up: which tables open, what the user is told about the others, and the
// poll hours read from Setup.
#include "app/Globals.h"
#include "archive/ArchiveDatabase.h"
#include "archive/PollSchedule.h"
#include "tests/support/AppTestMain.h"
#include "tests/support/ArchiveWindowFixture.h"
#include "weather/ServiceSettings.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace {

// Expected message when the Setup table could not be opened. Besides being an expected box, its
// presence in a row's list is the test's signal that polling must stay unarmed.
const QString kClosedSetup =
    QStringLiteral("Fehler: SetUpTable: Operation bei geschlossener Datenmenge nicht ausführbar");

// Builds the expected notice for a table that cannot be opened. The exact spacing after the colon
// is part of the compared text, e.g. notFound("Orte") gives "Info: Datei nicht gefunden :   Orte".
QString notFound(const char* table) {
    return QStringLiteral("Info: Datei nicht gefunden :   ") + QLatin1String(table);
}

} // namespace

class TestArchiveStartup : public QObject {
    Q_OBJECT
    std::unique_ptr<ArchiveWindowFixture> m_fixture;

private slots:
    // Runs before every data row. It clears the recorded dialogs, the path and the hours, so
    // nothing from one row can satisfy the next. Setting the hours to -1 means a row that expects
    // 0 fails if Setup was never read.
    void init() {
        widgets::SystemDialogs::reset();
        app::AppPath.clear();
        app::PollHour1 = app::PollHour2 = app::PollHour3 = -1;
    }

    // Destroying the fixture after each row gives the next row a fresh program folder and
    // database.
    void cleanup() { m_fixture.reset(); }

    // Each row gives whether the archive exists, which tables to drop before start-up, and every
    // message expected. Without the folder, all three tables are reported, followed by the Setup
    // error. A missing Setup alone gives the same two-message tail.
    void tablesThatCannotOpenAreNamedInOrder_data() {
        QTest::addColumn<bool>("withArchive");
        QTest::addColumn<QStringList>("dropped");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("no Daten folder")
            << false << QStringList{}
            << QStringList{notFound("Orte"), notFound("WetterHist"), notFound("Setup"), kClosedSetup};
        QTest::newRow("Orte missing") << true << QStringList{"Orte"} << QStringList{notFound("Orte")};
        QTest::newRow("WetterHist missing")
            << true << QStringList{"WetterHist"} << QStringList{notFound("WetterHist")};
        QTest::newRow("Setup missing")
            << true << QStringList{"Setup"} << QStringList{notFound("Setup"), kClosedSetup};
        QTest::newRow("all there") << true << QStringList{} << QStringList{};
    }

    void tablesThatCannotOpenAreNamedInOrder() {
        QFETCH(bool, withArchive);
        QFETCH(QStringList, dropped);
        QFETCH(QStringList, boxes);
        // The fixture is built first so that raw() can alter the database before the window opens
        // it. Rows without the archive drop nothing, so raw() is not used there.
        m_fixture = std::make_unique<ArchiveWindowFixture>(withArchive ? ProgramFolder::WithArchive
                                                                       : ProgramFolder::WithoutArchive);
        for (const QString& table : dropped) {
            QVERIFY(m_fixture->raw().exec(QStringLiteral("DROP TABLE ") + table));
        }
        app::TSDIAppForm& window = m_fixture->open();

        // Comparing whole lists also checks the order: Orte, then WetterHist, then Setup, then the
        // closed-Setup error.
        QCOMPARE(shownMessages(), boxes);
        // Start-up goes on: the window opens with the steps before the archive done.
        QVERIFY(window.isVisible());
        QVERIFY(window.windowTitle().startsWith(QLatin1String("Skyloom")));
        QCOMPARE(m_fixture->control<QLineEdit>("eKey")->text(), weather::BuiltInApiKey());
        QCOMPARE(app::AppPath, m_fixture->folder().appPath());
        // Only the rows without an archive check that start-up left the Daten folder absent.
        if (!withArchive) {
            QVERIFY2(!QDir(m_fixture->folder().appPath() + QStringLiteral("Daten")).exists(),
                     "the program never creates the archive");
        }
        // Without a Setup row to read, polling is not armed on made-up hours.
        QCOMPARE(window.WetterTimer().IsArmed(), !boxes.contains(kClosedSetup));
    }

    // Start-up messages are cleared after open(), so only messages raised by the clicks below are
    // counted.
    void archivingWorksWithoutThePlacesTable() {
        m_fixture = std::make_unique<ArchiveWindowFixture>();
        QVERIFY(m_fixture->raw().exec(QStringLiteral("DROP TABLE Orte")));
        m_fixture->open();
        widgets::SystemDialogs::reset();

        m_fixture->click("ArchivBtn");
        QVERIFY(shownMessages().isEmpty());
        // No service on the dead port: the start fetched no reading, so nothing is stored, and
        // the notice line says so.
        QCOMPARE(m_fixture->raw().column(QStringLiteral("SELECT Ort FROM WetterHist")), QStringList{});
        QCOMPARE(m_fixture->control<QLabel>("lNotice")->text(),
                 QStringLiteral("Nichts archiviert: kein aktueller Messwert für „Coblenz, Germany“."));

        // Work on the closed table ends with the store's error.
        m_fixture->click("ListeBtn");
        m_fixture->click("AuswahlBtn");
        QCOMPARE(shownMessages(),
                 QStringList{"Fehler: OrteTable: Operation bei geschlossener Datenmenge nicht ausführbar"});
        QCOMPARE(m_fixture->control<QTableView>("OrteGrid")->model()->rowCount(), 0);
    }

    // The arrange statement runs on the database before start-up. The hours are the expected
    // globals, and the shown texts are the expected edit contents.
    void pollHoursAreReadFromSetup_data() {
        QTest::addColumn<QString>("arrange");
        QTest::addColumn<QList<int>>("hours");
        QTest::addColumn<QStringList>("shown"); // the hour edits; empty: disabled
        QTest::newRow("as installed") << "" << QList<int>{7, 12, 18} << QStringList{"7", "12", "18"};
        // NULL hours read as 0 into the globals, yet the edits show empty text, so the two checks
        // diverge on purpose.
        QTest::newRow("empty hours") << "UPDATE Setup SET Zeit1 = NULL, Zeit2 = NULL, Zeit3 = NULL"
                                     << QList<int>{0, 0, 0} << QStringList{"", "", ""};
        // Hours outside 0–23 are expected to arrive unchanged in the globals and the edits.
        QTest::newRow("hours outside the day") << "UPDATE Setup SET Zeit1 = 24, Zeit2 = -1, Zeit3 = 99"
                                               << QList<int>{24, -1, 99} << QStringList{"24", "-1", "99"};
        // A Setup table with no row expects hours of 0, no message and an armed timer. This
        // differs from a missing table, where the closed-Setup error appears and polling stays
        // unarmed.
        QTest::newRow("no Setup row") << "DELETE FROM Setup" << QList<int>{0, 0, 0} << QStringList{};
    }

    void pollHoursAreReadFromSetup() {
        QFETCH(QString, arrange);
        QFETCH(QList<int>, hours);
        QFETCH(QStringList, shown);
        m_fixture = std::make_unique<ArchiveWindowFixture>();
        if (!arrange.isEmpty()) {
            QVERIFY(m_fixture->raw().exec(arrange));
        }
        app::TSDIAppForm& window = m_fixture->open();
        QVERIFY(shownMessages().isEmpty());
        QCOMPARE((QList<int>{app::PollHour1, app::PollHour2, app::PollHour3}), hours);
        QVERIFY(window.WetterTimer().IsArmed());

        // The settings panel shows the row; without one there is nothing to type into.
        m_fixture->click("SetupBtn");
        const bool editable = !shown.isEmpty();
        QStringList texts;
        // All three edit texts are collected even when disabled, but they are compared only when
        // the row expects editable fields.
        for (const char* name : {"wwDBEdit61", "wwDBEdit62", "wwDBEdit63"}) {
            auto* edit = m_fixture->control<QLineEdit>(name);
            QCOMPARE(edit->isEnabled(), editable);
            texts << edit->text();
        }
        QCOMPARE(m_fixture->control<QCheckBox>("cxDBCheckBox29")->isEnabled(), editable);
        if (editable) {
            QCOMPARE(texts, shown);
            QVERIFY(m_fixture->control<QCheckBox>("cxDBCheckBox29")->isChecked());
        }
    }

    // The window is built directly, without a fixture, so the path and the database file come from
    // the test binary's own directory. AppPath ends in '/', so the database lies at
    // Daten/WetterDB.sqlite below it.
    void archiveLiesBesideTheRunningProgram() {
        app::TSDIAppForm window;
        QCOMPARE(app::AppPath, QCoreApplication::applicationDirPath() + QLatin1Char('/'));
        QCOMPARE(window.Database().DatabaseFile(),
                 QCoreApplication::applicationDirPath() + QStringLiteral("/Daten/WetterDB.sqlite"));
    }
};

// The macro supplies the test program's main for this class.
SKYLOOM_APP_TEST_MAIN(TestArchiveStartup)
#include "tst_archive_startup.moc"
