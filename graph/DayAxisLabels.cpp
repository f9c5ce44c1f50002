#include "graph/DayAxisLabels.h"

#include <QRegularExpression>
#include <QSet>

namespace graph {

namespace {

// The lines a day text is drawn on: its words, or for a single word such as "14.05.2024" the
// part up to its last separator and the rest.
QStringList lines(const QString& day) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QString text = day.trimmed();
    if (text.contains(blanks))
        return text.split(blanks, Qt::SkipEmptyParts);
    for (qsizetype i = text.size() - 2; i > 0; --i) {
        if (!text.at(i).isLetterOrNumber())
            return {text.left(i + 1), text.mid(i + 1)};
    }
    return {text};
}

QString wrapped(const QString& day) {
    QStringList escaped;
    for (const QString& line : lines(day))
        escaped.append(line.toHtmlEscaped());
    return escaped.join(QStringLiteral("<br>"));
}

} // namespace

QStringList dayAxisLabels(const QStringList& days) {
    QStringList labels;
    QSet<QString> used;
    for (const QString& day : days) {
        // The axis takes an empty label for its own start, so a blank day is at least one blank.
        QString label = wrapped(day);
        if (label.isEmpty())
            label = QStringLiteral(" ");
        while (used.contains(label))
            label.append(QLatin1Char(' '));
        used.insert(label);
        labels.append(label);
    }
    return labels;
}

} // namespace graph
