/*
 * Lets a date edit whose format has a four-digit year accept a two-digit one. On Return, Enter or
 * losing focus, readTyped matches the text against the display format, fullYear widens the year
 * from the epoch, and the text is rewritten. All of this happens before QDateEdit handles the
 * event.
 */
#include "widgets/DatePicker.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

namespace widgets {

namespace {

struct TypedDate {
    bool valid = false;
    int day = 0;
    int month = 0;
    int year = 0;
    int yearDigits = 0;
};

// Reads day, month and year from text typed in a numeric format ("dd.MM.yyyy" and the like).
TypedDate readTyped(const QString& format, const QString& text) {
    // Each d, M or y run becomes a capture of one to four digits, with its letter kept in fields
    // in format order. Quote marks only switch quoting, and all other text must match literally.
    // For "dd.MM.yyyy" the pattern is ^\s*(\d{1,4})\.\s*(\d{1,4})\.\s*(\d{1,4}) and then \s*$.
    QString pattern = QStringLiteral("^");
    QList<QChar> fields;
    bool inQuote = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        if (c == QLatin1Char('\'')) {
            inQuote = !inQuote;
        } else if (!inQuote && (c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y'))) {
            if (run > (c == QLatin1Char('y') ? 4 : 2))
                return {}; // day and month names are not typed as digits
            pattern += QStringLiteral("\\s*(\\d{1,4})");
            fields << c;
        } else {
            pattern += QRegularExpression::escape(format.mid(i, run));
        }
        i += run;
    }
    const QRegularExpressionMatch match = QRegularExpression(pattern + QStringLiteral("\\s*$")).match(text);
    if (!match.hasMatch())
        return {};
    TypedDate typed;
    for (qsizetype f = 0; f < fields.size(); ++f) {
        const QString digits = match.captured(static_cast<int>(f) + 1);
        if (fields.at(f) == QLatin1Char('d')) {
            typed.day = digits.toInt();
        } else if (fields.at(f) == QLatin1Char('M')) {
            typed.month = digits.toInt();
        } else {
            typed.year = digits.toInt();
            typed.yearDigits = static_cast<int>(digits.size());
        }
    }
    // In a format without a year field, yearDigits stays 0, so no text read with it is valid.
    typed.valid = typed.day > 0 && typed.month > 0 && typed.yearDigits > 0;
    return typed;
}

} // namespace

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent) {
    setCalendarPopup(true);
}

int DatePicker::fullYear(int twoDigitYear) const {
    // The offset is the year's distance past the epoch's last two digits. Adding 100 before the
    // second modulo keeps it in 0..99 when the difference is negative. With epoch 1950, 49 gives
    // ((49-50)%100+100)%100 = 99, so 2049, and 50 gives 0, so 1950.
    const int offset = ((twoDigitYear - m_epoch % 100) % 100 + 100) % 100;
    return m_epoch + offset;
}

void DatePicker::keyPressEvent(QKeyEvent* event) {
    // This runs before the base class handles the key, so the base class sees the expanded text.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        expandTwoDigitYear();
    QDateEdit::keyPressEvent(event);
}

void DatePicker::focusOutEvent(QFocusEvent* event) {
    expandTwoDigitYear();
    QDateEdit::focusOutEvent(event);
}

void DatePicker::expandTwoDigitYear() {
    // The edit itself reads "24" in a four-digit year as year 24, which it refuses.
    if (!displayFormat().contains(QLatin1String("yyyy")))
        return;
    const TypedDate typed = readTyped(displayFormat(), lineEdit()->text().trimmed());
    if (!typed.valid || typed.yearDigits != 2)
        return;
    // QDate rejects impossible dates such as 31.02, and then the text stays as typed.
    const QDate date(fullYear(typed.year), typed.month, typed.day);
    if (date.isValid())
        lineEdit()->setText(locale().toString(date, displayFormat()));
}

} // namespace widgets
