#pragma once

#include "app/SkyloomApplication.h"
#include "modules/ModuleLoader.h"
#include "widgets/SystemDialogs.h"

#include <QTest>

#ifdef SKYLOOM_MODULE_DIR
#define SKYLOOM_TEST_MODULE_FOLDER modules::setModuleFolders({QStringLiteral(SKYLOOM_MODULE_DIR)});
#else
#define SKYLOOM_TEST_MODULE_FOLDER
#endif

// Runs a test object inside the program's own application object (skin, German
// dialogs, error box), with message boxes recorded instead of shown. A test that opens the
// window modules finds them in the build's program folder.
#define SKYLOOM_APP_TEST_MAIN(TestObject)                                                                    \
    int main(int argc, char* argv[]) {                                                                       \
        app::SkyloomApplication app(argc, argv);                                                             \
        widgets::SystemDialogs::setTestMode(true);                                                           \
        SKYLOOM_TEST_MODULE_FOLDER                                                                           \
        TestObject test;                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
