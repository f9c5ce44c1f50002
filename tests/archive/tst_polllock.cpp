// One poller per archive: the lock that the polling program holds in the archive's folder.
#include "archive/PollLock.h"
#include "tests/support/FilePermissions.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using archive::PollLock;

namespace {

constexpr int kPatienceMs = 60000;

// A second program that takes the lock and holds it until it is told to stop or killed.
class LockHolder {
public:
    explicit LockHolder(const QString& folder) {
        m_process.start(QStringLiteral(SKYLOOM_ARCHIVE_HELPER), {QStringLiteral("lock"), folder});
    }
    ~LockHolder() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(kPatienceMs);
        }
    }
    // "locked" or "refused"; empty when the helper said nothing.
    QByteArray answer() {
        while (!m_process.canReadLine() && m_process.waitForReadyRead(kPatienceMs)) {
        }
        return m_process.readLine().trimmed();
    }
    // Ends it as a crash or the system would: the lock file stays behind.
    bool kill() {
        m_process.kill();
        return m_process.waitForFinished(kPatienceMs);
    }
    // Ends it as a closing program does.
    bool stop() {
        m_process.closeWriteChannel();
        return m_process.waitForFinished(kPatienceMs);
    }

private:
    QProcess m_process;
};

QString lockFile(const QTemporaryDir& folder) {
    return folder.filePath(QLatin1String(PollLock::kFileName));
}

} // namespace

class TestPollLock : public QObject {
    Q_OBJECT

private slots:
    void onlyOneProgramPolls();
    void lockOfAKilledProgramIsTakenOver();
    void lockGivenUpIsFreeAgain();
    void holderKeepsItsLockAcrossStarts();
    void folderWithoutRoomForALockDoesNotStopPolling_data();
    void folderWithoutRoomForALockDoesNotStopPolling();
};

void TestPollLock::onlyOneProgramPolls() {
    QTemporaryDir folder;
    LockHolder first(folder.path());
    QCOMPARE(first.answer(), QByteArray("locked"));
    PollLock second;
    QVERIFY(!second.Acquire(folder.path()));
    QVERIFY(!second.IsHeld());
    // Still refused after longer than Qt's default stale age would allow: age alone is no staleness.
    QFile file(lockFile(folder));
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    file.close();
    QVERIFY(!second.Acquire(folder.path()));
    // And a third program is refused too.
    LockHolder third(folder.path());
    QCOMPARE(third.answer(), QByteArray("refused"));
}

void TestPollLock::lockOfAKilledProgramIsTakenOver() {
    QTemporaryDir folder;
    LockHolder holder(folder.path());
    QCOMPARE(holder.answer(), QByteArray("locked"));
    QVERIFY(holder.kill());
    QVERIFY(QFile::exists(lockFile(folder)));
    PollLock next;
    QVERIFY(next.Acquire(folder.path()));
    QVERIFY(next.IsHeld());
    LockHolder other(folder.path());
    QCOMPARE(other.answer(), QByteArray("refused"));
}

void TestPollLock::lockGivenUpIsFreeAgain() {
    QTemporaryDir folder;
    {
        LockHolder holder(folder.path());
        QCOMPARE(holder.answer(), QByteArray("locked"));
        QVERIFY(holder.stop());
    }
    QVERIFY(!QFile::exists(lockFile(folder)));
    PollLock lock;
    QVERIFY(lock.Acquire(folder.path()));
    lock.Release();
    QVERIFY(!lock.IsHeld());
    QVERIFY(!QFile::exists(lockFile(folder)));
    LockHolder holder(folder.path());
    QCOMPARE(holder.answer(), QByteArray("locked"));
}

void TestPollLock::holderKeepsItsLockAcrossStarts() {
    QTemporaryDir folder;
    QTemporaryDir otherFolder;
    PollLock lock;
    QVERIFY(lock.Acquire(folder.path()));
    QVERIFY(lock.Acquire(folder.path() + QLatin1Char('/')));
    QVERIFY(lock.IsHeld());
    // Another archive: the first one's lock is given up.
    QVERIFY(lock.Acquire(otherFolder.path()));
    QVERIFY(!QFile::exists(lockFile(folder)));
    QVERIFY(QFile::exists(lockFile(otherFolder)));
}

void TestPollLock::folderWithoutRoomForALockDoesNotStopPolling_data() {
    QTest::addColumn<bool>("missing");
    QTest::newRow("missing folder") << true;
    QTest::newRow("read-only folder") << false;
}

void TestPollLock::folderWithoutRoomForALockDoesNotStopPolling() {
    QFETCH(bool, missing);
    QTemporaryDir parent;
    const QString folder = parent.filePath(QStringLiteral("Daten"));
    if (!missing) {
        QVERIFY(QDir().mkpath(folder));
    }
    const ReadOnlyPath readOnly(missing ? parent.path() : folder);
    const RootObeysPermissions asAUser;
    QVERIFY(readOnly.isApplied());
    PollLock lock;
    QVERIFY(lock.Acquire(folder));
    QVERIFY(!lock.IsHeld());
}

QTEST_GUILESS_MAIN(TestPollLock)
#include "tst_polllock.moc"
