#pragma once

#include <QDate>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

class QAbstractItemModel;

namespace history {

// The number at the start of a stored value such as "12,7 °C", "-3.5°F" or "0,42 mm": either
// decimal sign, a unit or none after it. Nothing when the text holds no number or more than one.
std::optional<double> readStoredNumber(const QString& text);

// One row of a query as the trend reads it.
struct TrendReading {
    QString place;
    QDate date;
    // Local time; a reading without one counts from midnight.
    QTime time;
    QString temperature;
    QString precipitation;
};

// The temperatures of one place over time: x is the time in milliseconds since the epoch, the
// unit a time axis counts in.
struct TrendLine {
    QString place;
    QList<QPointF> points;
    // Points read before the line was thinned out for drawing.
    qsizetype readings = 0;
};

// The precipitation of one place summed per day, one amount for every day of the trend.
struct DailyAmounts {
    QString place;
    QList<double> amounts;
};

// A query's readings prepared for a chart over time: one temperature line per place for at
// most MaxPlaces places, thinned out to at most MaxPointsPerLine points each, and the daily
// precipitation of the same places. Computes only; drawing is the graph window's job.
class TrendData {
public:
    static constexpr int MaxPlaces = 8;
    static constexpr int MaxPointsPerLine = 2000;

    TrendData() = default;
    explicit TrendData(const QList<TrendReading>& readings, int maxPointsPerLine = MaxPointsPerLine);

    // Reads every row of a model whose columns are named by field (Ort, Datum, Uhrzeit,
    // Temperatur, Niederschlag), fetching the rows the model has not read yet.
    static QList<TrendReading> readModel(QAbstractItemModel& model);

    // At most limit points of a line ordered by x: the line is cut into limit / 2 equal spans
    // of x and every span keeps its lowest and its highest point, in their order.
    static QList<QPointF> decimate(const QList<QPointF>& points, int limit);

    // Lines and daily amounts in the same order of places: by name.
    const QList<TrendLine>& temperatures() const { return m_lines; }
    const QList<DailyAmounts>& precipitation() const { return m_rain; }
    // The days the daily amounts stand for, from the first to the last reading of the places shown.
    const QList<QDate>& days() const { return m_days; }
    // The unit all readable temperatures share ("°C"); empty when they differ.
    const QString& temperatureUnit() const { return m_temperatureUnit; }

    // Places with fewer readings than the MaxPlaces places shown, by name.
    const QStringList& placesLeftOut() const { return m_leftOut; }
    // Readings of the places shown whose temperature, or precipitation, could not be read.
    int unreadableTemperatures() const { return m_badTemperatures; }
    int unreadablePrecipitation() const { return m_badPrecipitation; }
    // What the chart leaves out, in German for under the chart; empty when nothing is left out.
    QString note() const;

    bool isEmpty() const { return m_lines.isEmpty(); }

private:
    QList<TrendLine> m_lines;
    QList<DailyAmounts> m_rain;
    QList<QDate> m_days;
    QString m_temperatureUnit;
    QStringList m_leftOut;
    int m_badTemperatures = 0;
    int m_badPrecipitation = 0;
};

} // namespace history
