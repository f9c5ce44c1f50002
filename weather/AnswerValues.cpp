#include "AnswerValues.h"

#include "WeatherErrors.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <cmath>

namespace weather {

QString TrimControl(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= ' ') {
        ++begin;
    }
    while (end > begin && text.at(end - 1).unicode() <= ' ') {
        --end;
    }
    return text.mid(begin, end - begin);
}

namespace {

bool parseDecimal(const QString& text, double& value) {
    static const QRegularExpression pattern(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    const QString trimmed = TrimControl(text);
    if (!pattern.match(trimmed).hasMatch()) {
        return false;
    }
    bool ok = false;
    value = trimmed.toDouble(&ok);
    return ok && std::isfinite(value);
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
    return parseDecimal(text, value) ? value : 0.0;
}

qint32 ReadInteger(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral(R"(^[+-]?\d+$)"));
    const QString trimmed = TrimControl(text);
    bool ok = pattern.match(trimmed).hasMatch();
    const qlonglong value = ok ? trimmed.toLongLong(&ok) : 0;
    if (!ok || value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max()) {
        throw ConversionError(QStringLiteral("'%1' ist kein gültiger ganzzahliger Wert").arg(text));
    }
    return static_cast<qint32>(value);
}

QDateTime ReadXmlDateTime(const QString& text) {
    const QString trimmed = TrimControl(text);
    if (trimmed.isEmpty()) {
        return {};
    }
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})(?:T(\d{2}):(\d{2}):(\d{2})(?:\.(\d+))?)?(Z|[+-]\d{2}:\d{2})?$)"));
    const QRegularExpressionMatch match = pattern.match(trimmed);
    if (!match.hasMatch()) {
        raiseInvalidDateTime(text);
    }
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    QTime time(0, 0);
    if (match.hasCaptured(4)) {
        int milliseconds = 0;
        if (match.hasCaptured(7)) {
            // Only the first three fraction digits matter to a millisecond clock.
            milliseconds = match.captured(7).left(3).leftJustified(3, QLatin1Char('0')).toInt();
        }
        time = QTime(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt(),
                     milliseconds);
    }
    if (!date.isValid() || !time.isValid()) {
        raiseInvalidDateTime(text);
    }
    int offsetSeconds = 0;
    const QString zone = match.captured(8);
    if (!zone.isEmpty() && zone != QLatin1String("Z")) {
        const int hours = zone.mid(1, 2).toInt();
        const int minutes = zone.mid(4, 2).toInt();
        if (hours > 14 || minutes > 59) {
            raiseInvalidDateTime(text);
        }
        offsetSeconds = (hours * 3600 + minutes * 60) * (zone.startsWith(QLatin1Char('-')) ? -1 : 1);
    }
    const QDateTime utc = QDateTime(date, time, QTimeZone::utc()).addSecs(-offsetSeconds);
    return utc.toLocalTime();
}

} // namespace weather
