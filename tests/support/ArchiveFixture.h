#pragma once

// A program folder in a temporary directory, with or without an archive beside it, and a
// second raw connection to change the archive behind the program's back.
#include "archive/Schema.h"
#include "archive/SqlUtil.h"

#include <QDate>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>

class ProgramFolder {
public:
    enum Archive { WithArchive, WithoutArchive };

    explicit ProgramFolder(Archive archive = WithArchive, const QString& subfolder = {});

    QString appPath() const { return m_appPath; }
    QString programFile() const { return m_appPath + QStringLiteral("Skyloom"); }
    QString databaseFile() const;

private:
    QTemporaryDir m_dir;
    QString m_appPath;
};

// Runs statements on the archive through a connection of its own.
class RawArchive {
public:
    explicit RawArchive(const QString& file);
    ~RawArchive();
    RawArchive(const RawArchive&) = delete;
    RawArchive& operator=(const RawArchive&) = delete;

    bool exec(const QString& statement);
    QVariant scalar(const QString& statement);
    QStringList column(const QString& statement);

    // Stores count readings, measuringPoint(1) to measuringPoint(count), spread in that order
    // over the 28 days from first: more than a grid or a query reads at first.
    bool storeMeasuringPoints(int count, const QDate& first);

private:
    QString m_name;
};

// The place of the number-th reading that storeMeasuringPoints() stores: "Messpunkt 0001" onwards.
QString measuringPoint(int number);

// Reads a field of every row of a data set in walk order.
template <typename DataSet> QStringList walk(DataSet& set, const QString& field) {
    QStringList values;
    for (set.First(); !set.Eof(); set.Next()) {
        values << set.AsString(field);
    }
    return values;
}
