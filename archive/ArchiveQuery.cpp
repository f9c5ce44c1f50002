/*
 * Runs a prepared, forward-only SELECT on a named connection and keeps its rows in memory. Each
 * row is a list of values: one per declared field, plus an optional key. Open() reads the first
 * kFirstRows rows and starts a zero-interval single-shot timer. Each timeout reads for about five
 * milliseconds and restarts the timer until the result ends. FetchMore, ReadRows and FetchAll read
 * synchronously instead. Appended rows go through the model's insert calls, while opening and
 * closing reset it; a read error closes the query and emits readFailed.
 */
#include "archive/ArchiveQuery.h"

#include "archive/ArchiveQueryModel.h"
#include "archive/SqlUtil.h"
#include "archive/StatementText.h"
#include "archive/StoreError.h"
#include "archive/Windows1252.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>

#include <limits>

namespace archive {

namespace {

// Rows read by Open(): more than a grid shows on a screen, so that it draws from them alone.
constexpr int kFirstRows = 40;
// Rows a model's fetchMore() reads at a time.
constexpr int kFetchRows = 2000;
// How long one chunk from the event loop may read before it gives the loop its turn.
constexpr qint64 kChunkMilliseconds = 5;

// Gives a parameter its bound form. Invalid or null becomes NULL; a date becomes yyyy-MM-dd text,
// and a date-time keeps only its date. A time becomes HH:mm:ss, a string goes through
// toWindows1252, and a bool becomes 1 or 0. Anything else is bound unchanged.
QVariant parameterValue(const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        return {};
    }
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        return value.toDateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QString:
        return toWindows1252(value.toString());
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return value;
    }
}

} // namespace

ArchiveQuery::ArchiveQuery(const QString& name, const QString& connectionName, const QList<FieldDef>& fields,
                           QObject* parent)
    : DataSet(name, parent), m_connection(connectionName), m_fields(fields),
      m_model(new ArchiveQueryModel(*this)) {
    // Each chunk runs once the event loop is free; readNextChunk restarts the timer only while
    // rows remain.
    m_nextChunk.setSingleShot(true);
    m_nextChunk.setInterval(0);
    connect(&m_nextChunk, &QTimer::timeout, this, &ArchiveQuery::readNextChunk);
}

ArchiveQuery::~ArchiveQuery() = default;

void ArchiveQuery::SetSQL(const QString& text) {
    // Closing first keeps rows of the old statement from mixing with the new one. Every parameter
    // value restarts as invalid, which binds as NULL.
    Close();
    const ParsedStatement parsed = parseStatement(text);
    m_text = text;
    m_executed = parsed.executed;
    m_paramNames = parsed.names;
    m_paramOccurrences = parsed.occurrences;
    m_paramValues = QVariantList(m_paramNames.size());
}

void ArchiveQuery::SetParam(int index, const QVariant& value) {
    if (index < 0 || index >= m_paramValues.size()) {
        fail(QStringLiteral("Parameter %1 gibt es nicht").arg(index));
    }
    m_paramValues[index] = value;
}

void ArchiveQuery::Open() {
    Close();
    // Close() comes first, so a query that fails here is left closed.
    if (!isSelect(m_executed)) {
        fail(QStringLiteral("Nur eine SELECT-Abfrage kann geöffnet werden"));
    }
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.isValid()) {
        fail(QStringLiteral("Keine Verbindung zur Datenbank"));
    }
    // The connection is opened here if it is not open yet.
    if (!db.isOpen() && !db.open()) {
        fail(sqlErrorText(db.lastError()));
    }
    auto reader = std::make_unique<QSqlQuery>(db);
    reader->setForwardOnly(true);
    if (!reader->prepare(m_executed)) {
        fail(sqlErrorText(reader->lastError()));
    }
    // Each "?" takes the value of the parameter it stands for. Example: occurrences [0,1,0] bind
    // values 0, 1, 0 in that order, so a name used twice is filled from one slot.
    for (const int parameter : m_paramOccurrences) {
        reader->addBindValue(parameterValue(m_paramValues.at(parameter)));
    }
    if (!reader->exec()) {
        fail(sqlErrorText(reader->lastError()));
    }
    const QSqlRecord record = reader->record();
    QList<int> columns;
    // Every declared field must be in the result. Column positions are looked up once here, so
    // each row is then read by index.
    for (const FieldDef& field : m_fields) {
        const int column = record.indexOf(field.name);
        if (column < 0) {
            fail(QStringLiteral("Feld '%1' nicht gefunden").arg(field.name));
        }
        columns << column;
    }
    m_columns = columns;
    // A missing key column is no error: m_keyColumn stays -1 and the rows carry no key.
    m_keyColumn = m_keyField.isEmpty() ? -1 : record.indexOf(m_keyField);
    m_reader = std::move(reader);
    m_readFailure.clear();
    // The reset encloses the first read, so views see the open state and the first rows together.
    m_model->beginReset();
    m_open = true;
    const ReadState state = readInto(m_rows, kFirstRows, nullptr);
    m_model->endReset();
    // A failure within the first rows closes the query again before reporting, so no half-read
    // result remains.
    if (state == ReadState::Failed) {
        Close();
        fail(m_readFailure);
    }
    placeCursor(0);
    notifyCurrentRow();
    // Fewer than 40 rows end here and release the statement at once. With exactly 40, readInto
    // returns More, and the first timer chunk finds the end.
    if (state == ReadState::Ended) {
        finishReading();
    } else {
        m_nextChunk.start();
    }
}

ArchiveQuery::ReadState ArchiveQuery::readInto(QList<QVariantList>& rows, int limit,
                                               const QElapsedTimer* started) {
    QSqlQuery& reader = *m_reader;
    const qsizetype fields = m_fields.size();
    for (int read = 0; read < limit; ++read) {
        // The clock is asked now and then only: a row takes a few microseconds.
        if (started && read % 64 == 63 && started->elapsed() >= kChunkMilliseconds) {
            return ReadState::More;
        }
        if (!reader.next()) {
            // next() also returns false on an error; lastError separates a failure from the normal
            // end.
            if (reader.lastError().isValid()) {
                m_readFailure = sqlErrorText(reader.lastError());
                return ReadState::Failed;
            }
            return ReadState::Ended;
        }
        QVariantList values;
        values.reserve(fields + 1);
        for (qsizetype i = 0; i < fields; ++i) {
            values << fromStorage(m_fields.at(i), reader.value(m_columns.at(i)));
        }
        // The key goes after the declared fields, at index m_fields.size(), which is where
        // KeyValue reads it.
        if (m_keyColumn >= 0) {
            values << reader.value(m_keyColumn);
        }
        rows << values;
    }
    return ReadState::More;
}

bool ArchiveQuery::appendRows(int limit, const QElapsedTimer* started) {
    QList<QVariantList> chunk;
    const ReadState state = readInto(chunk, limit, started);
    if (state == ReadState::Failed) {
        failReading();
        return false;
    }
    if (!chunk.isEmpty()) {
        const int first = static_cast<int>(m_rows.size());
        // Example: with 40 rows held and a chunk of 100, the model is told of rows 40 to 139
        // before they are appended.
        m_model->beginInsert(first, first + static_cast<int>(chunk.size()) - 1);
        m_rows.append(std::move(chunk));
        m_model->endInsert();
    }
    if (state == ReadState::Ended) {
        finishReading();
    }
    return true;
}

void ArchiveQuery::finishReading() {
    // The statement ends here, and with it the read lock on the archive.
    m_reader.reset();
    m_nextChunk.stop();
    m_rows.squeeze();
    emit allRowsRead();
}

void ArchiveQuery::failReading() {
    const QString text = m_readFailure;
    Close();
    emit readFailed(text);
}

void ArchiveQuery::readNextChunk() {
    if (!m_reader) {
        return;
    }
    QElapsedTimer started;
    started.start();
    // No row limit here; the clock alone bounds the chunk. The timer restarts only on success
    // while a statement is left, because finishing or failing resets m_reader.
    if (appendRows(std::numeric_limits<int>::max(), &started) && m_reader) {
        m_nextChunk.start();
    }
}

bool ArchiveQuery::FetchMore() {
    if (!m_reader) {
        return false;
    }
    return appendRows(kFetchRows, nullptr);
}

void ArchiveQuery::ReadRows(int count) {
    // A read failure has already closed the query and emitted readFailed; fail then reports the
    // saved text, which Close does not clear.
    while (m_reader && m_rows.size() < count) {
        if (!appendRows(count - static_cast<int>(m_rows.size()), nullptr)) {
            fail(m_readFailure);
        }
    }
}

void ArchiveQuery::FetchAll() {
    ReadRows(std::numeric_limits<int>::max());
}

void ArchiveQuery::Close() {
    // The timer and statement are released even when the query is not open, because Open calls
    // Close before it sets anything up.
    m_nextChunk.stop();
    m_reader.reset();
    if (!m_open) {
        return;
    }
    m_model->beginReset();
    m_open = false;
    m_rows.clear();
    m_model->endReset();
    clearCursor();
}

QVariant ArchiveQuery::Value(const QString& field) const {
    checkOpen();
    const int column = FieldIndex(field);
    if (column < 0) {
        fail(QStringLiteral("Feld '%1' nicht gefunden").arg(field));
    }
    const int row = CurrentRow();
    // Without a current row the answer is an invalid QVariant, not an error.
    return row < 0 ? QVariant() : rowValue(row, column);
}

QVariant ArchiveQuery::KeyValue() const {
    const int row = CurrentRow();
    // value() gives an invalid QVariant when the row holds no key entry.
    return m_open && row >= 0 ? m_rows.at(row).value(m_fields.size()) : QVariant();
}

QAbstractItemModel* ArchiveQuery::model() {
    return m_model;
}

} // namespace archive
