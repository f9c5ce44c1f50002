// The entry points of the graph module; each is declared in GraphWindows.h.
#include "GraphWindows.h"
#include "TrendWindow.h"
#include "WetterGraph.h"

SKYLOOM_EXPORT_ENTRY(showGraph, &graph::TGraphForm::showModal)
SKYLOOM_EXPORT_ENTRY(showTrend, &graph::TTrendForm::showModal)
