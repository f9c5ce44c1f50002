#pragma once

#include "archive/ArchiveTable.h"
#include "archive/DataFolders.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace archive {

// The archive connection "WetterDB" and its three table views, owned by the main window for
// the whole run. The connection works on "Daten/WetterDB.sqlite" in the archive folder that
// DataFolders decides (beside the program in a build tree), which it opens read-write, with a
// busy time-out so that several programs can append to one archive. Only an installed program
// creates a missing archive, before connecting.
class ArchiveDatabase : public QObject {
    Q_OBJECT

public:
    static constexpr int kDefaultBusyTimeoutMs = 10000;

    // Loads the SQLite driver on a thread of its own while the program builds its window, so that
    // connecting later finds it loaded. Needs the application object; connecting waits for it.
    static void prepareDriverInBackground();
    // Waits until that is done, if it runs; before the application object goes.
    static void waitForDriver();

    explicit ArchiveDatabase(QObject* parent = nullptr);
    ~ArchiveDatabase() override;

    // Reconnects to the archive of the program at programFilePath and opens Orte (ordered by
    // ortix), WetterHist and Setup in this order. A table that cannot be opened stays closed and
    // adds "Datei nicht gefunden :   " + its table name to the answer, in table order; the
    // caller shows those messages. A missing folder or file is no error of connecting.
    // Throws StoreError when the connection itself cannot be made (no SQLite driver), or when
    // an installed program cannot create its missing archive.
    QStringList OpenTables(const QString& programFilePath);

    // The program folder with a trailing separator; empty before OpenTables.
    QString AppPath() const { return m_folders.programFolder(); }
    // Where the archive, the report template and the icons live; set by OpenTables.
    const DataFolders& Folders() const { return m_folders; }
    // The folder "Daten" the archive lives in: AppPath + "Daten" in a build tree.
    QString DatabaseFolder() const;
    QString DatabaseFile() const;

    // The Qt SQL connection the tables and the history query share.
    QString ConnectionName() const { return m_connectionName; }
    bool IsConnected() const { return !m_connectionName.isEmpty(); }
    // Closes the tables (dropping pending edits) and the connection.
    void Disconnect();

    // Applies at the next OpenTables.
    void SetBusyTimeout(int milliseconds) { m_busyTimeoutMs = milliseconds; }
    int BusyTimeout() const { return m_busyTimeoutMs; }

    ArchiveTable& OrteTable() { return *m_orte; }
    ArchiveTable& WetterHistTable() { return *m_wetterHist; }
    ArchiveTable& SetUpTable() { return *m_setup; }

private:
    void connectTo(const QString& file);

    DataFolders m_folders;
    QString m_connectionName;
    int m_busyTimeoutMs = kDefaultBusyTimeoutMs;
    ArchiveTable* m_orte;
    ArchiveTable* m_wetterHist;
    ArchiveTable* m_setup;
};

} // namespace archive
