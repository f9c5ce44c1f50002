#pragma once

// The weather service for a window test: a stand-in on loopback that the program is pointed
// at, German number and date formats, and an empty working folder (where the icons are cached)
// for each test.
#include "tools/standin/StandIn.h"
#include "widgets/SystemDialogs.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include <memory>

class ServiceFixture {
public:
    // Once, before the first test.
    [[nodiscard]] bool start();
    // Before each test: normal answers, no request lines, no message boxes, an empty folder.
    [[nodiscard]] bool reset();
    [[nodiscard]] bool freshWorkingFolder();
    // After a test that made the service fail or wait: normal answers and time-outs again.
    void restore();
    standin::StandIn& standIn() { return m_standIn; }

private:
    standin::StandIn m_standIn;
    std::unique_ptr<standin::ServiceEnvironment> m_environment;
    std::unique_ptr<QTemporaryDir> m_workDir;
};
