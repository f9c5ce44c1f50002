#pragma once

#include "graph/ChartPrinter.h"

#include <QFont>
#include <QObject>
#include <QString>
#include <QStringList>

class QCategoryAxis;
class QChartView;
class QColor;
class QGraphicsSimpleTextItem;
class QLineSeries;
class QValueAxis;

namespace graph {

class PointTips;

// How one forecast chart looks.
struct ChartLook {
    QString title;
    // The base font of the chart's texts; the title is drawn in its bold face.
    QFont font;
    // 0 keeps the base font's size.
    int titlePointSize = 0;
    // A lowered bevel around the title.
    bool titleFramed = false;
    QString valueAxisTitle;
    // Decimals of the values in the tips.
    int decimals = 1;
    // Whether the value axis always includes zero, as for amounts that cannot be negative.
    bool valuesFromZero = false;
    PrintMargins printMargins;
};

// One chart of daily forecast values in a chart view: title with a subtitle, the days on the
// bottom axis, the values on the left, line series without marks, a legend naming them below.
class ForecastChart : public QObject {
    Q_OBJECT

public:
    ForecastChart(QChartView* view, const ChartLook& look);

    QChartView* view() const { return m_view; }
    QString title() const { return m_look.title; }
    const PrintMargins& printMargins() const { return m_look.printMargins; }

    // A 3-pixel line in the given colour, listed in the legend by its name, empty until values
    // are set.
    QLineSeries* addSeries(const QString& objectName, const QString& name, const QColor& color);

    QString subtitle() const { return m_subtitle; }
    void setSubtitle(const QString& subtitle);

    // The day texts under the points, one per day.
    void setDays(const QStringList& days);
    // One point per day: value i at x = i, replacing the points the series held. The value
    // axis is fitted to all series afterwards.
    void setValues(QLineSeries* series, const QList<double>& values);
    // Instead of lines, axes and legend, a note in the middle of the chart, until values are set.
    void showNote(const QString& note);

private:
    void showHeading();
    void fitValueAxis();
    void setNoteShown(bool shown);
    void placeNote();

    QChartView* m_view;
    ChartLook m_look;
    QString m_subtitle;
    QCategoryAxis* m_days;
    QValueAxis* m_values;
    PointTips* m_tips;
    QGraphicsSimpleTextItem* m_note;
};

} // namespace graph
