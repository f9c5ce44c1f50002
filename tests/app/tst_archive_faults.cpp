// The main window on an archive that its disk or its file lets down: a row the store refuses
// is dropped without a word, a change it refuses is shown in the error box, a table it cannot
// open is named at start, and the window goes on searching. No row that was there is lost.
#include "app/Globals.h"
#include "archive/ArchiveDatabase.h"
#include "tests/support/AppTestMain.h"
#include "tests/support/ArchiveRows.h"
#include "tests/support/ArchiveWindowFixture.h"
#include "tests/support/FilePermissions.h"
#include "tests/support/ServiceFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>

#include <optional>

namespace {

enum class DiskFault { ReadOnlyFile, ReadOnlyFolder, Full };

QString notFound(const char* table) {
    return QStringLiteral("Info: Datei nicht gefunden :   ") + QLatin1String(table);
}

QString closedTable(const char* view) {
    return QStringLiteral("Fehler: ") + QLatin1String(view) +
           QStringLiteral(": Operation bei geschlossener Datenmenge nicht ausführbar");
}

QByteArray contentOf(const QString& file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(unreadable)");
}

} // namespace

class ArchiveFaultsTest : public QObject {
    Q_OBJECT

    ServiceFixture m_service;
    std::unique_ptr<ArchiveWindowFixture> m_fixture;

    ArchiveWindowFixture& fx() { return *m_fixture; }
    QString file() { return fx().folder().databaseFile(); }
    int readings() { return fx().raw().scalar(QStringLiteral("SELECT COUNT(*) FROM WetterHist")).toInt(); }

    void search(const QString& text) { searchPlace(fx().window(), text); }
    void changeFirstPollHour(const QString& text) {
        fx().click("SetupBtn");
        auto* edit = fx().control<QLineEdit>("wwDBEdit61");
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        fx().click("SetUpPanelExitBtn");
    }
    // Lets the window's own connection grow no further, then archives until the reading no
    // longer fits; those that fitted are part of the archive from then on. The same reading
    // again, by hand or by the poll, then meets the same full page.
    void fillTheDisk() {
        QSqlQuery pragma(QSqlDatabase::database(fx().window().Database().ConnectionName(), false));
        QVERIFY(pragma.exec(QStringLiteral("PRAGMA page_count")) && pragma.next());
        QVERIFY(pragma.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pragma.value(0).toInt())));
        int before = -1;
        for (int click = 0; click < 2000 && readings() != before; ++click) {
            before = readings();
            fx().click("ArchivBtn");
        }
        QCOMPARE(readings(), before);
    }

private slots:
    void initTestCase() { QVERIFY(m_service.start()); }

    // Places (Koblenz marked for polling) and one reading, in a window's program folder.
    void init() {
        QVERIFY(m_service.reset());
        app::CurrentPlace.clear();
        m_fixture = std::make_unique<ArchiveWindowFixture>();
        QVERIFY(fx().raw().exec(
            QStringLiteral("INSERT INTO Orte (Orte, IsAbfrage) VALUES ('Koblenz', 1), ('München', NULL)")));
        QVERIFY(fx().raw().exec(QStringLiteral(
            "INSERT INTO WetterHist (Ort, Datum, Uhrzeit, Temperatur, Beschreibung, Wind, Niederschlag, "
            "Druck, LuftFeuchtigkeit, Bewoelkung, Windrichtung) VALUES ('Koblenz, DE', '2024-04-30', "
            "'07:00:00', '12,0 °C', 'Regen', 'Windstille', '1,20 mm', '1009,0 hPa', '90 %', '100 %', 'N')")));
    }

    void cleanup() {
        m_fixture.reset();
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void refusedWritesAtTheWindow_data() {
        QTest::addColumn<DiskFault>("fault");
        QTest::addColumn<bool>("placeSaved");       // Orte has room left when WetterHist is full
        QTest::addColumn<QString>("settingsError"); // the box when a poll hour is stored; none: not tried
        const QString readOnly = QStringLiteral("Fehler: SetUpTable: attempt to write a readonly database");
        QTest::newRow("database file read-only") << DiskFault::ReadOnlyFile << false << readOnly;
        QTest::newRow("Daten folder read-only") << DiskFault::ReadOnlyFolder << false << readOnly;
        QTest::newRow("disk full") << DiskFault::Full << true << QString();
    }

    void refusedWritesAtTheWindow() {
        QFETCH(DiskFault, fault);
        QFETCH(bool, placeSaved);
        QFETCH(QString, settingsError);
        std::optional<ReadOnlyPath> readOnly;
        std::optional<RootObeysPermissions> obey;
        if (fault != DiskFault::Full) {
            readOnly.emplace(fault == DiskFault::ReadOnlyFile
                                 ? file()
                                 : fx().folder().appPath() + QStringLiteral("Daten"));
            QVERIFY(readOnly->isApplied());
            obey.emplace();
            QVERIFY(obey->isActive());
        }
        fx().open();
        QCOMPARE(shownMessages(), QStringList()); // the archive opens for reading
        if (fault == DiskFault::Full) {
            search(QStringLiteral("Koblenz"));
            fillTheDisk();
        }
        const QStringList before = everyRow(file());
        const int stored = readings();

        // Archiving by hand and by the poll: the reading is dropped, nothing is said.
        search(QStringLiteral("Koblenz"));
        QCOMPARE(fx().control<QLabel>("lLoc")->text(), QStringLiteral("Koblenz, DE"));
        fx().click("ArchivBtn");
        fx().window().PollPlaces();
        QCOMPARE(readings(), stored);
        // Saving a place found.
        search(QStringLiteral("Bad Ems"));
        fx().click("SaveBtn");
        QCOMPARE(shownMessages(), QStringList());
        QCOMPARE(fx().raw().column(QStringLiteral("SELECT Orte FROM Orte WHERE Orte = 'Bad Ems'")).size(),
                 placeSaved ? 1 : 0);
        // A changed poll hour that cannot be stored is shown, and stays in the open panel.
        if (!settingsError.isEmpty()) {
            changeFirstPollHour(QStringLiteral("9"));
            QCOMPARE(shownMessages(), QStringList{settingsError});
            QVERIFY(fx().control("SetupPanel")->isVisible());
            QCOMPARE(fx().control<QLineEdit>("wwDBEdit61")->text(), QStringLiteral("9"));
        }

        // The window goes on.
        search(QStringLiteral("Koeln"));
        QCOMPARE(fx().control<QLabel>("lLoc")->text(), QStringLiteral("Köln, DE"));
        const QStringList after = everyRow(file());
        QCOMPARE(rowsLostOrChanged(before, after), QStringList());
        QCOMPARE(after.size(), before.size() + (placeSaved ? 1 : 0));
    }

    void damagedArchiveAtTheWindow_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QStringList>("startBoxes");
        QTest::addColumn<QStringList>("archiveBoxes");
        QTest::newRow("Orte without its index") << "index" << QStringList{notFound("Orte")} << QStringList{};
        QTest::newRow("a file that is no database")
            << "file"
            << QStringList{notFound("Orte"), notFound("WetterHist"), notFound("Setup"),
                           closedTable("SetUpTable")}
            << QStringList{closedTable("WetterHistTable")};
    }

    void damagedArchiveAtTheWindow() {
        QFETCH(QString, damage);
        QFETCH(QStringList, startBoxes);
        QFETCH(QStringList, archiveBoxes);
        const QByteArray notADatabase = QByteArray("Wetterdaten von 2019\nKoblenz;18,4\n").repeated(200);
        if (damage == QLatin1String("index")) {
            QVERIFY(fx().raw().exec(QStringLiteral("DROP INDEX ortix")));
        } else {
            QFile out(file());
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(out.write(notADatabase), notADatabase.size());
        }
        const QStringList before = damage == QLatin1String("index") ? everyRow(file()) : QStringList();

        fx().open();
        QCOMPARE(shownMessages(), startBoxes);
        widgets::SystemDialogs::reset();
        search(QStringLiteral("Koblenz"));
        QCOMPARE(fx().control<QLabel>("lLoc")->text(), QStringLiteral("Koblenz, DE"));
        fx().click("ArchivBtn");
        QCOMPARE(shownMessages(), archiveBoxes);
        // Saving a place needs Orte, which is closed in both.
        widgets::SystemDialogs::reset();
        fx().click("SaveBtn");
        QCOMPARE(shownMessages(), QStringList{closedTable("OrteTable")});

        if (damage == QLatin1String("index")) {
            const QStringList after = everyRow(file());
            QCOMPARE(rowsLostOrChanged(before, after), QStringList());
            QCOMPARE(after.size(), before.size() + 1); // the reading
        } else {
            fx().close();
            QCOMPARE(contentOf(file()), notADatabase);
        }
    }
};

SKYLOOM_APP_TEST_MAIN(ArchiveFaultsTest)
#include "tst_archive_faults.moc"
