/*
 * Shared helpers for the graph window tests: a forecast buffer with every slot filled, and lookups
 * of a chart view or a line series by object name inside a TGraphForm.
 */
#pragma once

#include "graph/WetterGraph.h"
#include "weather/ForecastBuffer.h"

#include <QChart>
#include <QChartView>
#include <QDate>
#include <QLineSeries>

// A forecast as the main window leaves it: 17 slots, every one filled, the last one with
// values that the window must not draw.
inline TForecastBuffer filledBuffer(double offset = 0.0) {
    TForecastBuffer buffer;
    for (int i = 0; i < TForecastBuffer::Size; ++i) {
        buffer.ForecastDates[i] = QDate(2024, 5, 14).addDays(i).toString(QStringLiteral("dd.MM.yyyy"));
        // For i = 2 and offset 0: minimum 3.5 + 2 − 0.5 = 5.0, maximum 14 + 2 × 1.5 = 17.0,
        // precipitation 2 × 1.75 = 3.5.
        buffer.ForecastMinTemp[i] = offset + 3.5 + (i % 5) - 0.25 * i;
        buffer.ForecastMaxTemp[i] = offset + 14.0 + (i % 4) * 1.5;
        buffer.ForecastPrecip[i] = (i % 3) * 1.75;
    }
    // Slot 16 is overwritten after the loop with extreme values, so a chart that drew it would
    // show them.
    buffer.ForecastMinTemp[16] = -99.0;
    buffer.ForecastMaxTemp[16] = 99.0;
    buffer.ForecastPrecip[16] = 99.0;
    return buffer;
}

inline QChartView* chartView(const graph::TGraphForm& form, const QByteArray& name) {
    return form.findChild<QChartView*>(QString::fromLatin1(name));
}

// Gives nullptr when no series has that name, or when it is not a QLineSeries; the chart view
// itself must exist under that name, since it is used without a check.
inline QLineSeries* findSeries(const graph::TGraphForm& form, const QByteArray& chart,
                               const QByteArray& name) {
    for (QAbstractSeries* s : chartView(form, chart)->chart()->series()) {
        if (s->objectName() == QString::fromLatin1(name))
            return qobject_cast<QLineSeries*>(s);
    }
    return nullptr;
}
