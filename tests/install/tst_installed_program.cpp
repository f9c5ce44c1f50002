// The program as installed: started from a folder of the user's with HOME and the XDG folders in
// a temporary place, it keeps its archive and icons in those folders and writes nothing else of
// its own anywhere; of several running copies only one polls.
#include "app/SDIMain.h"
#include "archive/Clock.h"
#include "archive/PollLock.h"
#include "tests/support/AppTestMain.h"
#include "tests/support/ShowMainWindow.h"
#include "tools/standin/StandIn.h"

#include <QDirIterator>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>

namespace {

constexpr int kPatienceMs = 60000;

QString installedProgram() {
    return qEnvironmentVariable("SKYLOOM_INSTALL_ROOT") + QStringLiteral("/usr/bin/skyloom");
}

// A user's folders in a temporary place: home, the XDG folders (inside home when unset, as
// their defaults are) and the working folder the program is started from.
class UserPlace {
public:
    explicit UserPlace(bool xdgSet) : m_xdgSet(xdgSet) {
        QDir().mkpath(work());
        if (xdgSet) {
            for (const QString& folder : {dataHome(), cacheHome(), configHome()}) {
                QDir().mkpath(folder);
            }
        }
    }
    QString root() const { return m_dir.path(); }
    QString home() const { return root() + QStringLiteral("/home"); }
    QString work() const { return home() + QStringLiteral("/Dokumente"); }
    QString dataHome() const {
        return m_xdgSet ? root() + QStringLiteral("/xdg-data") : home() + "/.local/share";
    }
    QString cacheHome() const {
        return m_xdgSet ? root() + QStringLiteral("/xdg-cache") : home() + "/.cache";
    }
    QString configHome() const {
        return m_xdgSet ? root() + QStringLiteral("/xdg-config") : home() + "/.config";
    }
    QString archiveFolder() const { return dataHome() + QStringLiteral("/skyloom/Daten"); }
    QString iconFolder() const { return cacheHome() + QStringLiteral("/skyloom/icons"); }

    // The variables for the program; XDG ones only when set.
    void applyTo(QProcessEnvironment& environment) const {
        environment.insert(QStringLiteral("HOME"), home());
        for (const char* name : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"}) {
            environment.remove(QString::fromLatin1(name));
        }
        if (m_xdgSet) {
            environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome());
            environment.insert(QStringLiteral("XDG_CACHE_HOME"), cacheHome());
            environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome());
        }
    }
    void applyToThisProcess() const {
        qputenv("HOME", home().toLocal8Bit());
        for (const char* name : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"}) {
            qunsetenv(name);
        }
        if (m_xdgSet) {
            qputenv("XDG_DATA_HOME", dataHome().toLocal8Bit());
            qputenv("XDG_CACHE_HOME", cacheHome().toLocal8Bit());
            qputenv("XDG_CONFIG_HOME", configHome().toLocal8Bit());
        }
    }

    // Every file of ours that lies outside our two folders, and every file at all in home itself
    // or the working folder. Qt and the libraries below it keep caches and settings of their own
    // under the XDG folders (fontconfig's cache, say); those are not the program's files. Ours
    // are recognised by name: our folder name, or an archive, lock, template or icon file.
    QStringList strayFiles() const {
        QStringList stray;
        QDirIterator files(root(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            const QString folder = QFileInfo(file).absolutePath();
            const QString name = QFileInfo(file).fileName();
            if (folder == archiveFolder() && (name == QLatin1String("WetterDB.sqlite") ||
                                              name == QLatin1String(archive::PollLock::kFileName))) {
                continue;
            }
            if (folder == iconFolder() && name.endsWith(QLatin1String(".png"))) {
                continue;
            }
            static const QRegularExpression ours(QStringLiteral(R"(skyloom|\.(png|sqlite|rtm|lock)$)"),
                                                 QRegularExpression::CaseInsensitiveOption);
            if (folder == home() || folder == work() || ours.match(file).hasMatch()) {
                stray << file.mid(root().size() + 1);
            }
        }
        return stray;
    }

private:
    QTemporaryDir m_dir;
    bool m_xdgSet;
};

// The installed program, started as a desktop's launcher would, headless.
class InstalledProgram {
public:
    InstalledProgram(const UserPlace& user, const standin::StandIn& standIn) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        user.applyTo(environment);
        environment.insert(QStringLiteral("SKYLOOM_API_HOST"), standIn.hostAndPort());
        environment.insert(QStringLiteral("SKYLOOM_ICON_HOST"), standIn.hostAndPort());
        m_process.setProcessEnvironment(environment);
        m_process.setWorkingDirectory(user.work());
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(installedProgram(), {});
    }
    ~InstalledProgram() { kill(); }
    bool started() { return m_process.waitForStarted(kPatienceMs); }
    bool running() const { return m_process.state() == QProcess::Running; }
    qint64 pid() const { return m_process.processId(); }
    // As the session ends or a crash does: no chance to clean up.
    void kill() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(kPatienceMs);
        }
    }

private:
    QProcess m_process;
};

// The PID the poll lock file names, 0 when there is none.
qint64 lockHolder(const UserPlace& user) {
    QFile file(user.archiveFolder() + QLatin1Char('/') + QLatin1String(archive::PollLock::kFileName));
    if (!file.open(QIODevice::ReadOnly)) {
        return 0;
    }
    return file.readLine().trimmed().toLongLong();
}

// The current weather in German: the last request of the start, which writes the stored
// settings (language last) once the window shows.
int startUpDone(const standin::StandIn& standIn) {
    int count = 0;
    for (const QString& line : standIn.requestLines()) {
        count += line.contains(QLatin1String("/data/2.5/weather?")) && line.contains(QLatin1String("lang=de"))
                     ? 1
                     : 0;
    }
    return count;
}

} // namespace

class TestInstalledProgram : public QObject {
    Q_OBJECT
    standin::StandIn m_standIn;

private slots:
    void initTestCase() {
        QVERIFY2(QFileInfo(installedProgram()).isExecutable(), qPrintable(installedProgram()));
        QVERIFY(m_standIn.start());
    }
    void init() { m_standIn.clearRequestLines(); }

    void startedFromAFolderOfTheUsersItKeepsItsFilesInTheXdgFolders_data() {
        QTest::addColumn<bool>("xdgSet");
        QTest::newRow("XDG folders set") << true;
        QTest::newRow("XDG folders unset") << false;
    }
    void startedFromAFolderOfTheUsersItKeepsItsFilesInTheXdgFolders() {
        QFETCH(bool, xdgSet);
        const UserPlace user(xdgSet);
        InstalledProgram program(user, m_standIn);
        QVERIFY(program.started());
        // Its start asks for the default place's weather after it opened the archive it created.
        QTRY_VERIFY_WITH_TIMEOUT(startUpDone(m_standIn) > 0, kPatienceMs);
        QTRY_COMPARE_WITH_TIMEOUT(lockHolder(user), program.pid(), kPatienceMs);
        QVERIFY(program.running());
        QVERIFY(QFileInfo(user.archiveFolder() + QStringLiteral("/WetterDB.sqlite")).size() > 0);
        program.kill();
        QCOMPARE(user.strayFiles(), QStringList());
    }

    // The window of an installed program shows a place's weather: the icons go to the cache.
    void iconsGoToTheCacheFolder() {
        const UserPlace user(true);
        user.applyToThisProcess();
        QVERIFY(QDir::setCurrent(user.work()));
        const standin::ServiceEnvironment service(m_standIn);
        {
            app::TSDIAppForm window(installedProgram(), archive::systemClock());
            QVERIFY(showMainWindow(window));
            QTRY_VERIFY_WITH_TIMEOUT(!window.startUpPending(), kPatienceMs);
            searchPlace(window, QStringLiteral("Koblenz"));
            QVERIFY(!window.findChild<QLabel*>(QStringLiteral("Image"))->pixmap().isNull());
        }
        QVERIFY(QDir::setCurrent(QDir::tempPath()));
        QVERIFY(!QDir(user.iconFolder()).entryList({QStringLiteral("*.png")}).isEmpty());
        QCOMPARE(user.strayFiles(), QStringList());
        QVERIFY(widgets::SystemDialogs::shown().isEmpty());
    }

    void onlyOneRunningCopyPolls() {
        const UserPlace user(true);
        InstalledProgram first(user, m_standIn);
        QVERIFY(first.started());
        const qint64 firstPid = first.pid();
        QTRY_COMPARE_WITH_TIMEOUT(lockHolder(user), firstPid, kPatienceMs);

        // A second copy starts and runs, but leaves the poll to the first.
        m_standIn.clearRequestLines();
        InstalledProgram second(user, m_standIn);
        QVERIFY(second.started());
        QTRY_VERIFY_WITH_TIMEOUT(startUpDone(m_standIn) > 0, kPatienceMs);
        QVERIFY(second.running());
        QCOMPARE(lockHolder(user), firstPid);

        // The first is killed: its lock stays behind, and the next copy to start takes it over.
        first.kill();
        second.kill();
        QCOMPARE(lockHolder(user), firstPid);
        InstalledProgram third(user, m_standIn);
        QVERIFY(third.started());
        QTRY_COMPARE_WITH_TIMEOUT(lockHolder(user), third.pid(), kPatienceMs);
    }
};

SKYLOOM_APP_TEST_MAIN(TestInstalledProgram)
#include "tst_installed_program.moc"
