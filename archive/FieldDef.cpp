/*
 * Converts values between the program's types and the forms the archive file keeps, and reads
 * declared column types into FieldDef. toStorage handles NULL first and sends text to the
 * Windows-1252 conversion. It turns blank input of other types into NULL and passes the rest to
 * one converter per type, which returns the stored form or throws StoreError through refuse.
 * fromStorage never throws: stored values it cannot read come back invalid or, for booleans,
 * false.
 */
#include "archive/FieldDef.h"

#include "archive/StoreError.h"
#include "archive/Windows1252.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>
#include <limits>

namespace archive {

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kTimeFormat = QStringLiteral("HH:mm:ss");

[[noreturn]] void refuse(const FieldDef& field, const QVariant& value) {
    throw StoreError(
        QStringLiteral("'%1' ist kein gültiger Wert für das Feld '%2'").arg(value.toString(), field.name));
}

bool isBlankText(const QVariant& value) {
    return value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty();
}

QVariant booleanToStorage(const FieldDef& field, const QVariant& value) {
    // Text is read as a word or a digit, ignoring case and surrounding blanks: " TRUE " stores 1,
    // "0" stores 0, and "yes" is refused.
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1")) {
            return 1;
        }
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || text == QLatin1String("0")) {
            return 0;
        }
        refuse(field, value);
    }
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    // A bool is taken as it is; any other type must convert to a whole number, and every non-zero
    // number stores 1, e.g. 5 gives 1.
    if (value.typeId() != QMetaType::Bool && !ok) {
        refuse(field, value);
    }
    return (value.typeId() == QMetaType::Bool ? value.toBool() : number != 0) ? 1 : 0;
}

QVariant integerToStorage(const FieldDef& field, const QVariant& value, qlonglong low, qlonglong high) {
    bool ok = false;
    // Text is trimmed first, so " 12 " reads as 12; "3.5" does not parse and is refused.
    const qlonglong number = value.typeId() == QMetaType::QString ? value.toString().trimmed().toLongLong(&ok)
                                                                  : value.toLongLong(&ok);
    if (!ok || number < low || number > high) {
        refuse(field, value);
    }
    return number;
}

QVariant dateToStorage(const FieldDef& field, const QVariant& value) {
    QDate date;
    // A date and time keeps only its date; text must match yyyy-MM-dd after trimming, and any
    // other type goes through toDate. Whatever yields no valid date is refused.
    if (value.typeId() == QMetaType::QDateTime) {
        date = value.toDateTime().date();
    } else if (value.typeId() == QMetaType::QString) {
        date = QDate::fromString(value.toString().trimmed(), kDateFormat);
    } else {
        date = value.toDate();
    }
    if (!date.isValid()) {
        refuse(field, value);
    }
    return date.toString(kDateFormat);
}

// Reads "d...d" of fixed width at from; -1 unless every character is a digit.
int fixedNumber(const QString& text, qsizetype from, qsizetype width) {
    int number = 0;
    // The caller checks the length first, so the loop stays inside text; e.g. "0730" read from 0
    // with width 4 gives 730.
    for (qsizetype i = from; i < from + width; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9') {
            return -1;
        }
        number = number * 10 + (c - u'0');
    }
    return number;
}

// The stored forms are fixed, and reading them by hand is many times faster than a format
// parse: the history grid reads thousands of them per search.
QDate parseStoredDate(const QString& text) {
    if (text.size() == 10 && text.at(4) == u'-' && text.at(7) == u'-') {
        const int year = fixedNumber(text, 0, 4);
        const int month = fixedNumber(text, 5, 2);
        const int day = fixedNumber(text, 8, 2);
        // Digits can still name no date, such as month 13, and QDate then reports itself invalid.
        return year < 0 || month < 0 || day < 0 ? QDate() : QDate(year, month, day);
    }
    return QDate::fromString(text, kDateFormat);
}

QTime parseTime(const QString& text) {
    if (text.size() == 8 && text.at(2) == u':' && text.at(5) == u':') {
        const int hours = fixedNumber(text, 0, 2);
        const int minutes = fixedNumber(text, 3, 2);
        const int seconds = fixedNumber(text, 6, 2);
        return hours < 0 || minutes < 0 || seconds < 0 ? QTime() : QTime(hours, minutes, seconds);
    }
    QTime time = QTime::fromString(text, kTimeFormat);
    // Times without seconds are accepted too: "07:30" fails the first format, reads as HH:mm and
    // is stored as 07:30:00.
    return time.isValid() ? time : QTime::fromString(text, QStringLiteral("HH:mm"));
}

QVariant timeToStorage(const FieldDef& field, const QVariant& value) {
    QTime time;
    if (value.typeId() == QMetaType::QDateTime) {
        time = value.toDateTime().time();
    } else if (value.typeId() == QMetaType::QString) {
        time = parseTime(value.toString().trimmed());
    } else {
        time = value.toTime();
    }
    if (!time.isValid()) {
        refuse(field, value);
    }
    return time.toString(kTimeFormat);
}

} // namespace

FieldDef FieldDef::fromDeclaredType(const QString& name, const QString& declaredType) {
    static const QRegularExpression sized(QStringLiteral(R"(^\s*(\w+)\s*(?:\(\s*(\d+)\s*\))?\s*$)"));
    const QRegularExpressionMatch match = sized.match(declaredType);
    // A type of several words, such as "DOUBLE PRECISION", does not match the pattern and is
    // compared whole, so it falls to Text.
    const QString base = match.hasMatch() ? match.captured(1).toUpper() : declaredType.trimmed().toUpper();
    FieldDef field{name, FieldType::Text, 0};
    if (base == QLatin1String("BOOLEAN") || base == QLatin1String("BOOL")) {
        field.type = FieldType::Boolean;
    } else if (base == QLatin1String("SMALLINT")) {
        field.type = FieldType::SmallInt;
    } else if (base == QLatin1String("INTEGER") || base == QLatin1String("INT")) {
        field.type = FieldType::Integer;
    } else if (base == QLatin1String("DATE")) {
        field.type = FieldType::Date;
    } else if (base == QLatin1String("TIME")) {
        field.type = FieldType::Time;
    } else if (match.hasMatch() && !match.captured(2).isEmpty()) {
        field.size = match.captured(2).toInt();
    }
    return field;
}

int indexOfField(const QList<FieldDef>& fields, const QString& name) {
    for (qsizetype i = 0; i < fields.size(); ++i) {
        // The first name that matches without case wins, so of two names that differ only in case,
        // the later is never found.
        if (fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

QVariant toStorage(const FieldDef& field, const QVariant& value) {
    // NULL and invalid input store as NULL for every type, before any conversion.
    if (!value.isValid() || value.isNull()) {
        return {};
    }
    if (field.type == FieldType::Text) {
        return toWindows1252Field(value.toString(), field.size);
    }
    // This blank test comes after the text branch, so it covers only the other types: blank text
    // in a date field stores NULL rather than being refused.
    if (isBlankText(value)) {
        return {};
    }
    switch (field.type) {
    case FieldType::Boolean:
        return booleanToStorage(field, value);
    case FieldType::SmallInt:
        // SmallInt keeps the qint16 range, -32768 to 32767, so 40000 is refused; Integer below
        // checks only that the value parses.
        return integerToStorage(field, value, std::numeric_limits<qint16>::min(),
                                std::numeric_limits<qint16>::max());
    case FieldType::Integer:
        return integerToStorage(field, value, std::numeric_limits<qlonglong>::min(),
                                std::numeric_limits<qlonglong>::max());
    case FieldType::Date:
        return dateToStorage(field, value);
    case FieldType::Time:
        return timeToStorage(field, value);
    case FieldType::Text:
        break;
    }
    return {};
}

QVariant fromStorage(const FieldDef& field, const QVariant& stored) {
    if (!stored.isValid() || stored.isNull()) {
        return {};
    }
    switch (field.type) {
    case FieldType::Text:
        return stored.toString();
    case FieldType::Boolean:
        // Stored text reads true only for "true" in any case or for "1"; any other text reads
        // false rather than failing.
        if (stored.typeId() == QMetaType::QString) {
            const QString text = stored.toString().trimmed();
            return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
                   text == QLatin1String("1");
        }
        return stored.toLongLong() != 0;
    case FieldType::SmallInt:
        return stored.toInt();
    case FieldType::Integer:
        return stored.toLongLong();
    case FieldType::Date: {
        const QDate date = parseStoredDate(stored.toString());
        // A stored date that no longer parses reads as an invalid value, the same as NULL.
        return date.isValid() ? QVariant(date) : QVariant();
    }
    case FieldType::Time: {
        const QTime time = parseTime(stored.toString());
        return time.isValid() ? QVariant(time) : QVariant();
    }
    }
    return {};
}

} // namespace archive
