#pragma once

// An archive with a handful of readings around May 2024, opened as the main window opens it,
// and a history window on it that believes today is a given day.
#include "ArchiveDatabase.h"
#include "ArchiveFixture.h"
#include "Clock.h"
#include "ColumnListModel.h"
#include "WetterHist.h"

#include <QDate>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <QTime>

#include <memory>

struct Reading {
    QString place;
    QDate date;
    QString time;
};

// In the order they are stored; readings of one day come back in this order.
inline const QList<Reading>& mayReadings() {
    static const QList<Reading> readings{
        {QStringLiteral("Koblenz, DE"), QDate(2024, 4, 30), QStringLiteral("18:00:00")},
        {QStringLiteral("Koblenz, DE"), QDate(2024, 5, 1), QStringLiteral("07:00:00")},
        {QStringLiteral("Köln, DE"), QDate(2024, 5, 1), QStringLiteral("12:00:00")},
        {QStringLiteral("Mainz_1, DE"), QDate(2024, 5, 31), QStringLiteral("18:00:00")},
        {QStringLiteral("KÖLN, DE"), QDate(2024, 5, 14), QStringLiteral("07:00:00")},
        {QStringLiteral("Bonn, DE"), QDate(2024, 5, 15), QStringLiteral("12:00:00")},
        {QStringLiteral("Mainz, DE"), QDate(2024, 5, 20), QStringLiteral("07:00:00")},
        {QStringLiteral("Koblenz, DE"), QDate(2024, 6, 1), QStringLiteral("07:00:00")},
    };
    return readings;
}

class HistoryFixture {
public:
    // Statements run on the new archive before the program opens it.
    explicit HistoryFixture(const QStringList& prepare = {}) {
        {
            RawArchive raw(m_folder.databaseFile());
            for (const QString& statement : prepare)
                raw.exec(statement);
        }
        const QStringList failures = m_database.OpenTables(m_folder.programFile());
        if (!failures.isEmpty())
            qFatal("%s", qPrintable(failures.join(QLatin1Char('\n'))));
        for (const Reading& r : mayReadings()) {
            const bool stored = m_database.WetterHistTable().Append({
                {QStringLiteral("Ort"), r.place},
                {QStringLiteral("Datum"), r.date},
                {QStringLiteral("Uhrzeit"), QTime::fromString(r.time)},
                {QStringLiteral("Temperatur"), QStringLiteral("12,5 °C")},
                {QStringLiteral("Beschreibung"), QStringLiteral("Leichter Regen")},
                {QStringLiteral("Bewoelkung"), QStringLiteral("75 %")},
            });
            if (!stored)
                qFatal("reading not stored");
        }
    }

    archive::ArchiveDatabase& database() { return m_database; }
    // Stores count more readings straight into the file: "Messpunkt 0001" to "Messpunkt <count>",
    // spread over 2 to 29 May 2024 in that order, more than a grid's first rows.
    void storeManyReadings(int count) {
        RawArchive raw(m_folder.databaseFile());
        // Joined, not QString::arg: the printf format holds a "%" of its own.
        const QString n = QString::number(count);
        raw.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ") +
                 n +
                 QStringLiteral(") INSERT INTO WetterHist (Ort, Datum, Uhrzeit) "
                                "SELECT printf('Messpunkt %04d', i), date('2024-05-02', '+' || (i * 28 / (") +
                 n + QStringLiteral(" + 1)) || ' days'), '12:00:00' FROM n"));
    }
    int readingsInArchive() {
        RawArchive raw(m_folder.databaseFile());
        return raw.scalar(QStringLiteral("SELECT count(*) FROM WetterHist")).toInt();
    }

    // A new window, as the main window creates it per click.
    std::unique_ptr<TWetterHistForm> openWindow(const QDate& today = QDate(2024, 5, 10)) {
        m_clock.setNow(QDateTime(today, QTime(9, 30)));
        return std::make_unique<TWetterHistForm>(m_database, nullptr, m_clock);
    }

private:
    ProgramFolder m_folder;
    archive::ArchiveDatabase m_database;
    archive::ManualClock m_clock;
};

// The text a grid shows in the column of a field, row by row.
inline QStringList shownColumn(const QTableView& grid, const QString& field) {
    const QAbstractItemModel* model = grid.model();
    int column = -1;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (model->headerData(c, Qt::Horizontal, ColumnListModel::FieldNameRole).toString() == field)
            column = c;
    }
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, column);
        const auto* delegate = qobject_cast<const QStyledItemDelegate*>(grid.itemDelegateForIndex(index));
        texts << delegate->displayText(index.data(), QLocale());
    }
    return texts;
}
