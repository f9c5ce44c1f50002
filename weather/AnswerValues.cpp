/*
 * Turns the text of answer values into numbers and times without any locale. TrimControl strips
 * blanks and control characters. parseDecimal checks the service's decimal form by hand before
 * std::from_chars converts it, while ReadInteger leaves the checking to from_chars. ReadNumber and
 * ReadInteger throw ConversionError on bad text, ReadNumberLenient yields 0 instead, and
 * ReadXmlDateTime reads a date and time at fixed positions and returns local time.
 */
#include "weather/AnswerValues.h"

#include "weather/WeatherErrors.h"

#include <QTimeZone>
#include <charconv>
#include <cmath>

namespace weather {

QString TrimControl(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Every code unit up to the space, control characters included, counts as a blank; for example
    // "\t 3.5\n" becomes "3.5".
    while (begin < end && text.at(begin).unicode() <= ' ') {
        ++begin;
    }
    while (end > begin && text.at(end - 1).unicode() <= ' ') {
        --end;
    }
    return text.mid(begin, end - begin);
}

namespace {

// Digits with an optional sign, decimal period and exponent, as the service writes numbers.
// Checked by hand: the readers call this for every value of an answer.
bool parseDecimal(const QString& text, double& value) {
    const QString trimmed = TrimControl(text);
    constexpr qsizetype MaximumLength = 64;
    // The length limit keeps every accepted character inside buffer; longer text is rejected, not
    // cut.
    if (trimmed.isEmpty() || trimmed.size() > MaximumLength) {
        return false;
    }
    char buffer[MaximumLength];
    const qsizetype length = trimmed.size();
    qsizetype at = 0;
    bool digits = false;
    // Each accepted character is ASCII and is copied to the same index it has in trimmed, so
    // buffer[0..at) mirrors the text read so far.
    const auto take = [&](auto accept) {
        bool any = false;
        while (at < length && accept(trimmed.at(at).unicode())) {
            buffer[at] = static_cast<char>(trimmed.at(at).unicode());
            ++at;
            any = true;
        }
        return any;
    };
    const auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    const auto isSign = [](char16_t c) { return c == u'+' || c == u'-'; };
    const auto takeOne = [&](auto accept) {
        if (at < length && accept(trimmed.at(at).unicode())) {
            buffer[at] = static_cast<char>(trimmed.at(at).unicode());
            ++at;
            return true;
        }
        return false;
    };
    takeOne(isSign);
    digits = take(isDigit);
    if (takeOne([](char16_t c) { return c == u'.'; })) {
        // Digits on either side of the period suffice: "5." and ".5" pass, a lone "." does not.
        digits = take(isDigit) || digits;
    }
    if (!digits) {
        return false;
    }
    if (takeOne([](char16_t c) { return c == u'e' || c == u'E'; })) {
        takeOne(isSign);
        if (!take(isDigit)) {
            return false;
        }
    }
    // Anything left over, such as "1.5kg" or an inner blank, fails the whole value.
    if (at != length) {
        return false;
    }
    // from_chars does not take a leading plus.
    const char* first = buffer[0] == '+' ? buffer + 1 : buffer;
    const auto result = std::from_chars(first, buffer + length, value);
    return result.ec == std::errc() && result.ptr == buffer + length && std::isfinite(value);
}

[[noreturn]] void raiseInvalidDateTime(const QString& text) {
    throw ConversionError(QStringLiteral("'%1' ist kein gültiges Datum mit Uhrzeit").arg(text));
}

} // namespace

double ReadNumber(const QString& text) {
    double value = 0;
    if (!parseDecimal(text, value)) {
        throw ConversionError(QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(text));
    }
    return value;
}

double ReadNumberLenient(const QString& text) {
    double value = 0;
    // Empty or malformed text reads as 0.0 rather than throwing.
    return parseDecimal(text, value) ? value : 0.0;
}

qint32 ReadInteger(const QString& text) {
    const QByteArray latin = TrimControl(text).toLatin1();
    qint32 value = 0;
    const char* first = latin.constData();
    const char* last = first + latin.size();
    // from_chars does not accept a leading plus, so one is skipped unless a minus follows: "+7"
    // gives 7, while "+-7" keeps its plus and is rejected.
    if (first != last && *first == '+' && last - first > 1 && first[1] != '-') {
        ++first;
    }
    const auto result = std::from_chars(first, last, value);
    // Rejects empty text, values outside qint32 and trailing characters such as "12a".
    if (latin.isEmpty() || result.ec != std::errc() || result.ptr != last) {
        throw ConversionError(QStringLiteral("'%1' ist kein gültiger ganzzahliger Wert").arg(text));
    }
    return value;
}

namespace {

// Reads count digits at position at; -1 when one of them is not a digit.
int digitsAt(const QString& text, qsizetype at, int count) {
    if (at + count > text.size()) {
        return -1;
    }
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = text.at(at + i).unicode();
        if (c < u'0' || c > u'9') {
            return -1;
        }
        value = value * 10 + (c - u'0');
    }
    return value;
}

bool charAt(const QString& text, qsizetype at, char16_t expected) {
    return at < text.size() && text.at(at).unicode() == expected;
}

} // namespace

// yyyy-mm-dd, then optionally Thh:nn:ss with a fraction, then optionally Z or a sign and hh:nn.
QDateTime ReadXmlDateTime(const QString& text) {
    const QString trimmed = TrimControl(text);
    if (trimmed.isEmpty()) {
        return {};
    }
    // Fixed positions: four digits of year, a dash at 4, two digits of month at 5, a dash at 7,
    // two digits of day at 8.
    const int year = digitsAt(trimmed, 0, 4);
    const int month = digitsAt(trimmed, 5, 2);
    const int day = digitsAt(trimmed, 8, 2);
    if (year < 0 || month < 0 || day < 0 || !charAt(trimmed, 4, u'-') || !charAt(trimmed, 7, u'-')) {
        raiseInvalidDateTime(text);
    }
    qsizetype at = 10;
    QTime time(0, 0);
    if (charAt(trimmed, at, u'T')) {
        const int hour = digitsAt(trimmed, at + 1, 2);
        const int minute = digitsAt(trimmed, at + 4, 2);
        const int second = digitsAt(trimmed, at + 7, 2);
        if (hour < 0 || minute < 0 || second < 0 || !charAt(trimmed, at + 3, u':') ||
            !charAt(trimmed, at + 6, u':')) {
            raiseInvalidDateTime(text);
        }
        at += 9;
        int milliseconds = 0;
        if (charAt(trimmed, at, u'.')) {
            ++at;
            int fractionDigits = 0;
            // Only ASCII digits count here, since isDigit alone also accepts digits of other
            // scripts.
            while (at < trimmed.size() && trimmed.at(at).isDigit() && trimmed.at(at).unicode() < 128) {
                // Only the first three fraction digits matter to a millisecond clock.
                if (fractionDigits < 3) {
                    milliseconds = milliseconds * 10 + (trimmed.at(at).unicode() - u'0');
                }
                ++fractionDigits;
                ++at;
            }
            if (fractionDigits == 0) {
                raiseInvalidDateTime(text);
            }
            // Pads short fractions to milliseconds: ".5" gives 5 and then 500, while ".1239" keeps
            // 123 and drops the rest.
            for (int i = fractionDigits; i < 3; ++i) {
                milliseconds *= 10;
            }
        }
        time = QTime(hour, minute, second, milliseconds);
    }
    int offsetSeconds = 0;
    if (charAt(trimmed, at, u'Z')) {
        ++at;
    } else if (charAt(trimmed, at, u'+') || charAt(trimmed, at, u'-')) {
        const int hours = digitsAt(trimmed, at + 1, 2);
        const int minutes = digitsAt(trimmed, at + 4, 2);
        if (hours < 0 || minutes < 0 || !charAt(trimmed, at + 3, u':') || hours > 14 || minutes > 59) {
            raiseInvalidDateTime(text);
        }
        offsetSeconds = (hours * 3600 + minutes * 60) * (charAt(trimmed, at, u'-') ? -1 : 1);
        at += 6;
    }
    const QDate date(year, month, day);
    // Also rejects trailing text and out-of-range fields such as a month 13 or an hour 25, which
    // QDate and QTime report as invalid.
    if (at != trimmed.size() || !date.isValid() || !time.isValid()) {
        raiseInvalidDateTime(text);
    }
    // The fields are read as UTC and the offset is subtracted: a time of 12:00 with +02:00 has
    // offsetSeconds 7200 and becomes 10:00 UTC before conversion to local time.
    return QDateTime(date, time, QTimeZone::utc()).addSecs(-offsetSeconds).toLocalTime();
}

} // namespace weather
