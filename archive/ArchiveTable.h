#pragma once

#include "archive/DataSet.h"
#include "archive/FieldDef.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantMap>

class QSqlDatabase;

namespace archive {

class ArchiveTableModel;

enum class TableState { Inactive, Browse, Edit };

// One table of the archive as the program sees it (OrteTable, WetterHistTable, SetUpTable):
// an order, a current row shared by the walk, Locate and every control bound to model(),
// appends that store a whole row or nothing, and bound editing (Edit, SetFieldValue, Post,
// Cancel, Delete, Refresh) with a pending row that lasts only once posted.
//
// A table in the store's order reads its rows only when they are first needed (walked,
// counted, shown), so that opening and appending to a large archive take no longer than with
// an empty one.
//
// The table declares its fields; Open() checks that the installed table has them. Any work
// on a closed table throws "<Name>: Operation bei geschlossener Datenmenge nicht ausführbar".
// Moving the current row, Refresh() and Append() first store a pending edit, as Post() does.
class ArchiveTable : public DataSet {
    Q_OBJECT

public:
    ArchiveTable(const QString& name, const QString& tableName, const QList<FieldDef>& fields,
                 QObject* parent = nullptr);
    ~ArchiveTable() override;

    QString TableName() const { return m_tableName; }
    const QList<FieldDef>& Fields() const { return m_fields; }
    // Column of the field in model(), ignoring case; -1 when the table has no such field.
    int FieldIndex(const QString& field) const { return indexOfField(m_fields, field); }

    // Opens the table on a Qt SQL connection, connecting it first if needed; the current
    // row is the first row in the selected order. Throws StoreError; the table stays closed.
    void Open(const QString& connectionName);
    // Closes the table; a pending edit is dropped, not stored.
    void Close();
    bool IsOpen() const override { return m_open; }
    TableState State() const;
    // True while an edit holds a change that is not stored yet.
    bool Modified() const;

    // Orders the table by an installed index. Set while closed, it applies at Open().
    // Clears IndexFieldNames. Throws "<Name>: Index '<index>' nicht gefunden".
    void SetIndexName(const QString& indexName);
    QString IndexName() const { return m_indexName; }
    // Orders the table by fields ("A" or "A;B"), which an installed index must serve as its
    // leading columns; "" returns to the store's order. Clears IndexName. When no index
    // serves, throws "<Name>: Kein Index für die Felder '<fields>' vorhanden" and keeps the
    // order. Reads back the field names as the table spells them.
    void SetIndexFieldNames(const QString& fieldNames);
    QString IndexFieldNames() const { return m_indexFields.join(QLatin1Char(';')); }

    QVariant Value(const QString& field) const override;

    // Something that finds the current row again after reorders and refreshes (its key);
    // invalid while there is no current row.
    QVariant Bookmark() const;
    // Makes the bookmarked row current; false when it no longer exists.
    bool GotoBookmark(const QVariant& bookmark);

    // Makes the first row (in the current order) whose field equals value current and
    // answers true; compares exactly, case significant, after the same conversion a stored
    // text goes through. Otherwise answers false and the current row stays.
    bool Locate(const QString& field, const QVariant& value);

    // Stores one new row with these field values (others stay empty); the store numbers
    // the key. True: stored, and the new row is current; in a table in the store's order whose
    // rows nobody has read yet, the current row stays and the new row is read with the others
    // when they are first needed. False: the store refused the row
    // (locked past the busy time-out, a constraint, a full disk …); nothing of it remains,
    // the table is as before and LastError() says why. Throws for an unknown field or a
    // value its field cannot hold, and on a closed table.
    bool Append(const QVariantMap& values);
    QString LastError() const { return m_lastError; }

    // Puts the current row into edit state. Throws on an empty table.
    void Edit();
    // Changes a field of the current row in the pending edit, entering edit state first.
    // Text is converted to Windows-1252 and cut to the field's size.
    void SetFieldValue(const QString& field, const QVariant& value);
    // Stores the pending edit; when that fails, throws and stays in edit state.
    void Post();
    // Drops the pending edit.
    void Cancel();
    // Deletes the current row (dropping a pending edit); the next row becomes current.
    void Delete();
    // Stores a pending edit and reads the rows again, keeping the current row where it still exists.
    void Refresh();

    QAbstractItemModel* model() override;

signals:
    // Edit state or the modified mark changed.
    void stateChanged();
    // The order was set anew (IndexName or IndexFieldNames).
    void orderChanged();

protected:
    void beforeMove() override;
    int rowCount() const override { return static_cast<int>(rowIds().size()); }

private:
    friend class ArchiveTableModel;

    QSqlDatabase database() const;
    int requireField(const QString& field) const;
    QVariant storageValue(int column, const QVariant& value) const;
    QList<qint64> readRowIds(QSqlDatabase& db, const QString& orderClause) const;
    // The keys of the rows in the current order, read when first needed.
    const QList<qint64>& rowIds() const;
    bool inStoreOrder() const { return m_orderColumns.isEmpty(); }
    // Adds the rows stored after the last one read, in the store's order; false when it cannot.
    bool readNewRows();
    void applyOrder(const QString& indexName, const QStringList& fieldNames);
    void reloadKeeping(qint64 rowId, int fallbackRow);
    void placeAndNotify(int row);
    qint64 currentRowId() const;
    void checkBrowseMode();
    const QVariantList& rowValues(int row) const;
    QVariant displayValue(int row, int column) const;
    bool setFromModel(int row, int column, const QVariant& value);
    void setEditing(bool editing);

    QString m_tableName;
    QList<FieldDef> m_fields;
    QString m_connection;
    bool m_open = false;
    QString m_indexName;
    QStringList m_indexFields;
    QStringList m_orderColumns;
    QString m_orderClause;
    mutable QList<qint64> m_rowIds;
    // False while the rows of an open table in the store's order have not been read.
    mutable bool m_rowIdsRead = false;
    mutable QHash<qint64, QVariantList> m_cache;
    bool m_editing = false;
    QVariantList m_buffer;
    QList<bool> m_changed;
    QString m_lastError;
    ArchiveTableModel* m_model;
};

} // namespace archive
