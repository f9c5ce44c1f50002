// The entry points of the graph module; each is declared in GraphWindows.h.
#include "GraphWindows.h"
#include "WetterGraph.h"

SKYLOOM_EXPORT_ENTRY(showGraph, &TGraphForm::showModal)
