#include "SkyloomApplication.h"

#include "Messages.h"
#include "Skin.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

SkyloomApplication::SkyloomApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Skyloom"));
    // The desktop matches the windows to the installed entry and its icon by this name.
    setDesktopFileName(QStringLiteral(SKYLOOM_APP_ID));
    setWindowIcon(QIcon::fromTheme(QStringLiteral(SKYLOOM_APP_ID), QIcon(QStringLiteral(":/skyloom.svg"))));
    installGermanTranslations(*this);
    applySkin(*this);
}

bool SkyloomApplication::notify(QObject* receiver, QEvent* event) {
    // The last resort: handlers connected through connectHandler() stop their own errors
    // before these reach Qt's frames.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showError(std::current_exception());
    }
    return false;
}

QString SkyloomApplication::errorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return QStringLiteral("Unbekannter Fehler.");
}

void SkyloomApplication::showError(std::exception_ptr error) {
    Messages::error(nullptr, errorText(error));
}

bool SkyloomApplication::installGermanTranslations(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
