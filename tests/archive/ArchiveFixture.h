/*
 * ProgramFolder owns a QTemporaryDir, so the folder and everything archive::createArchive or the
 * program writes into it are removed with the object. programFile and databaseFile are built from
 * appPath, which always ends in a slash. RawArchive registers a uniquely named QSQLITE connection
 * for its lifetime and removes it in its destructor, so it can run beside the program's own
 * connection. walk drives any data set through First, Eof and Next.
 */
#pragma once

// A program folder in a temporary directory, with or without an archive beside it, and a
// second raw connection to change the archive behind the program's back.
#include "Schema.h"
#include "SqlUtil.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

class ProgramFolder {
public:
    enum Archive { WithArchive, WithoutArchive };

    // A subfolder "bin" gives the app path "<temp>/bin/"; mkpath creates it first, so
    // createArchive works in that deeper folder.
    explicit ProgramFolder(Archive archive = WithArchive, const QString& subfolder = {}) {
        m_appPath = m_dir.path() + QLatin1Char('/');
        if (!subfolder.isEmpty()) {
            m_appPath += subfolder + QLatin1Char('/');
            QDir().mkpath(m_appPath);
        }
        if (archive == WithArchive) {
            archive::createArchive(m_appPath);
        }
    }

    QString appPath() const { return m_appPath; }
    QString programFile() const { return m_appPath + QStringLiteral("Skyloom"); }
    QString databaseFile() const { return archive::archiveFilePath(m_appPath); }

private:
    QTemporaryDir m_dir;
    QString m_appPath;
};

// Runs statements on the archive through a connection of its own.
class RawArchive {
public:
    explicit RawArchive(const QString& file) : m_name(archive::uniqueConnectionName(QStringLiteral("raw"))) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
        // A failed open is not reported here; later exec and scalar calls fail and log the
        // driver's error instead.
        db.open();
    }
    ~RawArchive() {
        // With false, the registered connection is fetched without being reopened; the temporary
        // handle is gone before removeDatabase runs.
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    RawArchive(const RawArchive&) = delete;
    RawArchive& operator=(const RawArchive&) = delete;

    bool exec(const QString& statement) {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        const bool ok = query.exec(statement);
        if (!ok) {
            qWarning("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
        }
        return ok;
    }

    // Returns an invalid QVariant when the statement fails or yields no row, so toInt() on it
    // reads 0.
    QVariant scalar(const QString& statement) {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        if (!query.exec(statement) || !query.next()) {
            qWarning("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
            return {};
        }
        return query.value(0);
    }

    QStringList column(const QString& statement) {
        QStringList values;
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        // Errors are not checked: a failed statement gives an empty list without a warning.
        query.exec(statement);
        while (query.next()) {
            values << query.value(0).toString();
        }
        return values;
    }

private:
    QString m_name;
};

// Reads a field of every row of a data set in walk order.
template <typename DataSet> QStringList walk(DataSet& set, const QString& field) {
    QStringList values;
    for (set.First(); !set.Eof(); set.Next()) {
        values << set.AsString(field);
    }
    return values;
}
