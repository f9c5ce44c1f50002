// The entry points of the history module; each is declared in HistoryWindows.h.
#include "history/HistoryWindows.h"
#include "history/WetterHist.h"

SKYLOOM_EXPORT_ENTRY(showHistory, &history::TWetterHistForm::showModal)
