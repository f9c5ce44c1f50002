// Where the program keeps its files: beside itself in a build tree, in the user's XDG folders
// when installed; and the archive that only an installed program creates.
#include "archive/ArchiveDatabase.h"
#include "archive/DataFolders.h"
#include "tests/support/ArchiveFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using archive::DataFolders;
using archive::UserFolders;

namespace {

// A program folder as a build tree or an install tree lays it out.
class FakeTree {
public:
    enum Kind { BuildTree, InstallTree, MarkerIsAFile };

    explicit FakeTree(Kind kind) {
        QDir().mkpath(bin());
        if (kind == InstallTree) {
            QDir().mkpath(root() + QStringLiteral("/usr/share/skyloom"));
        } else if (kind == MarkerIsAFile) {
            QDir().mkpath(root() + QStringLiteral("/usr/share"));
            QFile marker(root() + QStringLiteral("/usr/share/skyloom"));
            marker.open(QIODevice::WriteOnly);
        }
    }
    QString root() const { return m_dir.path(); }
    QString bin() const { return root() + QStringLiteral("/usr/bin"); }
    QString program() const { return bin() + QStringLiteral("/skyloom"); }

private:
    QTemporaryDir m_dir;
};

} // namespace

class TestDataFolders : public QObject {
    Q_OBJECT

private slots:
    void foldersFollowTheProgramsPlace_data();
    void foldersFollowTheProgramsPlace();
    void installedProgramCreatesItsArchive();
    void buildTreeNeverCreatesTheArchive();
    void iconFolderIsMadeWhenMissing();
};

void TestDataFolders::foldersFollowTheProgramsPlace_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("dataHome");
    QTest::addColumn<QString>("cacheHome");
    QTest::addColumn<bool>("installed");
    // Relative to the fake tree's root, "~" the user's home; an empty icon folder is the working folder.
    QTest::addColumn<QString>("archiveFolder");
    QTest::addColumn<QString>("iconFolder");

    // In a build tree the XDG values are ignored: the archive sits in Daten inside the program
    // folder, and no icon folder is named.
    QTest::newRow("build tree") << int(FakeTree::BuildTree) << "/x/data"
                                << "/x/cache" << false << "/usr/bin/Daten"
                                << "";
    // The marker path exists here but is a plain file, and that is not taken as an install. The
    // empty XDG values show that this case does not fall back to home folders either.
    QTest::newRow("marker is a file, not a folder") << int(FakeTree::MarkerIsAFile) << ""
                                                    << "" << false << "/usr/bin/Daten"
                                                    << "";
    // The trailing slash on the cache value does not double up: the icon folder comes out as
    // cache/skyloom/icons/ with a single slash and a trailing one. The archive folder has no
    // trailing slash.
    QTest::newRow("installed, XDG folders set") << int(FakeTree::InstallTree) << "/x/data"
                                                << "/x/cache/" << true << "/x/data/skyloom/Daten"
                                                << "/x/cache/skyloom/icons/";
    // With both XDG values empty, the home folder's .local/share and .cache are used in their
    // place.
    QTest::newRow("installed, XDG folders unset") << int(FakeTree::InstallTree) << ""
                                                  << "" << true << "~/.local/share/skyloom/Daten"
                                                  << "~/.cache/skyloom/icons/";
}

void TestDataFolders::foldersFollowTheProgramsPlace() {
    QFETCH(int, kind);
    QFETCH(QString, dataHome);
    QFETCH(QString, cacheHome);
    QFETCH(bool, installed);
    QFETCH(QString, archiveFolder);
    QFETCH(QString, iconFolder);
    const FakeTree tree(static_cast<FakeTree::Kind>(kind));
    const QString home = QStringLiteral("/home/anna");
    // expand turns a row's path into the expected absolute one. "~" becomes the home passed in,
    // and a "/usr/" path is put under the fake root, so "/usr/bin/Daten" becomes root +
    // "/usr/bin/Daten". Anything else, such as "/x/data/skyloom/Daten", stays as it is.
    const auto expand = [&](QString path) {
        if (path.startsWith(QLatin1Char('~'))) {
            // path is a copy taken by value, so only the leading tilde of this copy is replaced.
            return path.replace(0, 1, home);
        }
        return path.startsWith(QLatin1String("/usr/")) ? tree.root() + path : path;
    };

    // All three user folders are passed in explicitly, so this test reads nothing from the real
    // environment.
    const DataFolders folders =
        DataFolders::forProgram(tree.program(), UserFolders{home, dataHome, cacheHome});
    QCOMPARE(folders.installed(), installed);
    QCOMPARE(folders.createsArchive(), installed);
    QCOMPARE(folders.programFolder(), tree.bin() + QLatin1Char('/'));
    QCOMPARE(folders.archiveFolder(), expand(archiveFolder));
    // archiveFile is the archive folder plus "/WetterDB.sqlite", so the folder itself must end
    // without a slash.
    QCOMPARE(folders.archiveFile(), expand(archiveFolder) + QStringLiteral("/WetterDB.sqlite"));
    QCOMPARE(folders.iconFolder(), iconFolder.isEmpty() ? QString() : expand(iconFolder));
}

// This test sets the process environment and does not restore it: HOME points at a temporary
// folder and XDG_DATA_HOME is removed. XDG_CACHE_HOME is given a relative value, which the
// expected icon folder under HOME/.cache shows is not used.
void TestDataFolders::installedProgramCreatesItsArchive() {
    const FakeTree tree(FakeTree::InstallTree);
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qunsetenv("XDG_DATA_HOME");
    qputenv("XDG_CACHE_HOME", "relative/is/ignored");
    const QString archiveFile = home.filePath(QStringLiteral(".local/share/skyloom/Daten/WetterDB.sqlite"));

    archive::ArchiveDatabase database;
    // An empty list means all three tables opened. The archive file did not exist beforehand, so
    // this call created it.
    QCOMPARE(database.OpenTables(tree.program()), QStringList());
    QCOMPARE(database.DatabaseFile(), archiveFile);
    QVERIFY(QFile::exists(archiveFile));
    // A newly created archive already has a filled Setup row, not an empty table.
    QCOMPARE(database.SetUpTable().AsInteger(QStringLiteral("Zeit1")), 7);
    QCOMPARE(database.Folders().iconFolder(), home.filePath(QStringLiteral(".cache/skyloom/icons/")));
    // The archive of an earlier start is the one opened again, not replaced.
    RawArchive(archiveFile).exec(QStringLiteral("INSERT INTO Orte (Orte) VALUES ('Aachen')"));
    // Opening a second time must reuse the file. Finding the row written through the separate raw
    // connection proves the file was neither recreated nor emptied.
    QCOMPARE(database.OpenTables(tree.program()), QStringList());
    QCOMPARE(database.OrteTable().AsString(QStringLiteral("Orte")), QStringLiteral("Aachen"));
    // Nothing beside the program.
    QCOMPARE(QDir(tree.bin()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// Even without an archive, DatabaseFolder is reported as Daten in the program folder. The three
// messages are one per table, and nothing is created on disk.
void TestDataFolders::buildTreeNeverCreatesTheArchive() {
    const ProgramFolder folder(ProgramFolder::WithoutArchive);
    archive::ArchiveDatabase database;
    QCOMPARE(database.OpenTables(folder.programFile()).size(), 3);
    QCOMPARE(database.DatabaseFolder(), folder.appPath() + QStringLiteral("Daten"));
    QVERIFY(!QFileInfo::exists(folder.appPath() + QStringLiteral("Daten")));
}

// With empty XDG values the icon folder lies under the temporary home, which starts out without
// it. makeIconFolder creates it and reports true.
void TestDataFolders::iconFolderIsMadeWhenMissing() {
    const FakeTree tree(FakeTree::InstallTree);
    QTemporaryDir home;
    const DataFolders folders = DataFolders::forProgram(tree.program(), UserFolders{home.path(), {}, {}});
    QVERIFY(!QFileInfo::exists(folders.iconFolder()));
    QVERIFY(folders.makeIconFolder());
    QVERIFY(QFileInfo(folders.iconFolder()).isDir());
    // A program outside any install tree names no icon folder, as the build-tree rows show.
    // makeIconFolder still reports success for it.
    QVERIFY(DataFolders::forProgram(QStringLiteral("/nowhere/Skyloom")).makeIconFolder());
}

QTEST_GUILESS_MAIN(TestDataFolders)
#include "tst_datafolders.moc"
