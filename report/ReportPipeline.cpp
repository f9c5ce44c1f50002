/*
 * Binds declared report fields to columns of an item model and reads their values row by row.
 * open() must run first: rowCount() and value() give nothing until it succeeds. It calls the open
 * handler, fetches every pending row, then gives each field either its explicit column or the
 * first header equal to its name, ignoring case.
 */
#include "report/ReportPipeline.h"

#include "report/ReportError.h"

#include <QAbstractItemModel>
#include <QDateTime>

namespace report {

// Both column lists start with one -1 per field, so any index from fieldIndex() is valid in both.
ReportPipeline::ReportPipeline(QAbstractItemModel* model, QList<PipelineField> fields)
    : m_model(model), m_fields(std::move(fields)), m_columns(m_fields.size(), -1),
      m_explicitColumns(m_fields.size(), -1) {}

QStringList ReportPipeline::fieldNames() const {
    QStringList names;
    for (const PipelineField& field : m_fields)
        names << field.name;
    return names;
}

// Case-insensitive linear search; with duplicate names the first declared field wins.
int ReportPipeline::fieldIndex(const QString& name) const {
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void ReportPipeline::setFieldColumn(const QString& name, int column) {
    const int index = fieldIndex(name);
    if (index >= 0)
        m_explicitColumns[index] = column;
}

void ReportPipeline::open() {
    // Cleared first so that a throw below leaves the pipeline closed and rowCount() at 0.
    m_open = false;
    if (m_openHandler)
        m_openHandler();
    if (!m_model)
        throw ReportError(QStringLiteral("Die Datenquelle des Berichts ist nicht mehr vorhanden."));
    // Drained before counting so that rowCount() later covers every row, not only the first
    // fetched batch.
    while (m_model->canFetchMore(QModelIndex()))
        m_model->fetchMore(QModelIndex());

    const int columnCount = m_model->columnCount();
    for (int i = 0; i < m_fields.size(); ++i) {
        int column = m_explicitColumns[i];
        // The scan runs only while no column is known, so an explicit column skips it.
        for (int c = 0; column < 0 && c < columnCount; ++c) {
            const QString header = m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            if (header.compare(m_fields[i].name, Qt::CaseInsensitive) == 0)
                column = c;
        }
        // Also rejects an explicit column beyond the model's columns.
        if (column < 0 || column >= columnCount) {
            throw ReportError(
                QStringLiteral("Das Feld „%1“ ist in der Datenquelle des Berichts nicht vorhanden.")
                    .arg(m_fields[i].name));
        }
        m_columns[i] = column;
    }
    m_open = true;
}

int ReportPipeline::rowCount() const {
    return m_open && m_model ? m_model->rowCount() : 0;
}

QVariant ReportPipeline::value(int row, int fieldIndex) const {
    if (!m_open || !m_model || fieldIndex < 0 || fieldIndex >= m_fields.size())
        return {};
    const QVariant raw = m_model->data(m_model->index(row, m_columns[fieldIndex]), Qt::EditRole);
    // Only text is converted; dates or numbers the model already returns pass through unchanged.
    if (raw.typeId() != QMetaType::QString)
        return raw;
    const QString text = raw.toString();
    switch (m_fields[fieldIndex].type) {
    case FieldType::Text:
        return raw;
    case FieldType::Date: {
        // Only the first ten characters count, e.g. "2024-05-01 14:30" gives 1 May 2024;
        // unparsable text comes back as it was.
        const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
        return date.isValid() ? QVariant(date) : raw;
    }
    case FieldType::Time: {
        const QTime time = QTime::fromString(text, Qt::ISODate);
        return time.isValid() ? QVariant(time) : raw;
    }
    case FieldType::DateTime: {
        const QDateTime stamp = QDateTime::fromString(text, Qt::ISODate);
        return stamp.isValid() ? QVariant(stamp) : raw;
    }
    }
    return raw;
}

} // namespace report
