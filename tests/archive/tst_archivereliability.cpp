// The archive under abuse, with real processes: killed in the middle of appending, and two
// programs appending at once.
#include "tests/support/ArchiveFixture.h"
#include "tests/support/OpenArchive.h"

#include <QProcess>
#include <QTest>

namespace {

// Generous; only a hung helper ever reaches it.
constexpr int kPatienceMs = 240000;

// The helper program's path comes from SKYLOOM_ARCHIVE_HELPER, defined at build time.
QString helperPath() {
    return QStringLiteral(SKYLOOM_ARCHIVE_HELPER);
}

// Rows whose reading fields are not all filled.
int incompleteRows(RawArchive& raw) {
    // One "IS NULL" test per reading column, joined with OR, so a row counts once if any of its
    // fields is missing.
    QStringList missing;
    for (const QString& column : readingColumns()) {
        missing << column + QStringLiteral(" IS NULL");
    }
    return raw
        .scalar(QStringLiteral("SELECT COUNT(*) FROM WetterHist WHERE ") +
                missing.join(QStringLiteral(" OR ")))
        .toInt();
}

} // namespace

class TestArchiveReliability : public QObject {
    Q_OBJECT

private slots:
    void killedInTheMiddleLeavesWholeRows_data();
    void killedInTheMiddleLeavesWholeRows();
    void twoProgramsAppendingAtOnceLoseNothing();
};

// The helper writes a line as it works; the count of lines read tells the test how many readings
// must be stored by the time it kills the helper.
void TestArchiveReliability::killedInTheMiddleLeavesWholeRows_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("linesBeforeKill");
    QTest::addColumn<int>("storedBeforeKill");

    // "polling n" comes before place n is looked up, so n - 1 readings are stored by then.
    QTest::newRow("poll pass over 300 places") << "poll" << 120 << 119;
    QTest::newRow("appends one after another") << "append" << 400 << 400;
}

// 300 places are entered in one transaction and all marked for polling with IsAbfrage 1. The poll
// pass is still working through them when the helper is killed.
void TestArchiveReliability::killedInTheMiddleLeavesWholeRows() {
    QFETCH(QString, mode);
    QFETCH(int, linesBeforeKill);
    QFETCH(int, storedBeforeKill);
    constexpr int kPlaces = 300;
    const ProgramFolder folder;
    {
        RawArchive raw(folder.databaseFile());
        QVERIFY(raw.exec(QStringLiteral("BEGIN")));
        for (int i = 0; i < kPlaces; ++i) {
            QVERIFY(raw.exec(QStringLiteral("INSERT INTO Orte (Orte, IsAbfrage) VALUES ('Koblenz', 1)")));
        }
        QVERIFY(raw.exec(QStringLiteral("COMMIT")));
    }
    QProcess helper;
    // The poll mode takes only the program file. The append mode also takes a count of readings
    // and a place prefix, and its count of 1000000 keeps it busy until the kill.
    helper.start(helperPath(), mode == QLatin1String("poll")
                                   ? QStringList{mode, folder.programFile()}
                                   : QStringList{mode, folder.programFile(), QStringLiteral("1000000"),
                                                 QStringLiteral("Ort")});
    QVERIFY2(helper.waitForStarted(kPatienceMs), qPrintable(helper.errorString()));
    int lines = 0;
    while (lines < linesBeforeKill) {
        // readLine needs a whole line, so the loop waits for more output until one is there. A
        // wait that times out fails with the helper's error output.
        if (!helper.canReadLine()) {
            QVERIFY2(helper.waitForReadyRead(kPatienceMs), helper.readAllStandardError().constData());
            continue;
        }
        helper.readLine();
        ++lines;
    }

    helper.kill();
    QVERIFY(helper.waitForFinished(kPatienceMs));
    // kill() ends the helper abruptly, so QProcess reports a crash and not a normal exit.
    QCOMPARE(helper.exitStatus(), QProcess::CrashExit);

    RawArchive raw(folder.databaseFile());
    QCOMPARE(raw.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    const int rows = raw.scalar(QStringLiteral("SELECT COUNT(*) FROM WetterHist")).toInt();
    // Rows may have been written after the last line was read, so only a lower bound can be
    // checked. Every row must be complete, and the places must still number 300.
    QVERIFY2(rows >= storedBeforeKill, qPrintable(QString::number(rows)));
    QCOMPARE(incompleteRows(raw), 0);
    QCOMPARE(raw.scalar(QStringLiteral("SELECT COUNT(*) FROM Orte")).toInt(), kPlaces);
}

void TestArchiveReliability::twoProgramsAppendingAtOnceLoseNothing() {
    constexpr int kEach = 1000;
    const ProgramFolder folder;
    QProcess first;
    QProcess second;
    // Both helpers append kEach readings to the same file at once, with the places prefixed A and
    // B. Their output is sent to the null device, as nothing reads it.
    for (auto [helper, tag] : {std::pair{&first, "A"}, std::pair{&second, "B"}}) {
        helper->setStandardOutputFile(QProcess::nullDevice());
        helper->start(helperPath(), {QStringLiteral("append"), folder.programFile(), QString::number(kEach),
                                     QString::fromLatin1(tag)});
    }
    for (QProcess* helper : {&first, &second}) {
        // Each helper must finish by itself with exit code 0; otherwise its error output is shown.
        QVERIFY(helper->waitForFinished(kPatienceMs));
        QVERIFY2(helper->exitStatus() == QProcess::NormalExit && helper->exitCode() == 0,
                 helper->readAllStandardError().constData());
    }

    RawArchive raw(folder.databaseFile());
    // 2000 rows with 2000 different places means that no reading was lost or stored twice. The A
    // count shows that each helper kept its own share.
    QCOMPARE(raw.scalar(QStringLiteral("SELECT COUNT(*) FROM WetterHist")).toInt(), 2 * kEach);
    QCOMPARE(raw.scalar(QStringLiteral("SELECT COUNT(DISTINCT Ort) FROM WetterHist")).toInt(), 2 * kEach);
    QCOMPARE(raw.scalar(QStringLiteral("SELECT COUNT(*) FROM WetterHist WHERE Ort LIKE 'A %'")).toInt(),
             kEach);
    QCOMPARE(incompleteRows(raw), 0);
}

QTEST_GUILESS_MAIN(TestArchiveReliability)
#include "tst_archivereliability.moc"
