#include "archive/StoreCatalogue.h"

#include "archive/SqlUtil.h"
#include "archive/StoreError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <utility>

namespace archive {

namespace {

// A missing descending entry reads as false, so an empty list sorts every column ascending.
// ["Ort","Datum"] with [false,true] gives ORDER BY "Ort", "Datum" DESC, rowid, and no columns
// gives ORDER BY rowid.
QString orderClause(const QStringList& columns, const QList<bool>& descending) {
    QStringList terms;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        terms << quoteIdentifier(columns.at(i)) + (descending.value(i) ? QStringLiteral(" DESC") : QString());
    }
    terms << QStringLiteral("rowid"); // rows with equal keys keep a stable order
    return QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", "));
}

// A prefix test ignoring case: an index on (Ort, Datum) serves ["Ort"] and ["ort","Datum"] but not
// ["Datum"].
bool startsWith(const QStringList& columns, const QStringList& wanted) {
    if (columns.size() < wanted.size()) {
        return false;
    }
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        if (columns.at(i).compare(wanted.at(i), Qt::CaseInsensitive) != 0) {
            return false;
        }
    }
    return true;
}

// Runs a PRAGMA about one table or index; its columns are then read by name.
QSqlQuery pragma(QSqlDatabase& db, const char* name, const QString& subject) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // The subject is quoted, so names with spaces or quotes still work.
    if (!query.exec(QStringLiteral("PRAGMA %1(%2)").arg(QLatin1String(name), quoteIdentifier(subject)))) {
        throw StoreError(sqlErrorText(query.lastError()));
    }
    return query;
}

} // namespace

StoreCatalogue::StoreCatalogue(QSqlDatabase db, QString tableName)
    : m_db(std::move(db)), m_tableName(std::move(tableName)) {}

QStringList StoreCatalogue::columns() const {
    QStringList names;
    for (const Column& column : readColumns()) {
        names << column.name;
    }
    // table_info returns no rows for a table that does not exist, so an empty list is taken to
    // mean the table is missing.
    if (names.isEmpty()) {
        throw StoreError(QStringLiteral("Tabelle '%1' nicht gefunden").arg(m_tableName));
    }
    return names;
}

TableOrder StoreCatalogue::order(const QString& indexName, const QStringList& fieldNames) const {
    if (!indexName.isEmpty()) {
        return orderByIndex(indexName);
    }
    if (fieldNames.isEmpty()) {
        return TableOrder{{}, {}, {}, orderClause({}, {})};
    }
    return orderByFields(fieldNames);
}

QList<StoreCatalogue::Column> StoreCatalogue::readColumns() const {
    QSqlQuery query = pragma(m_db, "table_info", m_tableName);
    const QSqlRecord record = query.record();
    const int name = record.indexOf(QStringLiteral("name"));
    const int type = record.indexOf(QStringLiteral("type"));
    const int pk = record.indexOf(QStringLiteral("pk"));
    QList<Column> columns;
    // The pk column holds a column's position in the primary key, or 0, so anything above 0 marks
    // a key column.
    while (query.next()) {
        columns << Column{query.value(name).toString(), query.value(type).toString(),
                          query.value(pk).toInt() > 0};
    }
    return columns;
}

QList<StoreCatalogue::Index> StoreCatalogue::readIndexes() const {
    QSqlQuery query = pragma(m_db, "index_list", m_tableName);
    const QSqlRecord record = query.record();
    const int name = record.indexOf(QStringLiteral("name"));
    const int partial = record.indexOf(QStringLiteral("partial"));
    QList<Index> indexes;
    while (query.next()) {
        indexes << Index{query.value(name).toString(), query.value(partial).toInt() != 0};
    }
    return indexes;
}

StoreCatalogue::IndexKey StoreCatalogue::readIndexKey(const QString& indexName) const {
    QSqlQuery query = pragma(m_db, "index_xinfo", indexName);
    const QSqlRecord record = query.record();
    const int cid = record.indexOf(QStringLiteral("cid"));
    const int name = record.indexOf(QStringLiteral("name"));
    const int desc = record.indexOf(QStringLiteral("desc"));
    const int coll = record.indexOf(QStringLiteral("coll"));
    const int isKey = record.indexOf(QStringLiteral("key"));
    IndexKey key;
    while (query.next()) {
        // Columns that are not part of the key, such as the trailing rowid index_xinfo reports,
        // are skipped.
        if (query.value(isKey).toInt() == 0) {
            continue;
        }
        // A cid below 0 marks the rowid or an expression rather than a table column. Together with
        // a collation other than BINARY, it makes the key unfit for a plain ORDER BY on column
        // names.
        if (query.value(cid).toInt() < 0 ||
            query.value(coll).toString().compare(QLatin1String("BINARY"), Qt::CaseInsensitive) != 0) {
            key.usable = false;
        }
        key.columns << query.value(name).toString();
        key.descending << (query.value(desc).toInt() != 0);
    }
    return key;
}

TableOrder StoreCatalogue::orderByIndex(const QString& indexName) const {
    // The first index whose name matches, ignoring case, decides. If it is partial or unusable,
    // the loop breaks out to the same not-found error.
    for (const Index& index : readIndexes()) {
        if (index.name.compare(indexName, Qt::CaseInsensitive) != 0) {
            continue;
        }
        const IndexKey key = readIndexKey(index.name);
        if (!key.usable || index.partial) {
            break;
        }
        // fields stays empty for an index order; the key's columns and directions build the
        // clause.
        return TableOrder{index.name, {}, key.columns, orderClause(key.columns, key.descending)};
    }
    throw StoreError(QStringLiteral("Index '%1' nicht gefunden").arg(indexName));
}

TableOrder StoreCatalogue::orderByFields(const QStringList& fieldNames) const {
    // The message lists the fields joined by ';', e.g. "Ort;Datum".
    const QString noIndex =
        QStringLiteral("Kein Index für die Felder '%1' vorhanden").arg(fieldNames.join(QLatin1Char(';')));
    const QList<Column> installed = readColumns();
    TableOrder order;
    for (const QString& wanted : fieldNames) {
        const auto hit = std::find_if(installed.cbegin(), installed.cend(), [&](const Column& column) {
            return column.name.compare(wanted, Qt::CaseInsensitive) == 0;
        });
        if (hit == installed.cend()) {
            throw StoreError(noIndex);
        }
        // The installed spelling is kept, so "ort" becomes "Ort".
        order.fields << hit->name;
    }
    // An INTEGER PRIMARY KEY is the row number itself and orders without an index of its own.
    const auto keyColumns = std::count_if(installed.cbegin(), installed.cend(),
                                          [](const Column& column) { return column.primaryKey; });
    // For WetterHist, ["WetterHistID"] is served this way without any index. A composite key has
    // more than one key column and never qualifies.
    bool served = keyColumns == 1 && order.fields.size() == 1 &&
                  std::any_of(installed.cbegin(), installed.cend(), [&](const Column& column) {
                      return column.primaryKey &&
                             column.type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0 &&
                             column.name.compare(order.fields.first(), Qt::CaseInsensitive) == 0;
                  });
    // Indexes are only examined when the primary-key test failed, and the loop stops at the first
    // index that serves the fields.
    for (const Index& index : readIndexes()) {
        if (served) {
            break;
        }
        const IndexKey key = readIndexKey(index.name);
        served = !index.partial && key.usable && startsWith(key.columns, order.fields);
    }
    if (!served) {
        throw StoreError(noIndex);
    }
    // A field order is always ascending, and its dependent columns are exactly the fields.
    order.columns = order.fields;
    order.clause = orderClause(order.fields, {});
    return order;
}

} // namespace archive
