#pragma once

#include "Messages.h"
#include "SkyloomApplication.h"

#include <QTest>

// Runs a test object inside the program's own application object (skin, German
// dialogs, error box), with message boxes recorded instead of shown.
#define SKYLOOM_APP_TEST_MAIN(TestObject)                                                                    \
    int main(int argc, char* argv[]) {                                                                       \
        SkyloomApplication app(argc, argv);                                                                  \
        Messages::setTestMode(true);                                                                         \
        TestObject test;                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
