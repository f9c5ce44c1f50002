#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QAbstractItemModel;

namespace report {

// How a pipeline field's values are read. Stores that keep dates and times as text
// ("2024-05-01", "14:30:00") still print them through the date and time formats.
enum class FieldType { Text, Date, Time, DateTime };

struct PipelineField {
    QString name;
    FieldType type = FieldType::Text;
};

// The report's view of a table model: declared fields, read by name, rows from the first to the
// last in the model's order. A field finds its column through the model's horizontal header
// (Qt::DisplayRole), unless a column is given explicitly.
class ReportPipeline {
public:
    ReportPipeline(QAbstractItemModel* model, QList<PipelineField> fields);

    const QList<PipelineField>& fields() const { return m_fields; }
    QStringList fieldNames() const;
    int fieldIndex(const QString& name) const; // -1 when not declared

    void setFieldColumn(const QString& name, int column);
    // Called at the start of every open(); the owner opens its query here when it is closed.
    void setOpenHandler(std::function<void()> handler) { m_openHandler = std::move(handler); }

    // Opens the source, fetches every row a lazy model still holds back and finds the columns.
    // Throws ReportError when the model is gone or a declared field has no column.
    void open();
    bool isOpen() const { return m_open; }

    int rowCount() const;
    // The value of field fieldIndex in row, converted to the field's type where the text allows.
    QVariant value(int row, int fieldIndex) const;

private:
    QPointer<QAbstractItemModel> m_model;
    QList<PipelineField> m_fields;
    QList<int> m_columns;         // per field; -1 until found
    QList<int> m_explicitColumns; // per field; -1 when the header decides
    std::function<void()> m_openHandler;
    bool m_open = false;
};

} // namespace report
