/*
 * Loads window modules with dlopen from the folders moduleFolders lists and keeps each handle by
 * module name for as long as the process runs, so entryAddress can resolve symbols in a module
 * loaded once. Every loader failure becomes a ModuleError that carries the file name and the
 * loader's own reason.
 */
#include "modules/ModuleLoader.h"

#include "modules/ModuleError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <dlfcn.h>

namespace modules {

namespace {

QStringList& folderOverride() {
    static QStringList folders;
    return folders;
}

// Loaded modules by name; a module is never unloaded, as its windows' code and types stay in use.
QHash<QString, void*>& loaded() {
    static QHash<QString, void*> handles;
    return handles;
}

[[noreturn]] void fail(const QString& text) {
    throw ModuleError(text);
}

QString loaderReason() {
    const char* reason = dlerror();
    // dlerror returns null when no error is pending; then a German fallback takes its place.
    return reason ? QString::fromLocal8Bit(reason) : QStringLiteral("unbekannter Grund");
}

void* load(const char* module) {
    const QString name = QString::fromUtf8(module);
    if (void* handle = loaded().value(name)) {
        return handle;
    }
    const QStringList folders = moduleFolders();
    // When no folder has the file, the path in the first folder is tried anyway, so the error
    // names a real place.
    QString path = QDir(folders.value(0)).filePath(moduleFileName(module));
    for (const QString& folder : folders) {
        const QString candidate = QDir(folder).filePath(moduleFileName(module));
        if (QFileInfo::exists(candidate)) {
            path = candidate;
            break;
        }
    }
    // Every symbol now: a module that does not fit the program fails here, not in a later call.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        fail(QStringLiteral("Das Programmmodul %1 kann nicht geladen werden: %2")
                 .arg(QDir::toNativeSeparators(path), loaderReason()));
    }
    loaded().insert(name, handle);
    return handle;
}

} // namespace

QStringList moduleFolders() {
    // An empty override stands for the default folders, so moduleFolders always returns at least
    // one folder.
    if (!folderOverride().isEmpty()) {
        return folderOverride();
    }
    const QString programFolder = QCoreApplication::applicationDirPath();
    return {programFolder, QDir::cleanPath(programFolder + QStringLiteral("/../lib/skyloom"))};
}

void setModuleFolders(const QStringList& folders) {
    folderOverride() = folders;
}

QString moduleFileName(const char* module) {
    return QString::fromUtf8(module) + QStringLiteral(".so");
}

void* entryAddress(const char* module, const char* symbol) {
    void* handle = load(module);
    // Any error still pending is cleared, so a reason read after dlsym belongs to this lookup.
    dlerror();
    void* address = dlsym(handle, symbol);
    if (!address) {
        fail(QStringLiteral("Das Programmmodul %1 bietet %2 nicht an: %3")
                 .arg(moduleFileName(module), QString::fromUtf8(symbol), loaderReason()));
    }
    return address;
}

} // namespace modules
