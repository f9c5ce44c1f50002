#pragma once

#include <QString>

namespace archive {

// The user's folders from the environment, as the XDG base directory rules give them.
struct UserFolders {
    QString home;
    // Empty when the variable is unset; a relative path counts as unset.
    QString dataHome;
    QString cacheHome;

    static UserFolders fromEnvironment();
};

// Where the program keeps its files, decided in one place from where its file lies.
//
// A build tree keeps everything beside the program: the archive folder "Daten" there and the
// icons in the working folder, and it never creates the archive. An installed program is known
// by what installing puts beside it, the folder ../share/skyloom; it cannot write beside itself,
// so it keeps the archive folder under $XDG_DATA_HOME/skyloom/ and the icons under
// $XDG_CACHE_HOME/skyloom/icons/, and creates a missing archive there itself.
class DataFolders {
public:
    // The folder that tells an installed program from a build tree, relative to the program's folder.
    static constexpr char kInstalledMarker[] = "../share/skyloom";

    static DataFolders forProgram(const QString& programFilePath,
                                  const UserFolders& user = UserFolders::fromEnvironment());

    bool installed() const { return m_installed; }
    // The folder of the program file, with its trailing separator.
    const QString& programFolder() const { return m_programFolder; }
    // The folder "Daten" that holds the archive and the report template, without a trailing separator.
    const QString& archiveFolder() const { return m_archiveFolder; }
    QString archiveFile() const;
    // The folder of the icon cache, with its trailing separator; empty for the working folder.
    const QString& iconFolder() const { return m_iconFolder; }
    // Whether the program creates a missing archive itself.
    bool createsArchive() const { return m_installed; }

    // Creates the icon folder when it is missing; true when it exists afterwards. The working
    // folder always exists.
    bool makeIconFolder() const;

private:
    bool m_installed = false;
    QString m_programFolder;
    QString m_archiveFolder;
    QString m_iconFolder;
};

} // namespace archive
