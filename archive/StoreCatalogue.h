#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace archive {

// An order of a table's rows that an installed index serves.
struct TableOrder {
    QString indexName;
    QStringList fields;  // as IndexFieldNames reads them back
    QStringList columns; // every column the order depends on
    QString clause;      // " ORDER BY …", ending in rowid so equal keys keep a stable order
};

// What the store knows about one table: its installed columns and its indexes, and which
// index serves an order. Every answer is read afresh, as a table may be rebuilt between calls.
class StoreCatalogue {
public:
    StoreCatalogue(QSqlDatabase db, QString tableName);

    // The installed columns in their order; "Tabelle '<name>' nicht gefunden" when there are none.
    QStringList columns() const;

    // The order of the index named (ignoring case), or of the fields given ("A", "A;B" split
    // already), or the store's own order when both are empty. An index must exist and have a
    // plain key; fields must be the leading columns of such an index (or the table's INTEGER
    // PRIMARY KEY), otherwise the store's error is thrown.
    TableOrder order(const QString& indexName, const QStringList& fieldNames) const;

private:
    struct Column {
        QString name;
        QString type;
        bool primaryKey = false;
    };
    struct Index {
        QString name;
        bool partial = false;
    };
    struct IndexKey {
        QStringList columns;
        QList<bool> descending;
        bool usable = true; // false for expression keys and other collations
    };

    QList<Column> readColumns() const;
    QList<Index> readIndexes() const;
    IndexKey readIndexKey(const QString& indexName) const;
    TableOrder orderByIndex(const QString& indexName) const;
    TableOrder orderByFields(const QStringList& fieldNames) const;

    mutable QSqlDatabase m_db;
    QString m_tableName;
};

} // namespace archive
