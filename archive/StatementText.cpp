/*
 * Rewrites statement text in one pass, character by character, into ParsedStatement.executed.
 * Quoted texts and comments are copied whole, so a colon inside them is never taken for a
 * parameter. A double-quoted name ending in .dat loses that suffix. Each :name becomes "?" and is
 * recorded in names and occurrences. isSelect is a separate regular-expression test.
 */
#include "archive/StatementText.h"

#include <QRegularExpression>

namespace archive {

namespace {

// Index just past the closing quote of a quoted part that starts at from (doubled quotes stay inside).
qsizetype skipQuoted(const QString& text, qsizetype from) {
    // A doubled quote stays inside, so 'it''s' is one part. An unclosed quote runs to the end of
    // the text.
    const QChar quote = text.at(from);
    qsizetype at = from + 1;
    while (at < text.size()) {
        if (text.at(at) == quote) {
            if (at + 1 < text.size() && text.at(at + 1) == quote) {
                at += 2;
                continue;
            }
            return at + 1;
        }
        ++at;
    }
    return at;
}

qsizetype skipComment(const QString& text, qsizetype from) {
    // The caller has already seen both comment characters, so from + 1 is in range. A line comment
    // ends before its newline, which the main loop then copies; an unclosed block comment runs to
    // the end.
    if (text.at(from + 1) == QLatin1Char('-')) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), from);
        return end < 0 ? text.size() : end;
    }
    const qsizetype end = text.indexOf(QLatin1String("*/"), from + 2);
    return end < 0 ? text.size() : end + 2;
}

bool isNameStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}

} // namespace

ParsedStatement parseStatement(const QString& text) {
    ParsedStatement parsed;
    qsizetype at = 0;
    while (at < text.size()) {
        const QChar c = text.at(at);
        const QChar next = at + 1 < text.size() ? text.at(at + 1) : QChar();
        if (c == QLatin1Char('\'')) {
            const qsizetype end = skipQuoted(text, at);
            parsed.executed += text.mid(at, end - at);
            at = end;
        } else if (c == QLatin1Char('"')) {
            const qsizetype end = skipQuoted(text, at);
            QString identifier = text.mid(at, end - at);
            // Only a whole quoted name is changed, ignoring case: "Orte.Dat" becomes "Orte", while
            // an unquoted Orte.Dat stays as written.
            static const QRegularExpression dataFile(QStringLiteral(R"(^"(.+)\.dat"$)"),
                                                     QRegularExpression::CaseInsensitiveOption);
            identifier.replace(dataFile, QStringLiteral("\"\\1\""));
            parsed.executed += identifier;
            at = end;
        } else if ((c == QLatin1Char('-') && next == QLatin1Char('-')) ||
                   (c == QLatin1Char('/') && next == QLatin1Char('*'))) {
            const qsizetype end = skipComment(text, at);
            parsed.executed += text.mid(at, end - at);
            at = end;
        } else if (c == QLatin1Char(':') && isNameStart(next) &&
                   (at == 0 || text.at(at - 1) != QLatin1Char(':'))) {
            qsizetype end = at + 1;
            while (end < text.size() &&
                   (text.at(end).isLetterOrNumber() || text.at(end) == QLatin1Char('_'))) {
                ++end;
            }
            const QString name = text.mid(at + 1, end - at - 1);
            qsizetype position = -1;
            // Names are compared ignoring case, and the first spelling is kept. For ":Ort = :ort
            // OR :Datum", names is [Ort, Datum] and occurrences is [0, 0, 1].
            for (qsizetype i = 0; i < parsed.names.size() && position < 0; ++i) {
                if (parsed.names.at(i).compare(name, Qt::CaseInsensitive) == 0) {
                    position = i;
                }
            }
            if (position < 0) {
                position = parsed.names.size();
                parsed.names << name;
            }
            parsed.occurrences << static_cast<int>(position);
            parsed.executed += QLatin1Char('?');
            at = end;
        } else {
            parsed.executed += c;
            ++at;
        }
    }
    return parsed;
}

bool isSelect(const QString& statement) {
    static const QRegularExpression select(
        QStringLiteral(R"(^\s*(?:(?:--[^\n]*(?:\n|$)|/\*.*?\*/)\s*)*SELECT\b)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return select.match(statement).hasMatch();
}

} // namespace archive
