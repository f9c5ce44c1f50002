/*
 * Builds one chart of daily forecast lines inside a chart view and keeps it up to date. The
 * constructor styles the chart, adds a category axis for the days and a value axis, a PointTips
 * for hover tips and a hidden note, then shows the heading and an empty day axis. Callers add
 * series with addSeries, set the day texts with setDays and fill each series with setValues, which
 * refits the value axis over all series and hides the note. Point i sits at x = i, under the day
 * label placed at value i. showNote empties every series and shows the note in place of axes and
 * legend.
 */
#include "graph/ForecastChart.h"

#include "graph/DayAxisLabels.h"
#include "graph/PointTips.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QPen>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

namespace graph {

namespace {

const QColor TitleColour(128, 128, 128);
const QColor TitleShadow(44, 44, 44);
const QColor SubtitleColour(0, 0, 0);
constexpr int SubtitlePointSize = 11;

// Decimals that the labels of an axis with this tick interval need, at most two.
int labelDecimals(double interval) {
    // Tries 0, then 1 decimal, and falls back to 2. Example: interval 0.5 fails at 0 (0.5 is not
    // whole) and passes at 1 (5), giving "%.1f"; interval 0.25 passes neither and gets 2; interval
    // 0.125 also gets 2, so its labels are rounded.
    for (int decimals = 0; decimals < 2; ++decimals) {
        const double scaled = interval * std::pow(10.0, decimals);
        if (std::abs(scaled - std::round(scaled)) < 1e-6)
            return decimals;
    }
    return 2;
}

} // namespace

// The view is the parent of this object and of the tips, and the note is an item of the view's
// chart, so all of them are freed with the view.
ForecastChart::ForecastChart(QChartView* view, const ChartLook& look)
    : QObject(view), m_view(view), m_look(look), m_days(new QCategoryAxis), m_values(new QValueAxis),
      m_tips(new PointTips(view)), m_note(new QGraphicsSimpleTextItem(view->chart())) {
    QChart* chart = m_view->chart();
    m_view->setRenderHint(QPainter::Antialiasing);

    QFont titleFont = m_look.font;
    titleFont.setBold(true);
    if (m_look.titlePointSize > 0)
        titleFont.setPointSize(m_look.titlePointSize);
    chart->setTitleFont(titleFont);
    chart->setTitleBrush(TitleColour);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(m_look.font);
    // The legend is the chart's last line; the margin under it need not be as deep as the others.
    QMargins margins = chart->margins();
    // Integer division: a bottom margin of 20 becomes 5.
    margins.setBottom(margins.bottom() / 4);
    chart->setMargins(margins);
    // Axis labels then follow the chart's locale, which fitValueAxis sets.
    chart->setLocalizeNumbers(true);

    m_days->setLabelsFont(m_look.font);
    m_days->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Dates are wrapped instead; an ellipsis would hide the day.
    m_days->setTruncateLabels(false);
    chart->addAxis(m_days, Qt::AlignBottom);

    m_values->setTitleText(m_look.valueAxisTitle);
    m_values->setTitleFont(m_look.font);
    m_values->setLabelsFont(m_look.font);
    chart->addAxis(m_values, Qt::AlignLeft);

    m_note->setFont(m_look.font);
    m_note->setBrush(TitleShadow);
    m_note->hide();
    connect(chart, &QChart::plotAreaChanged, this, &ForecastChart::placeNote);

    showHeading();
    setDays({});
}

QLineSeries* ForecastChart::addSeries(const QString& objectName, const QString& name, const QColor& color) {
    auto* series = new QLineSeries(this);
    series->setObjectName(objectName);
    series->setName(name);
    QPen pen(color);
    pen.setWidth(3);
    series->setPen(pen);
    m_view->chart()->addSeries(series);
    series->attachAxis(m_days);
    series->attachAxis(m_values);
    m_tips->watch(series, m_look.decimals);
    return series;
}

void ForecastChart::setSubtitle(const QString& subtitle) {
    m_subtitle = subtitle;
    showHeading();
}

// Old labels are removed before new ones are added, otherwise the axis would keep the previous
// days' labels beside the new ones.
void ForecastChart::setDays(const QStringList& days) {
    for (const QString& label : m_days->categoriesLabels())
        m_days->remove(label);
    // Half a day of room on either side, so the first and last labels are not cut.
    m_days->setStartValue(-0.5);
    const QStringList labels = dayAxisLabels(days);
    for (qsizetype i = 0; i < labels.size(); ++i)
        m_days->append(labels.at(i), static_cast<qreal>(i));
    // Three days give the range -0.5 to 2.5; no days still give -0.5 to 0.5, so the axis has a
    // span.
    m_days->setRange(-0.5, std::max<qsizetype>(days.size(), 1) - 0.5);
    // The tips get the raw day texts, not the escaped and wrapped labels.
    m_tips->setDays(days);
}

void ForecastChart::setValues(QLineSeries* series, const QList<double>& values) {
    QList<QPointF> points;
    points.reserve(values.size());
    for (qsizetype i = 0; i < values.size(); ++i)
        points.append(QPointF(static_cast<qreal>(i), values.at(i)));
    // Replaces all points at once, so the series redraws once instead of once per point.
    series->replace(points);
    // Fitted after the replace, because the fit reads the points of every series, this one
    // included.
    fitValueAxis();
    setNoteShown(false);
}

void ForecastChart::showNote(const QString& note) {
    // Emptied series have no points, so a later fit over all series ignores them.
    for (QAbstractSeries* series : m_view->chart()->series())
        static_cast<QXYSeries*>(series)->clear();
    m_note->setText(note);
    setNoteShown(true);
}

void ForecastChart::setNoteShown(bool shown) {
    m_note->setVisible(shown);
    m_days->setVisible(!shown);
    m_values->setVisible(!shown);
    m_view->chart()->legend()->setVisible(!shown);
    // Placed again because the new text has a new bounding size.
    placeNote();
}

void ForecastChart::placeNote() {
    const QRectF area = m_view->chart()->plotArea();
    const QRectF note = m_note->boundingRect();
    // Centres the note's bounding box on the plot area; the plotAreaChanged connection repeats
    // this on every resize.
    m_note->setPos(area.center() - QPointF(note.width() / 2, note.height() / 2));
}

void ForecastChart::showHeading() {
    // The chart draws its title as rich text: that gives the framed title and the larger
    // subtitle under it. Both texts are escaped, a place may hold "&" or "<".
    QString html;
    const QString title = m_look.title.toHtmlEscaped();
    // The framed title is a one-cell table with an inset border in the shadow colour.
    if (m_look.titleFramed) {
        html = QStringLiteral("<table align=\"center\" border=\"1\" cellspacing=\"0\" cellpadding=\"2\" "
                              "style=\"border-style: inset; border-color: %1;\"><tr><td>%2</td></tr></table>")
                   .arg(TitleShadow.name(), title);
    } else {
        html = QStringLiteral("<div align=\"center\">%1</div>").arg(title);
    }
    if (!m_subtitle.isEmpty()) {
        html +=
            QStringLiteral("<div align=\"center\" style=\"font-size: %1pt; color: %2;\">%3</div>")
                .arg(QString::number(SubtitlePointSize), SubtitleColour.name(), m_subtitle.toHtmlEscaped());
    }
    m_view->chart()->setTitle(html);
}

void ForecastChart::fitValueAxis() {
    // Starting from the extreme opposites, no points at all leave low above high, which the next
    // step reads as an empty chart.
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    for (QAbstractSeries* abstract : m_view->chart()->series()) {
        for (const QPointF& p : static_cast<QXYSeries*>(abstract)->points()) {
            low = std::min(low, p.y());
            high = std::max(high, p.y());
        }
    }
    if (low > high)
        low = high = 0.0;
    if (m_look.valuesFromZero)
        low = std::min(low, 0.0);
    // A flat forecast still gets an axis with a span.
    if (high - low < 1e-9) {
        // A flat line widens by one unit: all values 5 give 4 to 6. With valuesFromZero, an empty
        // chart gives 0 to 1, and all values -3 give -4 to -2.
        high += 1.0;
        if (!m_look.valuesFromZero || low < 0.0)
            low -= 1.0;
    }
    m_view->chart()->setLocale(QLocale());
    m_values->setRange(low, high);
    m_values->applyNiceNumbers();
    // Read after applyNiceNumbers, which may change the range and tick count. Example: 0 to 10
    // with 6 ticks gives an interval of 2 and the format "%.0f". The max guards against a division
    // by zero for one tick.
    const double interval = (m_values->max() - m_values->min()) / std::max(1, m_values->tickCount() - 1);
    m_values->setLabelFormat(QStringLiteral("%.%1f").arg(labelDecimals(interval)));
}

} // namespace graph
