#pragma once

#include <QApplication>

#include <exception>

namespace app {

// The application object: German standard dialogs, the program's skin, and one place
// where an error that leaves an event handler is shown in the standard error box,
// after which the program goes on.
class SkyloomApplication : public QApplication {
    Q_OBJECT
public:
    SkyloomApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Loads Qt's German texts for the standard dialogs; false when they are missing.
    static bool installGermanTranslations(QCoreApplication& app);
};

} // namespace app
