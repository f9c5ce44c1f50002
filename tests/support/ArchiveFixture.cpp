/*
 * Sets up a program folder inside a temporary directory, optionally below a subfolder and
 * optionally with a fresh archive. RawArchive opens a second SQLite connection on an archive file
 * under a unique connection name, so tests can run statements outside the program. It registers
 * that connection in its constructor and removes it in its destructor. exec, scalar and column
 * each build a query on the named connection, so they work only while the object lives.
 */
#include "tests/support/ArchiveFixture.h"

ProgramFolder::ProgramFolder(Archive archive, const QString& subfolder) {
    // m_dir.path() has no trailing slash; appending '/' lets programFile() and the archive path be
    // formed by plain concatenation.
    m_appPath = m_dir.path() + QLatin1Char('/');
    if (!subfolder.isEmpty()) {
        m_appPath += subfolder + QLatin1Char('/');
        // Only a subfolder needs creating; the temporary directory itself already exists.
        QDir().mkpath(m_appPath);
    }
    if (archive == WithArchive) {
        archive::createArchive(m_appPath);
    }
}

QString ProgramFolder::databaseFile() const {
    return archive::archiveFilePath(m_appPath);
}

RawArchive::RawArchive(const QString& file) : m_name(archive::uniqueConnectionName(QStringLiteral("raw"))) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(file);
    // A failed open is not reported here; it shows up later as failing statements in exec, scalar
    // or column.
    db.open();
}

RawArchive::~RawArchive() {
    // The false argument looks up the connection without opening it again; closing before
    // removeDatabase releases the file.
    QSqlDatabase::database(m_name, false).close();
    QSqlDatabase::removeDatabase(m_name);
}

bool RawArchive::exec(const QString& statement) {
    QSqlQuery query(QSqlDatabase::database(m_name, false));
    const bool ok = query.exec(statement);
    if (!ok) {
        qWarning("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
    }
    return ok;
}

QVariant RawArchive::scalar(const QString& statement) {
    QSqlQuery query(QSqlDatabase::database(m_name, false));
    // A failed statement and an empty result both count as failure: a warning is logged and an
    // invalid QVariant is returned.
    if (!query.exec(statement) || !query.next()) {
        qWarning("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
        return {};
    }
    return query.value(0);
}

QStringList RawArchive::column(const QString& statement) {
    QStringList values;
    QSqlQuery query(QSqlDatabase::database(m_name, false));
    // Errors are not logged here; a failed statement simply yields an empty list.
    query.exec(statement);
    while (query.next()) {
        values << query.value(0).toString();
    }
    return values;
}

// The recursive CTE yields i = 1 to count, and each row's date is first plus i*28/(count+1) days
// in integer division, so for count 3 the dates are 7, 14 and 21 days on, always below 28.
bool RawArchive::storeMeasuringPoints(int count, const QDate& first) {
    const QString n = QString::number(count);
    // Joined, not QString::arg: the printf format holds a "%" of its own.
    return exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ") +
                n +
                QStringLiteral(") INSERT INTO WetterHist (Ort, Datum, Uhrzeit) "
                               "SELECT printf('Messpunkt %04d', i), date('") +
                first.toString(Qt::ISODate) + QStringLiteral("', '+' || (i * 28 / (") + n +
                QStringLiteral(" + 1)) || ' days'), '12:00:00' FROM n"));
}

QString measuringPoint(int number) {
    // Pads to four digits with zeros as printf's %04d does in storeMeasuringPoints, so 7 gives
    // "Messpunkt 0007" and both sides match.
    return QStringLiteral("Messpunkt %1").arg(number, 4, 10, QLatin1Char('0'));
}
