/*
 * Works out the program's folders from where its file lies and from the user's XDG folders.
 * forProgram first tests for the installed marker folder beside the program. Without it, the
 * archive folder lies beside the program and the icon folder stays empty, meaning the working
 * folder. With it, both move under the user's data and cache homes.
 */
#include "archive/DataFolders.h"

#include "archive/Schema.h"

#include <QDir>
#include <QFileInfo>

namespace archive {

namespace {

const QString kProgramFolderName = QStringLiteral("skyloom");

// The XDG rules ignore a relative path as if the variable were unset.
QString absoluteOrEmpty(const QString& path) {
    return QDir::isAbsolutePath(path) ? QDir::cleanPath(path) : QString();
}

QString withSeparator(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

UserFolders UserFolders::fromEnvironment() {
    return {QDir::homePath(), absoluteOrEmpty(qEnvironmentVariable("XDG_DATA_HOME")),
            absoluteOrEmpty(qEnvironmentVariable("XDG_CACHE_HOME"))};
}

DataFolders DataFolders::forProgram(const QString& programFilePath, const UserFolders& user) {
    DataFolders folders;
    folders.m_programFolder = withSeparator(QFileInfo(programFilePath).absolutePath());
    // isDir is false for a missing path or a plain file, so only an existing folder marks an
    // install.
    folders.m_installed = QFileInfo(folders.m_programFolder + QLatin1String(kInstalledMarker)).isDir();
    if (!folders.m_installed) {
        folders.m_archiveFolder = folders.m_programFolder + QLatin1String(kDataFolder);
        return folders;
    }
    const QString home = QDir::cleanPath(user.home);
    // An unset variable falls back under home, e.g. home /home/u gives /home/u/.local/share and
    // /home/u/.cache.
    const QString dataHome = user.dataHome.isEmpty() ? home + QStringLiteral("/.local/share") : user.dataHome;
    const QString cacheHome = user.cacheHome.isEmpty() ? home + QStringLiteral("/.cache") : user.cacheHome;
    folders.m_archiveFolder =
        withSeparator(dataHome) + kProgramFolderName + QLatin1Char('/') + QLatin1String(kDataFolder);
    folders.m_iconFolder = withSeparator(cacheHome) + kProgramFolderName + QStringLiteral("/icons/");
    return folders;
}

QString DataFolders::archiveFile() const {
    return m_archiveFolder.isEmpty() ? QString()
                                     : m_archiveFolder + QLatin1Char('/') + QLatin1String(kDatabaseFileName);
}

bool DataFolders::makeIconFolder() const {
    // An empty icon folder is the working folder, so nothing is made and the answer is true.
    return m_iconFolder.isEmpty() || QDir().mkpath(m_iconFolder);
}

} // namespace archive
