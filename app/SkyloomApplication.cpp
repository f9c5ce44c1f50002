#include "app/SkyloomApplication.h"

#include "app/Pictures.h"
#include "app/Skin.h"
#include "widgets/GuardedHandler.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

namespace app {

SkyloomApplication::SkyloomApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Skyloom"));
    // The desktop matches the windows to the installed entry and its icon by this name.
    setDesktopFileName(QStringLiteral(SKYLOOM_APP_ID));
    // Our own 32 and 64 px drawings of the installed icon, shown without decoding.
    QIcon icon;
    icon.addPixmap(compiledPicture(QStringLiteral(":/skyloom.argb")));
    icon.addPixmap(compiledPicture(QStringLiteral(":/skyloom@2x.argb")));
    setWindowIcon(icon);
    installGermanTranslations(*this);
    applySkin(*this);
}

bool SkyloomApplication::notify(QObject* receiver, QEvent* event) {
    // The last resort: handlers connected through connectGuarded() stop their own errors
    // before these reach Qt's frames.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        widgets::showError(std::current_exception());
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

} // namespace app
