#include "app/Program.h"

#include "app/KeyringKeyStore.h"
#include "app/SDIMain.h"
#include "app/SkyloomApplication.h"
#include "archive/ArchiveDatabase.h"
#include "fonts/WindowsFonts.h"
#include "weather/ApiKeyStore.h"
#include "widgets/GuardedHandler.h"

#include <QScopeGuard>

#include <memory>

namespace app {

int runSkyloom(int& argc, char** argv) {
    // Both run on the second core while this one builds the application and its window.
    fonts::prepareInBackground();
    SkyloomApplication app(argc, argv);
    archive::ArchiveDatabase::prepareDriverInBackground();
    // Qt SQL must not be busy on that thread while the application object goes.
    const auto driverReady = qScopeGuard([] { archive::ArchiveDatabase::waitForDriver(); });
    // The user's own key, if the keyring holds one; the window reads it once it is on screen.
    KeyringKeyStore keychain;
    weather::SetApiKeyStore(&keychain);
    std::unique_ptr<TSDIAppForm> window;
    try {
        window = std::make_unique<TSDIAppForm>();
    } catch (...) {
        // Without its main window the program has nothing to show.
        widgets::showError(std::current_exception());
        return 1;
    }
    window->show();
    const int exitCode = app.exec();
    weather::SetApiKeyStore(nullptr);
    return exitCode;
}

} // namespace app
