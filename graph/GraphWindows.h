#pragma once

// The graph module's windows, reached through the module loader (modules/ModuleEntry.h): the
// program does not map Qt Charts and Qt Print Support before one of them opens.
#include "graph/ForecastUnits.h"
#include "modules/ModuleEntry.h"
#include "weather/ForecastBuffer.h"

class QString;
class QWidget;

namespace history {
class TrendData;
}

// The graph window, modal, freed when it closes: TGraphForm::showModal.
SKYLOOM_MODULE_ENTRY("skyloom-graph", showGraph,
                     int(const TForecastBuffer&, const QString&, QWidget*, const graph::ForecastUnits&))

// A history query's readings over time, modal, titled title: TTrendForm::showModal.
SKYLOOM_MODULE_ENTRY("skyloom-graph", showTrend, int(QWidget*, const history::TrendData&, const QString&))
