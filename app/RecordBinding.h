#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace archive {
class ArchiveTable;
}

namespace app {

// Shows fields of a table's current row in edits and check boxes, and writes each change the
// user makes into the row at once, as data-aware controls do: the first change puts the row
// into edit state, and the change lasts once the row is stored. Without a current row (the
// table is closed or empty) the controls are disabled, so nothing typed can go nowhere.
class RecordBinding : public QObject {
    Q_OBJECT
public:
    explicit RecordBinding(archive::ArchiveTable& table, QObject* parent = nullptr);

    // An edit for a whole-number field; empty text is an empty field.
    void bindNumber(QLineEdit* edit, const QString& field);
    void bindCheck(QAbstractButton* box, const QString& field);

    // Shows the current row again.
    void refresh();

private:
    struct Binding {
        QPointer<QWidget> widget;
        QString field;
    };

    void write(QWidget* source, const QString& field, const QVariant& value);
    QVariant currentValue(const QString& field) const;
    static void show(QWidget* widget, const QVariant& value);

    archive::ArchiveTable& m_table;
    QList<Binding> m_bindings;
    // The control whose change is being written; it already shows what the user typed.
    QWidget* m_writing = nullptr;
};

} // namespace app
