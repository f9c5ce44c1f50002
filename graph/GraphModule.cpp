// The entry points of the graph module; each is declared in GraphWindows.h.
#include "graph/GraphWindows.h"
#include "graph/TrendWindow.h"
#include "graph/WetterGraph.h"

SKYLOOM_EXPORT_ENTRY(showGraph, &graph::TGraphForm::showModal)
SKYLOOM_EXPORT_ENTRY(showTrend, &graph::TTrendForm::showModal)
