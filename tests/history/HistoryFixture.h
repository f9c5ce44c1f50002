#pragma once

// An archive with a handful of readings around May 2024, opened as the main window opens it,
// and a history window on it that believes today is a given day.
#include "archive/ArchiveDatabase.h"
#include "archive/Clock.h"
#include "history/WetterHist.h"
#include "tests/support/ArchiveFixture.h"
#include "tests/support/OpenArchive.h"
#include "widgets/ColumnListModel.h"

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
    explicit HistoryFixture(const QStringList& prepare = {}) : m_archive(prepare) {
        for (const Reading& r : mayReadings()) {
            const bool stored = m_archive.wetterHist().Append({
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

    archive::ArchiveDatabase& database() { return m_archive.database(); }
    // Stores count more readings straight into the file: "Messpunkt 0001" to "Messpunkt <count>",
    // spread over 2 to 29 May 2024 in that order, more than a grid's first rows.
    void storeManyReadings(int count) {
        RawArchive(m_archive.databaseFile()).storeMeasuringPoints(count, QDate(2024, 5, 2));
    }
    int readingsInArchive() {
        RawArchive raw(m_archive.databaseFile());
        return raw.scalar(QStringLiteral("SELECT count(*) FROM WetterHist")).toInt();
    }

    // A new window, as the main window creates it per click.
    std::unique_ptr<history::TWetterHistForm> openWindow(const QDate& today = QDate(2024, 5, 10)) {
        m_clock.setNow(QDateTime(today, QTime(9, 30)));
        return std::make_unique<history::TWetterHistForm>(m_archive.database(), nullptr, m_clock);
    }

private:
    OpenArchive m_archive;
    archive::ManualClock m_clock;
};

// The text a grid shows in the column of a field, row by row.
inline QStringList shownColumn(const QTableView& grid, const QString& field) {
    const QAbstractItemModel* model = grid.model();
    int column = -1;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (model->headerData(c, Qt::Horizontal, widgets::ColumnListModel::FieldNameRole).toString() == field)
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
