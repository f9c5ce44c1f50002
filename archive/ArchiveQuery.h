#pragma once

#include "archive/DataSet.h"
#include "archive/FieldDef.h"

#include <QElapsedTimer>
#include <QList>
#include <QStringList>
#include <QTimer>

#include <memory>

class QSqlQuery;

namespace archive {

class ArchiveQueryModel;

// A read-only SELECT over the archive (the history window's WetterQ). The statement may
// name a table by its data file, "WetterHist.Dat" in double quotes, and use named
// parameters (":Dat0") that are filled by their position in the text. Parameter values are
// only ever bound, never written into the statement. Its columns are bound to the declared
// fields by name, ignoring case.
//
// Open() reads the first rows only, enough for a screen of a grid; the rest follow in chunks
// from the event loop, and at once when something needs them (the walk's Next, Last and
// SetCurrentRow, the model's fetchMore, ReadRows, FetchAll). Until then RecordCount() counts
// the rows read so far and AllRowsRead() is false.
class ArchiveQuery : public DataSet {
    Q_OBJECT

public:
    ArchiveQuery(const QString& name, const QString& connectionName, const QList<FieldDef>& fields,
                 QObject* parent = nullptr);
    ~ArchiveQuery() override;

    const QList<FieldDef>& Fields() const { return m_fields; }
    int FieldIndex(const QString& field) const { return indexOfField(m_fields, field); }

    // Replaces the statement (closing the query) and its parameters, which start empty.
    void SetSQL(const QString& text);
    QString SQL() const { return m_text; }

    // The parameters in the order they first appear in the statement.
    int ParamCount() const { return static_cast<int>(m_paramNames.size()); }
    QString ParamName(int index) const { return m_paramNames.value(index); }
    // A QDate is handed over as YYYY-MM-DD (a QDateTime by its date), a QTime as HH:MM:SS,
    // text in Windows-1252 as the archive keeps it, an invalid value as NULL.
    void SetParam(int index, const QVariant& value);
    QVariant Param(int index) const { return m_paramValues.value(index); }

    // Runs the statement and reads its first rows; the first row is current.
    // Throws StoreError and stays closed when the statement fails.
    void Open();
    void Close();
    bool IsOpen() const override { return m_open; }

    QVariant Value(const QString& field) const override;
    QAbstractItemModel* model() override;

    // False while the result has rows left to read (and the archive stays read-locked).
    bool AllRowsRead() const { return !m_reader; }
    // Reads until there are at least count rows or the result has ended. A failure while
    // reading closes the query and throws StoreError.
    void ReadRows(int count);
    void FetchAll();
    // Reads the next chunk for a model's fetchMore(); false when nothing was left to read or
    // reading failed (readFailed() tells which).
    bool FetchMore();

    // A result column that identifies a row but is no declared field (WetterHistID): read at
    // Open() when the result has it, kept out of the fields, the model and Value().
    void SetKeyField(const QString& field) { m_keyField = field; }
    QString KeyField() const { return m_keyField; }
    // The key of the current row; invalid without a current row or a key column.
    QVariant KeyValue() const;

signals:
    // Every row is read; RecordCount() is the result's size from now on.
    void allRowsRead();
    // Reading a later chunk failed: the query is closed again.
    void readFailed(const QString& text);

protected:
    int rowCount() const override { return static_cast<int>(m_rows.size()); }
    void readRows(int count) override { ReadRows(count); }

private:
    friend class ArchiveQueryModel;

    enum class ReadState { More, Ended, Failed };
    // Reads up to limit rows into rows, or for a few milliseconds from started when it is given;
    // a failure's text goes to m_readFailure.
    ReadState readInto(QList<QVariantList>& rows, int limit, const QElapsedTimer* started);
    // As readInto, onto the result with the model told; a failure closes the query.
    bool appendRows(int limit, const QElapsedTimer* started);
    void finishReading();
    void failReading();
    void readNextChunk();

    QVariant rowValue(int row, int column) const { return m_rows.at(row).value(column); }

    QString m_connection;
    QList<FieldDef> m_fields;
    QString m_text;
    QString m_executed;            // the statement with "X.Dat" mapped and "?" for each parameter
    QStringList m_paramNames;      // by first appearance
    QList<int> m_paramOccurrences; // parameter of each "?" in m_executed
    QVariantList m_paramValues;
    QString m_keyField;
    bool m_open = false;
    QList<QVariantList> m_rows; // the declared fields, then the key when there is one
    // The unfinished statement and where its columns are; null once every row is read.
    std::unique_ptr<QSqlQuery> m_reader;
    QList<int> m_columns;
    int m_keyColumn = -1;
    QString m_readFailure;
    QTimer m_nextChunk;
    ArchiveQueryModel* m_model;
};

} // namespace archive
