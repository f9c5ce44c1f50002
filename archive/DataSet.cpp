/*
 * Implements the cursor walk shared by tables and queries over the subclass hooks rowCount,
 * readRows and beforeMove. First, Next, Prior and Last call beforeMove before moving, so a pending
 * edit is stored first; SetCurrentRow calls it only for a different row. Every move ends in
 * moveTo, which always sets Bof and Eof but emits currentRowChanged only when the row number
 * changes.
 */
#include "archive/DataSet.h"

#include "archive/StoreError.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <limits>

namespace archive {

DataSet::DataSet(const QString& name, QObject* parent) : QObject(parent), m_name(name) {}

int DataSet::RecordCount() const {
    return IsOpen() ? rowCount() : 0;
}

void DataSet::SetCurrentRow(int row) {
    checkOpen();
    // Asking for row + 1 rows lets a chunked set load up to the requested row before it is judged
    // out of range.
    if (row >= rowCount()) {
        readRows(row + 1);
    }
    if (row < 0 || row >= rowCount()) {
        fail(QStringLiteral("Zeile %1 gibt es nicht").arg(row + 1));
    }
    // This comes after the range check, so a refused row number leaves a pending edit untouched.
    if (row != m_row) {
        beforeMove();
    }
    moveTo(std::min(row, rowCount() - 1), false, false);
}

void DataSet::First() {
    checkOpen();
    beforeMove();
    moveTo(rowCount() > 0 ? 0 : -1, true, rowCount() == 0);
}

void DataSet::Next() {
    checkOpen();
    beforeMove();
    // Asking for m_row + 2 rows fetches just the next row, so stepping through a chunked set does
    // not load it all.
    if (m_row + 1 >= rowCount()) {
        readRows(m_row + 2);
    }
    const int count = rowCount();
    if (m_row + 1 < count) {
        moveTo(m_row + 1, false, false);
    } else {
        // At the end the cursor stays on the last row with Eof set; on an empty set count - 1 is
        // -1, and Bof is set too.
        moveTo(count - 1, count == 0, true);
    }
}

void DataSet::Prior() {
    checkOpen();
    beforeMove();
    const int count = rowCount();
    if (m_row > 0) {
        moveTo(std::min(m_row - 1, count - 1), false, false);
    } else {
        moveTo(count > 0 ? 0 : -1, true, count == 0);
    }
}

void DataSet::Last() {
    checkOpen();
    beforeMove();
    // The int maximum makes a chunked set read every remaining row, so the true last row is known.
    readRows(std::numeric_limits<int>::max());
    const int count = rowCount();
    moveTo(count - 1, count == 0, true);
}

QString DataSet::AsString(const QString& field) const {
    const QVariant value = Value(field);
    if (value.typeId() == QMetaType::QDate) {
        return value.toDate().toString(Qt::ISODate);
    }
    if (value.typeId() == QMetaType::QTime) {
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    }
    return value.toString();
}

bool DataSet::AsBoolean(const QString& field) const {
    return Value(field).toBool();
}

int DataSet::AsInteger(const QString& field) const {
    return Value(field).toInt();
}

void DataSet::fail(const QString& text) const {
    throw StoreError(m_name + QStringLiteral(": ") + text);
}

void DataSet::checkOpen() const {
    if (!IsOpen()) {
        fail(QStringLiteral("Operation bei geschlossener Datenmenge nicht ausführbar"));
    }
}

void DataSet::placeCursor(int row) {
    const int count = rowCount();
    // Example: a remembered row 7 with 5 rows left lands on row 4; Bof is set only for row 0 or an
    // empty set.
    const int placed = count == 0 ? -1 : std::clamp(row, 0, count - 1);
    moveTo(placed, placed <= 0, count == 0);
}

void DataSet::placeCursorAtStart(bool empty) {
    moveTo(empty ? -1 : 0, true, empty);
}

void DataSet::notifyCurrentRow() {
    emit currentRowChanged(m_row);
}

void DataSet::clearCursor() {
    moveTo(-1, true, true);
}

void DataSet::moveTo(int row, bool bof, bool eof) {
    m_bof = bof;
    m_eof = eof;
    if (row != m_row) {
        m_row = row;
        emit currentRowChanged(row);
    }
}

} // namespace archive
