/*
 * Binds line edits and check buttons to fields of a table's current row. Every row move, state
 * change, data change or model reset refreshes all the widgets from the table, and each user edit
 * writes its value back through SetFieldValue. m_writing names the widget being written, so a
 * refresh during that write does not overwrite what the user is typing.
 */
#include "app/RecordBinding.h"

#include "archive/ArchiveTable.h"
#include "widgets/GuardedHandler.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QLineEdit>

#include <exception>

namespace app {

RecordBinding::RecordBinding(archive::ArchiveTable& table, QObject* parent)
    : QObject(parent), m_table(table) {
    connect(&m_table, &archive::DataSet::currentRowChanged, this, &RecordBinding::refresh);
    connect(&m_table, &archive::ArchiveTable::stateChanged, this, &RecordBinding::refresh);
    connect(m_table.model(), &QAbstractItemModel::dataChanged, this, &RecordBinding::refresh);
    connect(m_table.model(), &QAbstractItemModel::modelReset, this, &RecordBinding::refresh);
}

void RecordBinding::bindNumber(QLineEdit* edit, const QString& field) {
    m_bindings.append({edit, field});
    connect(edit, &QLineEdit::textEdited, this, [this, edit, field](const QString& text) {
        bool whole = false;
        // Text that is not a whole number, empty text included, writes an invalid QVariant: " 12"
        // gives 12, while "1.5" gives no value.
        const int number = text.trimmed().toInt(&whole);
        write(edit, field, whole ? QVariant(number) : QVariant());
    });
    // Shows the current value at once rather than waiting for the next signal.
    refresh();
}

void RecordBinding::bindCheck(QAbstractButton* box, const QString& field) {
    m_bindings.append({box, field});
    connect(box, &QAbstractButton::clicked, this,
            [this, box, field](bool checked) { write(box, field, checked); });
    refresh();
}

void RecordBinding::refresh() {
    // Without an open table and a current row, every widget is disabled and shown empty.
    const bool onRow = m_table.IsOpen() && m_table.CurrentRow() >= 0;
    for (const Binding& binding : std::as_const(m_bindings)) {
        if (!binding.widget) {
            continue;
        }
        binding.widget->setEnabled(onRow);
        if (binding.widget != m_writing) {
            show(binding.widget, onRow ? currentValue(binding.field) : QVariant());
        }
    }
}

void RecordBinding::write(QWidget* source, const QString& field, const QVariant& value) {
    m_writing = source;
    try {
        m_table.SetFieldValue(field, value);
    } catch (...) {
        // Cleared before the refresh, so the source widget is also put back to the stored value.
        m_writing = nullptr;
        refresh();
        widgets::showError(std::current_exception());
        return;
    }
    m_writing = nullptr;
}

QVariant RecordBinding::currentValue(const QString& field) const {
    // Called from the table's own signals: nothing may leave here.
    try {
        return m_table.Value(field);
    } catch (const std::exception&) {
        return {};
    }
}

void RecordBinding::show(QWidget* widget, const QVariant& value) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        const QString text = value.isValid() ? QString::number(value.toInt()) : QString();
        // Unchanged text is not set again, which leaves the edit's cursor where it is.
        if (edit->text() != text) {
            edit->setText(text);
        }
    } else if (auto* box = qobject_cast<QAbstractButton*>(widget)) {
        box->setChecked(value.toBool());
    }
}

} // namespace app
