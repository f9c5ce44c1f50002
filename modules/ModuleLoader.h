#pragma once

#include <QString>
#include <QStringList>

namespace modules {

// Where window modules are looked for, in this order: the program's own folder (the build tree),
// then <program folder>/../lib/skyloom (an installed program).
QStringList moduleFolders();
// Replaces those folders, for tests; an empty list restores them.
void setModuleFolders(const QStringList& folders);

// The file name of a module, e.g. "skyloom-graph.so" for "skyloom-graph".
QString moduleFileName(const char* module);

// Loads the module on first use (it stays loaded) and returns the address of symbol in it.
// Throws ModuleError with the file name and the loader's reason.
void* entryAddress(const char* module, const char* symbol);

} // namespace modules
