/*
 * Keeps an archive table open on a Qt SQL connection as a list of rowids in the current order plus
 * a cache of row values keyed by rowid, read in blocks when a view or the walk needs them. In the
 * store's order the rowid list is read only on first need through rowIds(); an explicit order
 * reads it at once. A pending edit lives in m_buffer with per-column marks in m_changed until Post
 * writes an UPDATE of just the marked columns. Every change to the rowid list is wrapped in
 * ArchiveTableModel's reset, insert or remove calls so bound views stay in step. Moves, Refresh,
 * Append and reorders first store or drop a pending edit through checkBrowseMode.
 */
#include "archive/ArchiveTable.h"

#include "archive/ArchiveTableModel.h"
#include "archive/SqlUtil.h"
#include "archive/StoreCatalogue.h"
#include "archive/StoreError.h"

#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

namespace archive {

namespace {

// Rows read in one go when a grid or the walk reaches a row not read yet.
constexpr int kBlockRows = 64;
// Beyond this many rows in memory the cache starts afresh; the archive can grow for years.
constexpr int kCacheLimit = 8192;

// Shared by Open, for a declared field the installed table lacks, and by requireField, for a name
// the table does not declare.
const QString kNotFound = QStringLiteral("Feld '%1' nicht gefunden");

// Each part is trimmed and blank parts are dropped, so "Ort; ;Datum;" gives ["Ort", "Datum"].
QStringList splitFieldNames(const QString& text) {
    QStringList names;
    for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (!part.trimmed().isEmpty()) {
            names << part.trimmed();
        }
    }
    return names;
}

} // namespace

// The model takes the table as its QObject parent, so it is destroyed with the table.
ArchiveTable::ArchiveTable(const QString& name, const QString& tableName, const QList<FieldDef>& fields,
                           QObject* parent)
    : DataSet(name, parent), m_tableName(tableName), m_fields(fields), m_model(new ArchiveTableModel(*this)) {
}

ArchiveTable::~ArchiveTable() = default;

// The false argument returns the handle without opening it; Open is where the connection gets
// opened.
QSqlDatabase ArchiveTable::database() const {
    return QSqlDatabase::database(m_connection, false);
}

// Reopening on the same connection does nothing; another connection closes the table first.
// Everything that can fail (connection, declared columns, order, first row) runs before any member
// changes, so a throw leaves the table closed with its old settings.
void ArchiveTable::Open(const QString& connectionName) {
    if (m_open) {
        if (connectionName == m_connection) {
            return;
        }
        Close();
    }
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    if (!db.isValid()) {
        fail(QStringLiteral("Keine Verbindung zur Datenbank"));
    }
    if (!db.isOpen() && !db.open()) {
        fail(sqlErrorText(db.lastError()));
    }
    TableOrder order;
    QList<qint64> rowIds;
    try {
        const StoreCatalogue catalogue(db, m_tableName);
        const QStringList installed = catalogue.columns();
        for (const FieldDef& field : m_fields) {
            if (!installed.contains(field.name, Qt::CaseInsensitive)) {
                throw StoreError(kNotFound.arg(field.name));
            }
        }
        // order.columns is empty for the store's order; then a single row is read, just enough to
        // learn whether the table is empty.
        order = catalogue.order(m_indexName, m_indexFields);
        // In the store's order the first row is enough to start; the rest waits until needed.
        rowIds = readRowIds(db, order.columns.isEmpty() ? order.clause + QStringLiteral(" LIMIT 1")
                                                        : order.clause);
    } catch (const StoreError& error) {
        fail(error.message());
    }
    m_model->beginReset();
    m_connection = connectionName;
    m_open = true;
    m_editing = false;
    // Only an explicit order keeps the list it read; in the store's order the one-row probe is
    // dropped and rowIds() reads the full list later.
    m_rowIdsRead = !order.columns.isEmpty();
    m_rowIds = m_rowIdsRead ? rowIds : QList<qint64>();
    m_cache.clear();
    m_indexName = order.indexName;
    m_indexFields = order.fields;
    m_orderColumns = order.columns;
    m_orderClause = order.clause;
    m_model->endReset();
    // When the cursor lands on the row number it already had, nothing would signal the move, so
    // notifyCurrentRow is called explicitly because the data behind that number is new.
    if (m_rowIdsRead) {
        placeAndNotify(0);
    } else {
        const int before = CurrentRow();
        // The cursor is placed knowing only whether the table is empty, without reading the rowid
        // list.
        placeCursorAtStart(rowIds.isEmpty());
        if (CurrentRow() == before) {
            notifyCurrentRow();
        }
    }
    emit stateChanged();
}

// The pending edit is cleared, not posted, as the header promises.
void ArchiveTable::Close() {
    if (!m_open) {
        return;
    }
    m_model->beginReset();
    m_open = false;
    m_editing = false;
    m_buffer.clear();
    m_rowIds.clear();
    m_rowIdsRead = false;
    m_cache.clear();
    m_model->endReset();
    clearCursor();
    emit stateChanged();
}

TableState ArchiveTable::State() const {
    if (!m_open) {
        return TableState::Inactive;
    }
    return m_editing ? TableState::Edit : TableState::Browse;
}

// Edit resets every mark to false, so entering edit state alone does not count as modified.
bool ArchiveTable::Modified() const {
    return m_editing && m_changed.contains(true);
}

// While closed the name is only recorded; Open resolves it through the catalogue and throws there
// if no such index exists.
void ArchiveTable::SetIndexName(const QString& indexName) {
    if (!m_open) {
        m_indexName = indexName.trimmed();
        m_indexFields.clear();
        emit orderChanged();
        return;
    }
    checkBrowseMode();
    // applyOrder reads the new order before changing anything, so a failing name leaves the
    // current order in place.
    applyOrder(indexName.trimmed(), {});
}

void ArchiveTable::SetIndexFieldNames(const QString& fieldNames) {
    if (!m_open) {
        m_indexFields = splitFieldNames(fieldNames);
        m_indexName.clear();
        emit orderChanged();
        return;
    }
    checkBrowseMode();
    applyOrder({}, splitFieldNames(fieldNames));
}

// Goes through displayValue, so while editing the current row shows the pending values.
QVariant ArchiveTable::Value(const QString& field) const {
    checkOpen();
    return displayValue(CurrentRow(), requireField(field));
}

// The bookmark is the row's rowid; -1 from currentRowId means there is no current row.
QVariant ArchiveTable::Bookmark() const {
    const qint64 rowId = currentRowId();
    return rowId < 0 ? QVariant() : QVariant(rowId);
}

bool ArchiveTable::GotoBookmark(const QVariant& bookmark) {
    checkOpen();
    if (!bookmark.isValid()) {
        return false;
    }
    // indexOf over rowIds() reads the whole list first in a table in the store's order.
    const qsizetype row = rowIds().indexOf(bookmark.toLongLong());
    if (row < 0) {
        return false;
    }
    SetCurrentRow(static_cast<int>(row));
    return true;
}

// The value is converted before checkBrowseMode, so a value the field cannot hold throws without
// storing a pending edit. The store returns every matching rowid, and the first of them in
// m_rowIds wins, so "first" follows the table's order, not the store's.
bool ArchiveTable::Locate(const QString& field, const QVariant& value) {
    checkOpen();
    const int column = requireField(field);
    const QVariant wanted = storageValue(column, value);
    checkBrowseMode();

    // SQL's "= NULL" never matches, so a null value needs IS NULL and no bound value.
    const QString where = wanted.isNull() ? QStringLiteral(" IS NULL") : QStringLiteral(" = ?");
    QSqlQuery query(database());
    query.setForwardOnly(true);
    if (!query.prepare(
            QStringLiteral("SELECT rowid FROM %1 WHERE %2%3")
                .arg(quoteIdentifier(m_tableName), quoteIdentifier(m_fields.at(column).name), where))) {
        fail(sqlErrorText(query.lastError()));
    }
    if (!wanted.isNull()) {
        query.addBindValue(wanted);
    }
    if (!query.exec()) {
        fail(sqlErrorText(query.lastError()));
    }
    QSet<qint64> matches;
    while (query.next()) {
        matches.insert(query.value(0).toLongLong());
    }
    query.finish();
    if (matches.isEmpty()) {
        return false;
    }
    // A linear scan over the rowid list, in the table's order.
    const auto firstMatch = [&] {
        const QList<qint64>& ids = rowIds();
        for (qsizetype row = 0; row < ids.size(); ++row) {
            if (matches.contains(ids.at(row))) {
                return static_cast<int>(row);
            }
        }
        return -1;
    };
    // A match missing from the list means the row was stored after the list was read; one reload
    // that keeps the current row, then a second search.
    int row = firstMatch();
    if (row < 0) {
        // Another program stored the row after we read the table.
        reloadKeeping(currentRowId(), CurrentRow());
        row = firstMatch();
    }
    if (row < 0) {
        return false;
    }
    SetCurrentRow(row);
    return true;
}

// All names and values are checked before any pending edit is stored, so a bad field throws with
// the table untouched. Names compare ignoring case, so a map with both "Ort" and "ort" names one
// column twice and throws. Failures of the statement itself answer false and set m_lastError
// instead of throwing.
bool ArchiveTable::Append(const QVariantMap& values) {
    checkOpen();
    QStringList columns;
    QVariantList binds;
    QSet<int> seen;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const int column = requireField(it.key());
        if (seen.contains(column)) {
            fail(QStringLiteral("Feld '%1' ist doppelt angegeben").arg(m_fields.at(column).name));
        }
        seen.insert(column);
        columns << quoteIdentifier(m_fields.at(column).name);
        binds << storageValue(column, it.value());
    }
    checkBrowseMode();

    QSqlQuery query(database());
    // An empty map still stores a row, with every column at its default.
    const QString statement =
        columns.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdentifier(m_tableName))
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quoteIdentifier(m_tableName), columns.join(QStringLiteral(", ")),
                       QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    // One statement outside any transaction: SQLite stores all of the row or none of it.
    if (!query.prepare(statement)) {
        m_lastError = sqlErrorText(query.lastError());
        return false;
    }
    for (const QVariant& bind : binds) {
        query.addBindValue(bind);
    }
    if (!query.exec()) {
        m_lastError = sqlErrorText(query.lastError());
        return false;
    }
    // The rowid the store gave the new row; it is used to find and select that row below.
    const qint64 rowId = query.lastInsertId().toLongLong();
    query.finish();
    m_lastError.clear();
    // With no list read yet there is nothing to update, and the current row stays where it is.
    if (!m_rowIdsRead) {
        // Nobody has read the rows yet; the new one is read with them.
        return true;
    }
    try {
        // In the store's order only rows after the last known rowid are read and appended: with
        // ids [3, 7, 9] and new rowid 12, readNewRows adds [12] and row 3 becomes current. An
        // explicit order, or no new rows found, falls back to a full reload that selects the new
        // row.
        const qsizetype row = inStoreOrder() && readNewRows() ? m_rowIds.lastIndexOf(rowId) : -1;
        if (row >= 0) {
            placeAndNotify(static_cast<int>(row));
        } else {
            reloadKeeping(rowId, CurrentRow());
        }
    } catch (const StoreError&) {
        // The row is stored; the view shows it after the next Refresh.
    }
    return true;
}

// Takes a copy of the current row's stored values as the pending buffer.
void ArchiveTable::Edit() {
    checkOpen();
    if (m_editing) {
        return;
    }
    if (CurrentRow() < 0) {
        fail(QStringLiteral("Operation bei leerer Datenmenge nicht ausführbar"));
    }
    m_buffer = rowValues(CurrentRow());
    // rowValues answers its empty kNone list when the read failed; a row deleted meanwhile comes
    // back as nulls of full length and passes this check.
    if (m_buffer.size() != m_fields.size()) {
        fail(QStringLiteral("Der Datensatz kann nicht gelesen werden"));
    }
    m_changed = QList<bool>(m_fields.size(), false);
    setEditing(true);
}

// Integer fields are refused as the store-numbered key. The value is converted before Edit, so a
// bad value throws without entering edit state.
void ArchiveTable::SetFieldValue(const QString& field, const QVariant& value) {
    checkOpen();
    const int column = requireField(field);
    if (m_fields.at(column).type == FieldType::Integer) {
        fail(QStringLiteral("Feld '%1' kann nicht geändert werden").arg(m_fields.at(column).name));
    }
    const QVariant stored = storageValue(column, value);
    Edit();
    const bool wasModified = Modified();
    // The buffer holds the value converted back from storage form, so the view shows what Post
    // will store, such as a text already cut to the field's size.
    m_buffer[column] = fromStorage(m_fields.at(column), stored);
    m_changed[column] = true;
    m_model->rowChanged(CurrentRow());
    // Edit already signalled entering edit state; this signal marks only the first change, when
    // Modified turns true.
    if (!wasModified) {
        emit stateChanged();
    }
}

// Writes only the marked columns, matched by rowid. An edit with no marked change is simply
// cancelled.
void ArchiveTable::Post() {
    checkOpen();
    if (!m_editing) {
        return;
    }
    if (!Modified()) {
        Cancel();
        return;
    }
    QStringList assignments;
    QVariantList binds;
    bool orderTouched = false;
    for (qsizetype column = 0; column < m_fields.size(); ++column) {
        if (!m_changed.at(column)) {
            continue;
        }
        const QString& name = m_fields.at(column).name;
        assignments << quoteIdentifier(name) + QStringLiteral(" = ?");
        binds << storageValue(static_cast<int>(column), m_buffer.at(column));
        // Changing a column that the order uses can move the row, so the list must be read again
        // afterwards.
        orderTouched = orderTouched || m_orderColumns.contains(name, Qt::CaseInsensitive);
    }
    const int row = CurrentRow();
    const qint64 rowId = rowIds().at(row);
    QSqlQuery query(database());
    if (!query.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                           .arg(quoteIdentifier(m_tableName), assignments.join(QStringLiteral(", "))))) {
        fail(sqlErrorText(query.lastError()));
    }
    for (const QVariant& bind : binds) {
        query.addBindValue(bind);
    }
    query.addBindValue(rowId);
    if (!query.exec()) {
        fail(sqlErrorText(query.lastError()));
    }
    // No row matched the rowid: another program deleted it. Throwing here keeps the edit state and
    // the buffer intact.
    if (query.numRowsAffected() == 0) {
        fail(QStringLiteral("Der Datensatz ist nicht mehr vorhanden"));
    }
    query.finish();
    // The posted values go straight into the cache, sparing a read of the row.
    m_cache.insert(rowId, m_buffer);
    m_editing = false;
    m_buffer.clear();
    if (orderTouched) {
        reloadKeeping(rowId, row);
    } else {
        m_model->rowChanged(row);
    }
    emit stateChanged();
}

void ArchiveTable::Cancel() {
    if (!m_editing) {
        return;
    }
    m_editing = false;
    m_buffer.clear();
    // Redraws the row so the view shows the stored values again instead of the dropped ones.
    m_model->rowChanged(CurrentRow());
    emit stateChanged();
}

// The row is removed from the list and the cache inside the model's remove notifications, and
// placeAndNotify puts the cursor on the same row number, now the row that followed.
void ArchiveTable::Delete() {
    checkOpen();
    const int row = CurrentRow();
    if (row < 0) {
        fail(QStringLiteral("Operation bei leerer Datenmenge nicht ausführbar"));
    }
    // Cancel comes first so the pending edit is dropped, not posted, before the row goes.
    Cancel();
    const qint64 rowId = currentRowId();
    if (rowId < 0) {
        fail(QStringLiteral("Der Datensatz ist nicht mehr vorhanden"));
    }
    QSqlQuery query(database());
    if (!query.prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteIdentifier(m_tableName)))) {
        fail(sqlErrorText(query.lastError()));
    }
    query.addBindValue(rowId);
    if (!query.exec()) {
        fail(sqlErrorText(query.lastError()));
    }
    query.finish();
    m_model->beginRemove(row);
    m_rowIds.removeAt(row);
    m_cache.remove(rowId);
    m_model->endRemove();
    placeAndNotify(row);
}

void ArchiveTable::Refresh() {
    checkOpen();
    checkBrowseMode();
    reloadKeeping(currentRowId(), CurrentRow());
}

QAbstractItemModel* ArchiveTable::model() {
    return m_model;
}

// Hook called before the cursor moves; it stores or drops a pending edit.
void ArchiveTable::beforeMove() {
    checkBrowseMode();
}

int ArchiveTable::requireField(const QString& field) const {
    const int column = FieldIndex(field);
    if (column < 0) {
        fail(kNotFound.arg(field));
    }
    return column;
}

// Conversion errors from toStorage are raised again through fail, as this table's error.
QVariant ArchiveTable::storageValue(int column, const QVariant& value) const {
    try {
        return toStorage(m_fields.at(column), value);
    } catch (const StoreError& error) {
        fail(error.message());
    }
}

// The clause follows the table name directly, so it must begin with a space, as in " WHERE rowid >
// 9". next() also returns false on an error, so lastError is checked after the loop.
QList<qint64> ArchiveTable::readRowIds(QSqlDatabase& db, const QString& clause) const {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT rowid FROM %1%2").arg(quoteIdentifier(m_tableName), clause))) {
        throw StoreError(sqlErrorText(query.lastError()));
    }
    QList<qint64> rowIds;
    while (query.next()) {
        rowIds << query.value(0).toLongLong();
    }
    if (query.lastError().isValid()) {
        throw StoreError(sqlErrorText(query.lastError()));
    }
    return rowIds;
}

// The flag is set before reading, so a failed read is not retried on every call; the list stays
// empty until a reload.
const QList<qint64>& ArchiveTable::rowIds() const {
    if (m_open && !m_rowIdsRead) {
        m_rowIdsRead = true;
        QSqlDatabase db = database();
        try {
            m_rowIds = readRowIds(db, m_orderClause);
        } catch (const StoreError&) {
            // Asked for by views and counts, which cannot take an error: the table shows no
            // rows until the next Refresh.
            m_rowIds.clear();
        }
    }
    return m_rowIds;
}

// In the store's order, rows stored later have higher rowids, so reading past the last known rowid
// finds only new rows.
bool ArchiveTable::readNewRows() {
    QSqlDatabase db = database();
    const QString after =
        m_rowIds.isEmpty() ? QString() : QStringLiteral(" WHERE rowid > %1").arg(m_rowIds.last());
    const QList<qint64> added = readRowIds(db, after + m_orderClause);
    if (added.isEmpty()) {
        return false;
    }
    const int count = static_cast<int>(m_rowIds.size());
    // Inserted rows follow the old ones: with 3 rows and 2 added, rows 3 to 4 are announced.
    m_model->beginInsert(count, count + static_cast<int>(added.size()) - 1);
    m_rowIds.append(added);
    m_model->endInsert();
    return true;
}

// Order and rowids are read before any member changes, so a failure throws with the old order
// intact. The current row is kept by rowid; when it is not found, row 0 becomes current.
void ArchiveTable::applyOrder(const QString& indexName, const QStringList& fieldNames) {
    QSqlDatabase db = database();
    TableOrder order;
    QList<qint64> rowIds;
    try {
        order = StoreCatalogue(db, m_tableName).order(indexName, fieldNames);
        rowIds = readRowIds(db, order.clause);
    } catch (const StoreError& error) {
        fail(error.message());
    }
    const qint64 current = currentRowId();
    m_model->beginReset();
    m_indexName = order.indexName;
    m_indexFields = order.fields;
    m_orderColumns = order.columns;
    m_orderClause = order.clause;
    m_rowIds = rowIds;
    m_rowIdsRead = true;
    m_model->endReset();
    const qsizetype row = m_rowIds.indexOf(current);
    placeAndNotify(row >= 0 ? static_cast<int>(row) : 0);
    emit orderChanged();
}

// The cache is cleared because stored values may have changed; fallbackRow is used when the kept
// rowid no longer exists.
void ArchiveTable::reloadKeeping(qint64 rowId, int fallbackRow) {
    QSqlDatabase db = database();
    QList<qint64> rowIds;
    try {
        rowIds = readRowIds(db, m_orderClause);
    } catch (const StoreError& error) {
        fail(error.message());
    }
    m_model->beginReset();
    m_rowIds = rowIds;
    m_rowIdsRead = true;
    m_cache.clear();
    m_model->endReset();
    const qsizetype row = m_rowIds.indexOf(rowId);
    placeAndNotify(row >= 0 ? static_cast<int>(row) : fallbackRow);
}

// placeCursor signals only a changed row number, so the same number is signalled here because the
// content behind it may differ.
void ArchiveTable::placeAndNotify(int row) {
    const int before = CurrentRow();
    placeCursor(row);
    if (CurrentRow() == before) {
        notifyCurrentRow();
    }
}

// Going through rowIds() reads the list first if it has not been read yet.
qint64 ArchiveTable::currentRowId() const {
    const int row = CurrentRow();
    const QList<qint64>& ids = rowIds();
    return row >= 0 && row < ids.size() ? ids.at(row) : -1;
}

// Post may throw here, which aborts the move, Refresh or Append that called this.
void ArchiveTable::checkBrowseMode() {
    if (!m_editing) {
        return;
    }
    if (Modified()) {
        Post();
    } else {
        Cancel();
    }
}

// A miss reads up to kBlockRows uncached rows from this row onward in one query. Beyond
// kCacheLimit entries the whole cache is dropped before the read. The returned reference points
// into m_cache and holds only until the cache next changes.
const QVariantList& ArchiveTable::rowValues(int row) const {
    static const QVariantList kNone;
    const QList<qint64>& rowIdList = rowIds();
    if (row < 0 || row >= rowIdList.size()) {
        return kNone;
    }
    const qint64 rowId = rowIdList.at(row);
    if (const auto hit = m_cache.constFind(rowId); hit != m_cache.cend()) {
        return *hit;
    }
    if (m_cache.size() > kCacheLimit) {
        m_cache.clear();
    }
    QStringList ids;
    // Rows already cached are skipped: from row 10 with rows 12 and 13 cached, the block holds 10,
    // 11, 14 and onward, up to 64 ids.
    for (int i = row; i < rowIdList.size() && ids.size() < kBlockRows; ++i) {
        if (!m_cache.contains(rowIdList.at(i))) {
            ids << QString::number(rowIdList.at(i));
        }
    }
    QStringList columns;
    for (const FieldDef& field : m_fields) {
        columns << quoteIdentifier(field.name);
    }
    QSqlQuery query(database());
    query.setForwardOnly(true);
    // The row numbers are our own integers, never outside text.
    if (!query.exec(QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid IN (%3)")
                        .arg(columns.join(QStringLiteral(", ")), quoteIdentifier(m_tableName),
                             ids.join(QStringLiteral(", "))))) {
        return kNone;
    }
    while (query.next()) {
        QVariantList values;
        values.reserve(m_fields.size());
        for (qsizetype column = 0; column < m_fields.size(); ++column) {
            values << fromStorage(m_fields.at(column), query.value(static_cast<int>(column) + 1));
        }
        m_cache.insert(query.value(0).toLongLong(), values);
    }
    // Read errors answer the empty kNone list, which displayValue turns into invalid values.
    if (query.lastError().isValid()) {
        return kNone;
    }
    // A row that another program deleted meanwhile reads as empty.
    return *m_cache.insert(rowId, m_cache.value(rowId, QVariantList(m_fields.size())));
}

// While editing, the current row shows the pending buffer instead of the stored values.
QVariant ArchiveTable::displayValue(int row, int column) const {
    if (row < 0 || row >= rowIds().size()) {
        return {};
    }
    if (m_editing && row == CurrentRow()) {
        return m_buffer.value(column);
    }
    return rowValues(row).value(column);
}

// Moving to another row first stores or drops the pending edit of the old row, then the value is
// written into the pending edit of the new one.
bool ArchiveTable::setFromModel(int row, int column, const QVariant& value) {
    if (row != CurrentRow()) {
        SetCurrentRow(row);
    }
    SetFieldValue(m_fields.at(column).name, value);
    return true;
}

// Emits only on a real change, so repeated calls with the same state stay silent.
void ArchiveTable::setEditing(bool editing) {
    if (m_editing != editing) {
        m_editing = editing;
        emit stateChanged();
    }
}

} // namespace archive
