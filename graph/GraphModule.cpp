// The entry points of the graph module; each is declared in GraphWindows.h.
#include "GraphWindows.h"
#include "TrendWindow.h"
#include "WetterGraph.h"

SKYLOOM_EXPORT_ENTRY(showGraph, &TGraphForm::showModal)
SKYLOOM_EXPORT_ENTRY(showTrend, &TTrendForm::showModal)
