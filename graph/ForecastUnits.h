#pragma once

#include <QString>

namespace graph {

// The units the forecast's values came in, for the axis titles; an empty unit is left out. The
// service always gives precipitation in millimetres.
struct ForecastUnits {
    QString temperature;
    QString precipitation = QStringLiteral("mm");
};

} // namespace graph
