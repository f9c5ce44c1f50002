#include "archive/ArchiveDatabase.h"

#include "archive/Schema.h"
#include "archive/SqlUtil.h"
#include "archive/StoreError.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUrl>

#include <future>

namespace archive {

namespace {

const QString kDriver = QStringLiteral("QSQLITE");

// SQLite reads the file name as a URI so that mode=rw can forbid creating it; the path is
// percent-encoded so that "?" or "#" in a folder name stay part of the path.
QString readWriteUri(const QString& file) {
    return QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw");
}

std::future<void>& driverPreparation() {
    static std::future<void> running;
    return running;
}

} // namespace

void ArchiveDatabase::prepareDriverInBackground() {
    if (driverPreparation().valid())
        return;
    driverPreparation() = std::async(std::launch::async, [] {
        // Creating a connection loads the driver's plugin and its SQLite library; Qt keeps both
        // loaded once the connection is gone. Nothing is opened.
        const QString name = QStringLiteral("skyloom-driver-preparation");
        if (QSqlDatabase::isDriverAvailable(kDriver))
            QSqlDatabase::addDatabase(kDriver, name);
        QSqlDatabase::removeDatabase(name);
    });
}

void ArchiveDatabase::waitForDriver() {
    if (driverPreparation().valid())
        driverPreparation().get();
}

ArchiveDatabase::ArchiveDatabase(QObject* parent)
    : QObject(parent),
      m_orte(new ArchiveTable(QStringLiteral("OrteTable"), QStringLiteral("Orte"), orteFields(), this)),
      m_wetterHist(new ArchiveTable(QStringLiteral("WetterHistTable"), QStringLiteral("WetterHist"),
                                    wetterHistFields(), this)),
      m_setup(new ArchiveTable(QStringLiteral("SetUpTable"), QStringLiteral("Setup"), setupFields(), this)) {
    m_orte->SetIndexName(QStringLiteral("ortix"));
}

ArchiveDatabase::~ArchiveDatabase() {
    Disconnect();
}

QStringList ArchiveDatabase::OpenTables(const QString& programFilePath) {
    Disconnect();
    m_folders = DataFolders::forProgram(programFilePath);
    if (m_folders.createsArchive()) {
        createArchiveFile(DatabaseFile());
    }
    connectTo(DatabaseFile());

    QStringList messages;
    for (ArchiveTable* table : {m_orte, m_wetterHist, m_setup}) {
        try {
            table->Open(m_connectionName);
        } catch (const StoreError&) {
            messages << QStringLiteral("Datei nicht gefunden :   ") + table->TableName();
        }
    }
    return messages;
}

QString ArchiveDatabase::DatabaseFolder() const {
    return m_folders.archiveFolder();
}

QString ArchiveDatabase::DatabaseFile() const {
    return m_folders.archiveFile();
}

void ArchiveDatabase::Disconnect() {
    for (ArchiveTable* table : {m_orte, m_wetterHist, m_setup}) {
        table->Close();
    }
    if (m_connectionName.isEmpty()) {
        return;
    }
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    m_connectionName.clear();
}

void ArchiveDatabase::connectTo(const QString& file) {
    waitForDriver();
    if (!QSqlDatabase::isDriverAvailable(kDriver)) {
        throw StoreError(QStringLiteral("Der Datenbanktreiber %1 ist nicht verfügbar").arg(kDriver));
    }
    const QString name = uniqueConnectionName(QStringLiteral("WetterDB"));
    QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, name);
    db.setDatabaseName(readWriteUri(QDir::cleanPath(file)));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(m_busyTimeoutMs));
    // The file is opened by the first table; a missing file fails each table, not the connection.
    m_connectionName = name;
}

} // namespace archive
