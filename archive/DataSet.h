#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

class QAbstractItemModel;

namespace archive {

// What a table and a query share: a name for error texts, a row set with one current row
// that every grid, navigator and loop on it moves, and the walk over it.
//
// The walk follows the usual data-set rules: Next() on the last row stays there and sets
// Eof(), Prior() on the first row sets Bof(), an empty set is Eof() and Bof() at once.
class DataSet : public QObject {
    Q_OBJECT

public:
    explicit DataSet(const QString& name, QObject* parent = nullptr);

    // The view's name that starts its error texts, e.g. "OrteTable".
    QString Name() const { return m_name; }

    virtual bool IsOpen() const = 0;

    // The rows of the set; 0 while closed. A set that reads its rows in chunks counts those
    // read so far.
    int RecordCount() const;
    // The current row, counted from 0; -1 while closed or empty.
    int CurrentRow() const { return m_row; }
    // Makes row the current one (grids call this when the user picks a row).
    void SetCurrentRow(int row);

    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }

    // The value of a field of the current row as QString, bool, int, QDate or QTime;
    // invalid when empty or when the set has no rows.
    virtual QVariant Value(const QString& field) const = 0;
    // Typed reads; an empty field reads as "", false or 0.
    QString AsString(const QString& field) const;
    bool AsBoolean(const QString& field) const;
    int AsInteger(const QString& field) const;

    // The rows for grids and bound controls; row numbers equal those of the walk.
    virtual QAbstractItemModel* model() = 0;

signals:
    void currentRowChanged(int row);

protected:
    // Throws StoreError with the view's name, a colon and a blank in front.
    [[noreturn]] void fail(const QString& text) const;
    // Throws the closed-set error unless the set is open.
    void checkOpen() const;
    // Called before the current row moves; a table stores a pending edit here.
    virtual void beforeMove() {}
    virtual int rowCount() const = 0;
    // A set that reads its rows in chunks reads until it has count rows or none are left;
    // the walk calls it before it moves beyond the rows there are.
    virtual void readRows(int count) { Q_UNUSED(count); }
    // Sets the position after the rows were (re)read; row is clamped to the rows there are.
    void placeCursor(int row);
    // Sets the position to the first row without counting the rows, for a set that reads
    // them only when they are needed.
    void placeCursorAtStart(bool empty);
    // Tells followers that the current row shows other data although its number stayed.
    void notifyCurrentRow();
    // Forgets the position when the set is closed.
    void clearCursor();

private:
    void moveTo(int row, bool bof, bool eof);

    QString m_name;
    int m_row = -1;
    bool m_bof = true;
    bool m_eof = true;
};

} // namespace archive
