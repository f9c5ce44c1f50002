// A table in the store's order reads its rows only when they are needed, and an append adds
// the new rows without reading the others again: what that leaves visible.
#include "archive/ArchiveDatabase.h"
#include "tests/support/ArchiveFixture.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace archive;

// init creates the folder and a raw connection but does not open the tables, so each test can
// store rows through the raw connection before OpenTables reads them.
class TestArchiveTableLarge : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<RawArchive> m_raw;
    std::unique_ptr<ArchiveDatabase> m_database;

    ArchiveTable& hist() { return m_database->WetterHistTable(); }
    // Inserts a row with only Ort set through the separate connection, as another program would.
    void storeElsewhere(const char* place) {
        QVERIFY(m_raw->exec(
            QStringLiteral("INSERT INTO WetterHist (Ort) VALUES ('%1')").arg(QLatin1String(place))));
    }
    bool append(const char* place) {
        return hist().Append({{QStringLiteral("Ort"), QString::fromLatin1(place)}});
    }

private slots:
    void init() {
        m_folder = std::make_unique<ProgramFolder>();
        m_raw = std::make_unique<RawArchive>(m_folder->databaseFile());
        m_database = std::make_unique<ArchiveDatabase>();
    }

    void cleanup() {
        m_database.reset();
        m_raw.reset();
        m_folder.reset();
    }

    void opensOnTheFirstRowAndReadsTheRestWhenNeeded_data() {
        QTest::addColumn<QStringList>("before");
        QTest::newRow("empty") << QStringList{};
        QTest::newRow("two rows") << QStringList{"Aachen", "Bonn"};
    }

    // At open only the first row is read: row 0 and Bof, or row -1 with both Bof and Eof when the
    // table is empty. The rest is read later, so Celle, stored after opening, still turns up at
    // the end of the walk.
    void opensOnTheFirstRowAndReadsTheRestWhenNeeded() {
        QFETCH(QStringList, before);
        for (const QString& place : before) {
            storeElsewhere(place.toLatin1().constData());
        }
        QVERIFY(m_database->OpenTables(m_folder->programFile()).isEmpty());
        QCOMPARE(hist().CurrentRow(), before.isEmpty() ? -1 : 0);
        QCOMPARE(hist().Bof(), true);
        QCOMPARE(hist().Eof(), before.isEmpty());

        // The rows are read when first needed, with what was stored meanwhile.
        storeElsewhere("Celle");
        QCOMPARE(walk(hist(), QStringLiteral("Ort")), before + QStringList{"Celle"});
    }

    // An append made before the remaining rows are read leaves the current row on Aachen, yet
    // RecordCount counts both rows and the last row is the new one.
    void appendBeforeReadingKeepsThePosition() {
        storeElsewhere("Aachen");
        QVERIFY(m_database->OpenTables(m_folder->programFile()).isEmpty());
        QVERIFY(append("Bonn"));
        QCOMPARE(hist().CurrentRow(), 0);
        QCOMPARE(hist().AsString(QStringLiteral("Ort")), QStringLiteral("Aachen"));
        QCOMPARE(hist().RecordCount(), 2);
        hist().Last();
        QCOMPARE(hist().AsString(QStringLiteral("Ort")), QStringLiteral("Bonn"));
    }

    void appendAfterReadingAddsTheNewRowsInOrder() {
        storeElsewhere("Aachen");
        QVERIFY(m_database->OpenTables(m_folder->programFile()).isEmpty());
        // The tester checks every change signal the model sends during the appends below.
        QAbstractItemModelTester tester(hist().model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(hist().model()->rowCount(), 1);

        storeElsewhere("Bonn");
        // After a full read, an append also brings in Bonn, which was stored meanwhile. That gives
        // three rows, with the appended Celle current at row 2.
        QVERIFY(append("Celle"));
        QCOMPARE(hist().model()->rowCount(), 3);
        QCOMPARE(hist().CurrentRow(), 2);
        QCOMPARE(hist().AsString(QStringLiteral("Ort")), QStringLiteral("Celle"));
        QCOMPARE(walk(hist(), QStringLiteral("Ort")), (QStringList{"Aachen", "Bonn", "Celle"}));

        // Rows another program deleted are noticed only at the next full read.
        QVERIFY(m_raw->exec(QStringLiteral("DELETE FROM WetterHist WHERE Ort = 'Bonn'")));
        // The Bonn row that was deleted elsewhere stays visible after this append and disappears
        // only at the Refresh.
        QVERIFY(append("Dessau"));
        QCOMPARE(hist().AsString(QStringLiteral("Ort")), QStringLiteral("Dessau"));
        hist().Refresh();
        QCOMPARE(walk(hist(), QStringLiteral("Ort")), (QStringList{"Aachen", "Celle", "Dessau"}));
    }

    // With an order set before opening, every row is read at open, so Celle, stored afterwards, is
    // missing until the next append brings it in.
    void orderedTableStillReadsAtOpen() {
        hist().SetIndexFieldNames(QStringLiteral("Ort"));
        storeElsewhere("Bonn");
        storeElsewhere("Aachen");
        QVERIFY(m_database->OpenTables(m_folder->programFile()).isEmpty());
        storeElsewhere("Celle");
        QCOMPARE(walk(hist(), QStringLiteral("Ort")), (QStringList{"Aachen", "Bonn"}));
        QVERIFY(append("Dessau"));
        QCOMPARE(walk(hist(), QStringLiteral("Ort")), (QStringList{"Aachen", "Bonn", "Celle", "Dessau"}));
    }
};

QTEST_GUILESS_MAIN(TestArchiveTableLarge)
#include "tst_archivetable_large.moc"
