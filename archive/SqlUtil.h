#pragma once

#include <QString>

class QSqlError;

namespace archive {

// A table, field or index name as an SQL identifier in double quotes.
QString quoteIdentifier(const QString& name);

// A Qt SQL connection name that no other connection in this process uses.
QString uniqueConnectionName(const QString& prefix);

// The store's own words for an error, without Qt's driver prefix where there is one.
QString sqlErrorText(const QSqlError& error);

} // namespace archive
