#include "Program.h"

#include "SDIMain.h"
#include "SkyloomApplication.h"

#include <memory>

int runSkyloom(int& argc, char** argv) {
    SkyloomApplication app(argc, argv);
    std::unique_ptr<TSDIAppForm> window;
    try {
        window = std::make_unique<TSDIAppForm>();
    } catch (...) {
        // Without its main window the program has nothing to show.
        SkyloomApplication::showError(std::current_exception());
        return 1;
    }
    window->show();
    return app.exec();
}
