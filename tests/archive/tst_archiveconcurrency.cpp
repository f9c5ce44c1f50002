// Several programs appending to one archive at once.
#include "archive/ArchiveDatabase.h"
#include "tests/support/ArchiveFixture.h"

#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <atomic>

using namespace archive;

namespace {

// One program: its own connection, opened and used on its own thread.
class Appender : public QThread {
public:
    Appender(QString programFile, int rows, QSemaphore& start, int busyTimeoutMs)
        : m_programFile(std::move(programFile)), m_rows(rows), m_start(start),
          m_busyTimeoutMs(busyTimeoutMs) {}

    int stored() const { return m_stored; }
    QString lastError() const { return m_lastError; }
    // Released once the thread has tried to open, so the test knows both connections exist before
    // any append starts.
    QSemaphore ready;

protected:
    // Even a failed open releases ready and then waits at the start gate, so the test's acquire
    // and release never block; such a thread then stores nothing and stored() stays 0.
    void run() override {
        ArchiveDatabase database;
        database.SetBusyTimeout(m_busyTimeoutMs);
        const bool opened = database.OpenTables(m_programFile).isEmpty();
        ready.release();
        m_start.acquire();
        if (!opened) {
            return;
        }
        for (int i = 0; i < m_rows; ++i) {
            // Every row shares one Datum and differs only in its Ort; a refused append is not
            // retried, and only the last error is kept.
            if (database.WetterHistTable().Append({{QStringLiteral("Ort"), QStringLiteral("Ort %1").arg(i)},
                                                   {QStringLiteral("Datum"), QDate(2024, 5, 1)}})) {
                ++m_stored;
            } else {
                m_lastError = database.WetterHistTable().LastError();
            }
        }
    }

private:
    QString m_programFile;
    int m_rows;
    QSemaphore& m_start;
    int m_busyTimeoutMs;
    std::atomic<int> m_stored{0};
    QString m_lastError;
};

} // namespace

class TestArchiveConcurrency : public QObject {
    Q_OBJECT

private slots:
    void twoProgramsAppendingAtOnceBothSucceed();
    void appendWaitsForAnotherWriter();
    void appendPastTheBusyTimeoutIsCancelled();
};

void TestArchiveConcurrency::twoProgramsAppendingAtOnceBothSucceed() {
    const ProgramFolder folder;
    constexpr int kRows = 100;
    QSemaphore start;
    Appender first(folder.programFile(), kRows, start, ArchiveDatabase::kDefaultBusyTimeoutMs);
    Appender second(folder.programFile(), kRows, start, ArchiveDatabase::kDefaultBusyTimeoutMs);
    first.start();
    second.start();
    first.ready.acquire();
    second.ready.acquire();
    // Two permits, one per thread: both begin appending together, so each write may meet the
    // other's lock and must get through within the default busy timeout.
    start.release(2);
    QVERIFY(first.wait());
    QVERIFY(second.wait());
    QVERIFY2(first.stored() == kRows, qPrintable(first.lastError()));
    QVERIFY2(second.stored() == kRows, qPrintable(second.lastError()));
    // Counted through a fresh connection, so these are the rows in the file: 2 × 100 = 200.
    QCOMPARE(
        RawArchive(folder.databaseFile()).scalar(QStringLiteral("SELECT COUNT(*) FROM WetterHist")).toInt(),
        2 * kRows);
}

void TestArchiveConcurrency::appendWaitsForAnotherWriter() {
    const ProgramFolder folder;
    RawArchive other(folder.databaseFile());
    // BEGIN IMMEDIATE takes the write lock at once and keeps it until COMMIT, so the appender's
    // insert has to wait.
    QVERIFY(other.exec(QStringLiteral("BEGIN IMMEDIATE")));
    QVERIFY(other.exec(QStringLiteral("INSERT INTO Orte (Orte) VALUES ('Aachen')")));
    QSemaphore start;
    Appender appender(folder.programFile(), 1, start, ArchiveDatabase::kDefaultBusyTimeoutMs);
    appender.start();
    appender.ready.acquire();
    start.release();
    // The other writer finishes while the append may already be waiting for it.
    QVERIFY(other.exec(QStringLiteral("COMMIT")));
    QVERIFY(appender.wait());
    QVERIFY2(appender.stored() == 1, qPrintable(appender.lastError()));
}

void TestArchiveConcurrency::appendPastTheBusyTimeoutIsCancelled() {
    const ProgramFolder folder;
    RawArchive other(folder.databaseFile());
    QVERIFY(other.exec(QStringLiteral("BEGIN IMMEDIATE")));
    ArchiveDatabase database;
    // With a 1 ms busy timeout, the append gives up almost at once against the held lock.
    database.SetBusyTimeout(1);
    QVERIFY(database.OpenTables(folder.programFile()).isEmpty());
    QVERIFY(!database.WetterHistTable().Append({{QStringLiteral("Ort"), QStringLiteral("Koblenz")}}));
    QVERIFY(!database.WetterHistTable().LastError().isEmpty());
    // The refused row must not appear in the table's own count either.
    QCOMPARE(database.WetterHistTable().RecordCount(), 0);
    QVERIFY(other.exec(QStringLiteral("ROLLBACK")));
    // Once the other writer rolls back, the same open table takes the append.
    QVERIFY(database.WetterHistTable().Append({{QStringLiteral("Ort"), QStringLiteral("Koblenz")}}));
}

QTEST_GUILESS_MAIN(TestArchiveConcurrency)
#include "tst_archiveconcurrency.moc"
