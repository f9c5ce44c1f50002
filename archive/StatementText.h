#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace archive {

// A statement as the store runs it: "X.Dat" names the table X, and each named parameter
// (":Name", the same name in any case being one parameter) became a "?".
struct ParsedStatement {
    QString executed;
    QStringList names;      // the parameters in the order they first appear
    QList<int> occurrences; // per "?", the index of its parameter in names
};

// Reads a statement the way the store's own SQL reads it: quoted texts, quoted names and
// comments are kept as they are, "::" is no parameter.
ParsedStatement parseStatement(const QString& text);

// Whether the statement is a SELECT, after any leading comments.
bool isSelect(const QString& statement);

} // namespace archive
