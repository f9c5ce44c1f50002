/*
 * Turns the rows of a history result into chart data: for each place, a temperature line over time
 * and daily precipitation sums over one shared range of days. readModel copies place, date, time,
 * temperature and precipitation from any item model, finding the columns by header name. The
 * constructor groups the readings by place and keeps the MaxPlaces places with most readings. It
 * parses the stored texts with readNumber, turns date and time into local milliseconds through
 * LocalClock and thins each line with decimate. note then reports the places left out and the
 * values that could not be read.
 */
#include "history/TrendData.h"

#include "widgets/ColumnListModel.h"

#include <QAbstractItemModel>
#include <QCollator>
#include <QDateTime>
#include <QHash>
#include <QTime>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace history {

namespace {

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Blanks at either end cut off, without the copy that trimming a text makes.
QStringView withoutBlanks(QStringView text) {
    while (!text.isEmpty() && text.front().isSpace())
        text = text.sliced(1);
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// The number and the unit after it; see readStoredNumber. Reads without copying: it runs twice
// for every row of a query.
std::optional<double> readNumber(QStringView text, QStringView* unit) {
    text = withoutBlanks(text);
    qsizetype i = 0;
    bool negative = false;
    // Accepts "-", the Unicode minus sign and "+", with blanks allowed between the sign and the
    // digits, as in "- 3,5 °C".
    if (!text.isEmpty() && (text.front() == QLatin1Char('-') || text.front() == QChar(0x2212) ||
                            text.front() == QLatin1Char('+'))) {
        negative = text.front() != QLatin1Char('+');
        ++i;
        while (i < text.size() && text.at(i).isSpace())
            ++i;
    }
    const qsizetype start = i;
    // The number is the longest run of digits, commas and dots, and what follows with its blanks
    // cut off is the unit: "12,5 °C" gives "12,5" and "°C".
    while (i < text.size() &&
           (isDigit(text.at(i)) || text.at(i) == QLatin1Char(',') || text.at(i) == QLatin1Char('.')))
        ++i;
    const QStringView number = text.sliced(start, i - start);
    const QStringView rest = withoutBlanks(text.sliced(i));
    // Refuses a number without a digit, such as ",", and any text whose remainder still holds a
    // digit.
    if (!std::any_of(number.begin(), number.end(), isDigit) || std::any_of(rest.begin(), rest.end(), isDigit))
        return std::nullopt;

    // Whichever sign comes last separates the decimals; a sign that repeats groups thousands.
    const qsizetype lastComma = number.lastIndexOf(QLatin1Char(','));
    const qsizetype lastDot = number.lastIndexOf(QLatin1Char('.'));
    QChar decimal;
    // "1.234,5" gives 1234.5 and "3,5" gives 3.5; "1,234,567" has three commas and no dot, so it
    // has no decimal sign and reads as 1234567.
    if (lastComma >= 0 && lastDot >= 0)
        decimal = lastComma > lastDot ? QLatin1Char(',') : QLatin1Char('.');
    else if (lastComma >= 0 && number.count(QLatin1Char(',')) == 1)
        decimal = QLatin1Char(',');
    else if (lastDot >= 0 && number.count(QLatin1Char('.')) == 1)
        decimal = QLatin1Char('.');
    // A decimal sign that also occurs twice is refused: in "1,2.3,4" the comma comes last and
    // occurs twice.
    if (!decimal.isNull() && number.count(decimal) > 1)
        return std::nullopt;
    // Grouping signs are dropped and the decimal sign becomes ".", so from_chars, which ignores
    // the locale, reads the text; numbers of 63 or more characters are refused rather than cut
    // short.
    char plain[64];
    std::size_t length = 0;
    for (const QChar c : number) {
        if (length + 1 >= sizeof plain)
            return std::nullopt;
        if (isDigit(c))
            plain[length++] = static_cast<char>(c.unicode());
        else if (c == decimal)
            plain[length++] = '.';
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(plain, plain + length, value);
    if (error != std::errc() || end != plain + length || !std::isfinite(value))
        return std::nullopt;
    if (unit)
        *unit = rest;
    return negative ? -value : value;
}

// The column whose header names the field, as a column list or a query's own model does.
int columnOf(const QAbstractItemModel& model, const QString& field) {
    for (int c = 0; c < model.columnCount(); ++c) {
        // FieldNameRole is asked first, and models that do not answer it fall back to the display
        // header; the names compare without case, so "ORT" finds "Ort".
        const QVariant named = model.headerData(c, Qt::Horizontal, widgets::ColumnListModel::FieldNameRole);
        const QString name =
            named.isValid() ? named.toString() : model.headerData(c, Qt::Horizontal).toString();
        if (name.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

QVariant cell(const QAbstractItemModel& model, int row, int column) {
    // A column that was not found (-1) gives an invalid QVariant, which reads as an empty text, a
    // null date or a null time.
    return column < 0 ? QVariant() : model.index(row, column).data();
}

// Local times of readings in milliseconds since the epoch. Each conversion asks the system's
// time zone, which is slow; a day of 24 hours has one offset throughout and is asked once,
// a day the clocks change on once per hour.
class LocalClock {
public:
    qint64 msecs(const QDate& date, const QTime& time) {
        // An invalid time counts as midnight.
        const QTime at = time.isValid() ? time : QTime(0, 0);
        auto day = m_days.constFind(date.toJulianDay());
        if (day == m_days.cend()) {
            const qint64 start = QDateTime(date, QTime(0, 0)).toMSecsSinceEpoch();
            const qint64 next = QDateTime(date.addDays(1), QTime(0, 0)).toMSecsSinceEpoch();
            // Each day is cached by its Julian day number: its midnight in milliseconds when the
            // day lasts exactly 24 hours, and kUneven otherwise, as on a 23-hour day.
            day = m_days.insert(date.toJulianDay(), next - start == kDayMs ? start : kUneven);
        }
        if (*day != kUneven)
            return *day + at.msecsSinceStartOfDay();
        // On an uneven day each hour is converted once, keyed by day * 24 + hour, and the minutes,
        // seconds and milliseconds are added to that hour's start.
        const qint64 hour = date.toJulianDay() * 24 + at.hour();
        auto hourStart = m_hours.constFind(hour);
        if (hourStart == m_hours.cend())
            hourStart = m_hours.insert(hour, QDateTime(date, QTime(at.hour(), 0)).toMSecsSinceEpoch());
        return *hourStart + (at.minute() * 60 + at.second()) * 1000LL + at.msec();
    }

private:
    static constexpr qint64 kDayMs = 24 * 3600 * 1000LL;
    static constexpr qint64 kUneven = std::numeric_limits<qint64>::min();
    QHash<qint64, qint64> m_days;
    QHash<qint64, qint64> m_hours;
};

QString count(int n, const QString& one, const QString& many) {
    // count(3, "Temperatur", "Temperaturen") gives "3 Temperaturen"; only 1 takes the singular.
    return QString::number(n) + QLatin1Char(' ') + (n == 1 ? one : many);
}

} // namespace

std::optional<double> readStoredNumber(const QString& text) {
    return readNumber(text, nullptr);
}

QList<TrendReading> TrendData::readModel(QAbstractItemModel& model) {
    // Fetches until the model has nothing more, so that a result read in chunks is complete before
    // rowCount is taken.
    while (model.canFetchMore({}))
        model.fetchMore({});
    const int place = columnOf(model, QStringLiteral("Ort"));
    const int date = columnOf(model, QStringLiteral("Datum"));
    const int time = columnOf(model, QStringLiteral("Uhrzeit"));
    const int temperature = columnOf(model, QStringLiteral("Temperatur"));
    const int precipitation = columnOf(model, QStringLiteral("Niederschlag"));

    const int rows = model.rowCount();
    QList<TrendReading> readings;
    readings.reserve(rows);
    // One reading per row, in row order; a column that was not found leaves that part empty or
    // invalid.
    for (int r = 0; r < rows; ++r) {
        readings.append({cell(model, r, place).toString(), cell(model, r, date).toDate(),
                         cell(model, r, time).toTime(), cell(model, r, temperature).toString(),
                         cell(model, r, precipitation).toString()});
    }
    return readings;
}

QList<QPointF> TrendData::decimate(const QList<QPointF>& points, int limit) {
    // A limit below 2 is raised to 2, and lines of at most limit points come back unchanged.
    limit = std::max(limit, 2);
    if (points.size() <= limit)
        return points;
    // The x range is cut into limit / 2 equal spans, and each span keeps its lowest and highest
    // point in their original order; with x ascending this gives at most limit points, so 1000
    // points with limit 100 give 50 spans of up to 2 points each.
    const int spans = limit / 2;
    const double first = points.front().x();
    const double width = points.back().x() - first;
    const auto spanOf = [&](const QPointF& p) {
        // When all x are equal, every point falls into span 0; min puts the last point into span
        // spans - 1 instead of spans.
        return width <= 0.0 ? 0 : std::min(spans - 1, static_cast<int>((p.x() - first) / width * spans));
    };

    QList<QPointF> kept;
    kept.reserve(limit);
    qsizetype low = 0;
    qsizetype high = 0;
    const auto keep = [&] {
        kept.append(points.at(std::min(low, high)));
        if (low != high)
            kept.append(points.at(std::max(low, high)));
    };
    int span = spanOf(points.front());
    for (qsizetype i = 1; i < points.size(); ++i) {
        const int next = spanOf(points.at(i));
        if (next != span) {
            keep();
            span = next;
            // A new span starts with its first point as both its low and its high.
            low = high = i;
            continue;
        }
        if (points.at(i).y() < points.at(low).y())
            low = i;
        if (points.at(i).y() > points.at(high).y())
            high = i;
    }
    // The last span is kept after the loop.
    keep();
    return kept;
}

TrendData::TrendData(const QList<TrendReading>& readings, int maxPointsPerLine) {
    // The row indices of each place, in row order.
    QHash<QString, QList<qsizetype>> byPlace;
    for (qsizetype i = 0; i < readings.size(); ++i)
        byPlace[readings.at(i).place].append(i);

    // The places with most readings are shown; among equals the name decides, so that the
    // choice does not depend on the order of the rows.
    QStringList places = byPlace.keys();
    std::sort(places.begin(), places.end(), [&byPlace](const QString& a, const QString& b) {
        const qsizetype na = byPlace.value(a).size();
        const qsizetype nb = byPlace.value(b).size();
        return na != nb ? na > nb : a < b;
    });
    // The first MaxPlaces places by count are shown; both lists are then sorted again by name with
    // the locale's collation for display.
    QStringList shown = places.mid(0, MaxPlaces);
    m_leftOut = places.mid(MaxPlaces);
    const QCollator collator{QLocale()};
    const auto byName = [&collator](const QString& a, const QString& b) {
        return collator.compare(a, b) < 0;
    };
    std::sort(shown.begin(), shown.end(), byName);
    std::sort(m_leftOut.begin(), m_leftOut.end(), byName);

    // The day range covers only the places that are shown, and invalid dates are skipped.
    QDate firstDay;
    QDate lastDay;
    for (const QString& place : shown) {
        for (const qsizetype i : byPlace.value(place)) {
            const QDate day = readings.at(i).date;
            if (!day.isValid())
                continue;
            if (!firstDay.isValid() || day < firstDay)
                firstDay = day;
            if (!lastDay.isValid() || day > lastDay)
                lastDay = day;
        }
    }
    // Every day from the first to the last, gaps included; with no valid date m_days stays empty.
    for (QDate day = firstDay; day.isValid() && day <= lastDay; day = day.addDays(1))
        m_days.append(day);

    QStringList units;
    LocalClock clock;
    for (const QString& place : shown) {
        const QList<qsizetype>& rows = byPlace.value(place);
        QList<QPointF> points;
        points.reserve(rows.size());
        // One zero per day of m_days, indexed by the number of days since firstDay.
        DailyAmounts rain{place, QList<double>(m_days.size(), 0.0)};
        for (const qsizetype i : rows) {
            const TrendReading& reading = readings.at(i);
            const bool dated = reading.date.isValid();
            QStringView unit;
            const std::optional<double> temperature = readNumber(reading.temperature, &unit);
            // A temperature counts only with a valid date and a number that could be read; units
            // are gathered over all shown places.
            if (dated && temperature) {
                points.append(
                    QPointF(static_cast<double>(clock.msecs(reading.date, reading.time)), *temperature));
                if (!units.contains(unit))
                    units.append(unit.toString());
            } else {
                ++m_badTemperatures;
            }
            // A dated reading of a shown place lies within firstDay to lastDay, so the index is in
            // range; undated or unreadable amounts are counted instead of added.
            const std::optional<double> amount = readStoredNumber(reading.precipitation);
            if (dated && amount)
                rain.amounts[firstDay.daysTo(reading.date)] += *amount;
            else
                ++m_badPrecipitation;
        }
        // A stable sort by time keeps readings of equal time in row order and gives decimate
        // ascending x.
        std::stable_sort(points.begin(), points.end(),
                         [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
        // The line keeps its full point count beside the thinned points.
        m_lines.append({place, decimate(points, maxPointsPerLine), points.size()});
        m_rain.append(rain);
    }
    // A unit is set only when every temperature that was read carried the same one.
    if (units.size() == 1)
        m_temperatureUnit = units.front();
}

// Joins up to two sentences with a space; the text is empty when no place was left out and every
// value could be read.
QString TrendData::note() const {
    QStringList parts;
    if (!m_leftOut.isEmpty()) {
        // Place names hold commas ("Köln, DE"), so semicolons part them.
        parts << QStringLiteral("Nicht gezeigt (mehr als %1 Orte): %2.")
                     .arg(QString::number(MaxPlaces), m_leftOut.join(QStringLiteral("; ")));
    }
    QStringList unreadable;
    if (m_badTemperatures > 0)
        unreadable << count(m_badTemperatures, QStringLiteral("Temperatur"), QStringLiteral("Temperaturen"));
    if (m_badPrecipitation > 0)
        unreadable << count(m_badPrecipitation, QStringLiteral("Niederschlagswert"),
                            QStringLiteral("Niederschlagswerte"));
    if (!unreadable.isEmpty())
        parts << QStringLiteral("Nicht lesbar, ausgelassen: %1.").arg(unreadable.join(QStringLiteral(", ")));
    return parts.join(QLatin1Char(' '));
}

} // namespace history
