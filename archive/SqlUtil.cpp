/*
 * Small helpers the store code shares for names and error text.
 */
#include "archive/SqlUtil.h"

#include <QSqlError>
#include <atomic>

namespace archive {

QString quoteIdentifier(const QString& name) {
    QString quoted = name;
    // Embedded quotes are doubled: a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString uniqueConnectionName(const QString& prefix) {
    // The counter is atomic, so each thread gets a different name; the first call yields prefix-1.
    static std::atomic<unsigned> counter{0};
    return prefix + QLatin1Char('-') + QString::number(++counter);
}

QString sqlErrorText(const QSqlError& error) {
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.trimmed();
}

} // namespace archive
