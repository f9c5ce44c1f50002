#include "SkyloomApplication.h"

#include "GuardedHandler.h"
#include "Skin.h"

#include <QLibraryInfo>
#include <QTranslator>

SkyloomApplication::SkyloomApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Skyloom"));
    installGermanTranslations(*this);
    applySkin(*this);
}

bool SkyloomApplication::notify(QObject* receiver, QEvent* event) {
    // The last resort: handlers connected through connectGuarded() stop their own errors
    // before these reach Qt's frames.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showError(std::current_exception());
    }
    return false;
}

bool SkyloomApplication::installGermanTranslations(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
