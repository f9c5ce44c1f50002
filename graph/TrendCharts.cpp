/*
 * Fills two chart views from one history::TrendData: temperatures as a line per place over a
 * date-time axis, precipitation as bars per place and day over a category axis. The constructor
 * styles both charts with the same heading, and show then creates the axes and series of both.
 * Place i has colour i in both charts. Temperature tips go through a PointTips headed by each
 * point's date and time; bar tips come from a hovered handler per bar set, formatted by
 * precipitationTip.
 */
#include "graph/TrendCharts.h"

#include "graph/PointTips.h"
#include "history/TrendData.h"
#include "widgets/LongTime.h"
#include "widgets/ShortDate.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QDateTimeAxis>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QPen>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

namespace graph {

namespace {

constexpr qint64 kHourMs = 3600 * 1000;
constexpr qint64 kDayMs = 24 * kHourMs;
// About as many labels as fit under a chart in the window and on paper.
constexpr int kMostLabels = 11;
// Lines of up to this many points are drawn two pixels wide.
constexpr qsizetype kThickLinePoints = 400;

// Eight colours that stay apart on screen and on paper.
QColor placeColour(int index) {
    static const QColor colours[] = {
        QColor(0, 0, 255),   QColor(255, 0, 0),   QColor(0, 128, 0),   QColor(255, 140, 0),
        QColor(128, 0, 128), QColor(0, 139, 139), QColor(139, 69, 19), QColor(96, 96, 96),
    };
    // Indices wrap around: the ninth place gets the first colour again.
    return colours[index % std::size(colours)];
}

// "Temperatur [ °C ]", as the forecast graph names its axes.
QString axisTitle(const QString& quantity, const QString& unit) {
    // An empty unit gives the quantity alone, with no brackets.
    return unit.isEmpty() ? quantity : quantity + QStringLiteral(" [ ") + unit + QStringLiteral(" ]");
}

QString dayText(const QDate& day, bool withYear) {
    return day.toString(withYear ? QStringLiteral("dd.MM.yy") : QStringLiteral("dd.MM."));
}

// Steps of whole hours or days between the ticks, from the midnight before the first reading, so
// that every label names a day or an hour rather than a moment in between.
void fitTimeAxis(QDateTimeAxis& axis, qint64 first, qint64 last) {
    const QDateTime firstAt = QDateTime::fromMSecsSinceEpoch(first);
    // Spans of up to three days are stepped in hours, longer ones in days.
    const bool hours = last - first <= 3 * kDayMs;
    const qint64 unit = hours ? kHourMs : kDayMs;
    // Midnight of the first reading's day in local time, so ticks fall on whole hours or days.
    const qint64 start = QDateTime(firstAt.date(), QTime(0, 0)).toMSecsSinceEpoch();
    // units is the span from that midnight to the last reading, rounded up, at least 1; step is
    // units divided by kMostLabels - 1, rounded up, so there are at most kMostLabels ticks.
    // Example: first reading on the 10th at 14:00, last on the 12th at 09:00: 57 hours, step (57 +
    // 9) / 10 = 6, steps (57 + 5) / 6 = 10, so 11 ticks.
    const qint64 units = std::max<qint64>(1, (last - start + unit - 1) / unit);
    const qint64 step = (units + kMostLabels - 2) / (kMostLabels - 1);
    const qint64 steps = (units + step - 1) / step;
    axis.setTickCount(static_cast<int>(steps) + 1);
    // The end lies on a whole step, so it can pass the last reading: in the example, the 12th at
    // 12:00.
    const QDateTime end = QDateTime::fromMSecsSinceEpoch(start + steps * step * unit);
    axis.setRange(QDateTime::fromMSecsSinceEpoch(start), end);
    // The last tick may fall into the next year; then every label names its year.
    if (hours)
        axis.setFormat(QStringLiteral("dd.MM. HH:mm"));
    else
        axis.setFormat(firstAt.date().year() == end.date().year() ? QStringLiteral("dd.MM.")
                                                                  : QStringLiteral("dd.MM.yy"));
}

void fitValueAxis(QValueAxis& axis, double low, double high) {
    // No values at all give an axis from 0 to 1 below.
    if (low > high)
        low = high = 0.0;
    if (high - low < 1e-9) {
        high += 1.0;
        // A flat line widens by one unit, downwards too unless it sits at zero: all values 5 give
        // 4 to 6, all values 0 give 0 to 1.
        low -= low < 0.0 || low > 1e-9 ? 1.0 : 0.0;
    }
    axis.setRange(low, high);
    axis.applyNiceNumbers();
    // As many decimals as the ticks need: "25" rather than "25,0", but "0,5".
    const double interval = (axis.max() - axis.min()) / std::max(1, axis.tickCount() - 1);
    int decimals = 0;
    // Same count as the forecast chart: interval 0.5 gives 1 decimal, 0.25 gives 2, a whole
    // interval none.
    while (decimals < 2 && std::abs(interval * std::pow(10.0, decimals) -
                                    std::round(interval * std::pow(10.0, decimals))) > 1e-6)
        ++decimals;
    axis.setLabelFormat(QStringLiteral("%.%1f").arg(decimals));
}

} // namespace

// The tips are parented to the temperature view and show over it; the bars show their tips by
// their own handler.
TrendCharts::TrendCharts(QChartView* temperatures, QChartView* precipitation, const QString& heading)
    : QObject(temperatures), m_temperatures(temperatures), m_precipitation(precipitation), m_heading(heading),
      m_tips(new PointTips(temperatures)) {
    setUpChart(m_temperatures);
    setUpChart(m_precipitation);
}

void TrendCharts::setUpChart(QChartView* view) {
    view->setRenderHint(QPainter::Antialiasing);
    QChart* chart = view->chart();
    QFont titleFont = view->font();
    titleFont.setBold(true);
    // The title is bold and two points larger than the view's font.
    titleFont.setPointSize(titleFont.pointSize() + 2);
    chart->setTitleFont(titleFont);
    chart->setTitle(m_heading);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(view->font());
    chart->setLocalizeNumbers(true);
    chart->setLocale(QLocale());
}

QString TrendCharts::temperatureTip(const QString& place, double msecsSinceEpoch, double value,
                                    const QString& unit) {
    // X values are milliseconds since the epoch, as on the time axis.
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(msecsSinceEpoch));
    return PointTips::text(widgets::formatShortDate(at.date()) + QLatin1Char(' ') +
                               widgets::formatLongTime(at.time()),
                           place, value, 1, unit);
}

QString TrendCharts::precipitationTip(const QString& place, const QString& day, double amount) {
    // Two decimals and always millimetres, as precipitation is shown in mm.
    return PointTips::text(day, place, amount, 2, QStringLiteral("mm"));
}

void TrendCharts::show(const history::TrendData& data) {
    showTemperatures(data);
    showPrecipitation(data);
}

void TrendCharts::showTemperatures(const history::TrendData& data) {
    QChart* chart = m_temperatures->chart();
    auto* time = new QDateTimeAxis;
    time->setTitleText(QStringLiteral("Datum"));
    auto* values = new QValueAxis;
    values->setTitleText(axisTitle(QStringLiteral("Temperatur"), data.temperatureUnit()));
    for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(time), static_cast<QAbstractAxis*>(values)}) {
        axis->setLabelsFont(m_temperatures->font());
        axis->setTitleFont(m_temperatures->font());
    }
    chart->addAxis(time, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);
    // The heading is made from the point's own x, because the readings do not fall on one day per
    // point.
    m_tips->setHeading([](const QPointF& p) {
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(p.x()));
        return widgets::formatShortDate(at.date()) + QLatin1Char(' ') + widgets::formatLongTime(at.time());
    });

    // low and high share the sentinels of first and last: highest for the minimum, lowest for the
    // maximum.
    double first = std::numeric_limits<double>::max();
    double last = std::numeric_limits<double>::lowest();
    double low = first;
    double high = last;
    const QList<history::TrendLine>& lines = data.temperatures();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const history::TrendLine& line = lines.at(i);
        auto* series = new QLineSeries;
        series->setName(line.place);
        // A dense line is drawn thin: thick, it is a blot, and far slower to draw.
        QPen pen(placeColour(static_cast<int>(i)));
        // Example: a line of 500 points is drawn 1 pixel wide, one of 400 points 2 pixels.
        pen.setWidth(line.points.size() > kThickLinePoints ? 1 : 2);
        series->setPen(pen);
        series->replace(line.points);
        chart->addSeries(series);
        series->attachAxis(time);
        series->attachAxis(values);
        m_tips->watch(series, 1, data.temperatureUnit());
        for (const QPointF& p : line.points) {
            first = std::min(first, p.x());
            last = std::max(last, p.x());
            low = std::min(low, p.y());
            high = std::max(high, p.y());
        }
    }
    // Without any reading the time axis is fitted around the current moment; the value axis then
    // gets 0 to 1.
    if (first > last)
        first = last = static_cast<double>(QDateTime::currentMSecsSinceEpoch());
    fitTimeAxis(*time, static_cast<qint64>(first), static_cast<qint64>(last));
    fitValueAxis(*values, low, high);
}

void TrendCharts::showPrecipitation(const history::TrendData& data) {
    QChart* chart = m_precipitation->chart();
    const QList<QDate>& days = data.days();
    auto* series = new QBarSeries;
    // Starts at zero, so the value axis below always includes zero even when there is no rain.
    double high = 0.0;
    const QList<history::DailyAmounts>& places = data.precipitation();
    for (qsizetype i = 0; i < places.size(); ++i) {
        const history::DailyAmounts& place = places.at(i);
        auto* bars = new QBarSet(place.place);
        bars->setColor(placeColour(static_cast<int>(i)));
        bars->setBorderColor(placeColour(static_cast<int>(i)));
        // Amount j belongs to day j of data.days(); the hover handler reads it back by the same
        // index.
        bars->append(place.amounts);
        for (const double amount : place.amounts)
            high = std::max(high, amount);
        const QString name = place.place;
        // The handler captures the day list by value and the bar set's pointer; an index outside
        // the days hides the tip.
        connect(bars, &QBarSet::hovered, this, [this, name, bars, days](bool inside, int index) {
            if (!inside || index < 0 || index >= days.size()) {
                QToolTip::hideText();
                return;
            }
            QToolTip::showText(
                QCursor::pos(),
                precipitationTip(name, widgets::formatShortDate(days.at(index)), bars->at(index)),
                m_precipitation);
        });
        series->append(bars);
    }
    chart->addSeries(series);

    // A label for every day would overlap beyond a few weeks; every step-th day is named.
    auto* dayAxis = new QCategoryAxis;
    dayAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    dayAxis->setStartValue(-0.5);
    dayAxis->setTitleText(QStringLiteral("Tag"));
    // Every step-th day is labelled, step rounded up so at most kMostLabels labels appear.
    // Example: 30 days give step (30 + 10) / 11 = 3, labels at days 0, 3, …, 27.
    const qsizetype step = std::max<qsizetype>(1, (days.size() + kMostLabels - 1) / kMostLabels);
    // The year is shown only when the first and last days fall in different years.
    const bool withYear = !days.isEmpty() && days.front().year() != days.back().year();
    for (qsizetype i = 0; i < days.size(); i += step)
        dayAxis->append(dayText(days.at(i), withYear), static_cast<double>(i));
    dayAxis->setRange(-0.5, std::max<qsizetype>(days.size(), 1) - 0.5);
    auto* amounts = new QValueAxis;
    amounts->setTitleText(axisTitle(QStringLiteral("Niederschlag"), QStringLiteral("mm")));
    for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(dayAxis), static_cast<QAbstractAxis*>(amounts)}) {
        axis->setLabelsFont(m_precipitation->font());
        axis->setTitleFont(m_precipitation->font());
    }
    chart->addAxis(dayAxis, Qt::AlignBottom);
    chart->addAxis(amounts, Qt::AlignLeft);
    series->attachAxis(dayAxis);
    series->attachAxis(amounts);
    // Passes 0 as the low end, so the bars always grow from zero.
    fitValueAxis(*amounts, 0.0, high);
}

} // namespace graph
