#pragma once

// The history module's windows, reached through the module loader (modules/ModuleEntry.h): the
// history window brings the report engine and Qt Print Support, which the program does not map
// before it opens.
#include "modules/ModuleEntry.h"

class QWidget;

namespace archive {
class ArchiveDatabase;
}

// The history window on the main window's connection, modal, freed when it closes:
// TWetterHistForm::showModal.
SKYLOOM_MODULE_ENTRY("skyloom-history", showHistory, int(archive::ArchiveDatabase&, QWidget*))
