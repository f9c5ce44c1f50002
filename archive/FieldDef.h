#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace archive {

enum class FieldType { Text, Boolean, SmallInt, Integer, Date, Time };

// One field of a table or query as the archive declares it.
struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0; // characters of a text field; 0 means unbounded

    // Reads a column type as the schema declares it, e.g. "VARCHAR(80)", "BOOLEAN", "DATE".
    static FieldDef fromDeclaredType(const QString& name, const QString& declaredType);
};

// Index of the field with this name, ignoring case as SQL does; -1 when there is none.
int indexOfField(const QList<FieldDef>& fields, const QString& name);

// The value in the form the file keeps: text in Windows-1252 cut to the size, booleans 1/0,
// dates YYYY-MM-DD, times HH:MM:SS, an invalid value or empty input as NULL.
// Throws StoreError (without a view name in front) for a value the field cannot hold.
QVariant toStorage(const FieldDef& field, const QVariant& value);

// The stored value as the program works with it: QString, bool, int, qlonglong, QDate, QTime;
// NULL becomes an invalid QVariant.
QVariant fromStorage(const FieldDef& field, const QVariant& stored);

} // namespace archive
