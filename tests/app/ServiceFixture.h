#pragma once

// The weather service for a window test: a stand-in on loopback that the program is pointed
// at, German number and date formats, and an empty working folder (where the icons are cached)
// for each test.
#include "StandIn.h"
#include "SystemDialogs.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include <memory>

class ServiceFixture {
public:
    // Once, before the first test.
    [[nodiscard]] bool start() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        if (!m_standIn.start()) {
            return false;
        }
        m_environment = std::make_unique<standin::ServiceEnvironment>(m_standIn);
        return true;
    }
    // Before each test: normal answers, no request lines, no message boxes, an empty folder.
    [[nodiscard]] bool reset() {
        SystemDialogs::reset();
        m_standIn.setFailure(standin::Failure::None);
        m_standIn.clearRequestLines();
        return freshWorkingFolder();
    }
    [[nodiscard]] bool freshWorkingFolder() {
        m_workDir = std::make_unique<QTemporaryDir>();
        return QDir::setCurrent(m_workDir->path());
    }
    standin::StandIn& standIn() { return m_standIn; }

private:
    standin::StandIn m_standIn;
    std::unique_ptr<standin::ServiceEnvironment> m_environment;
    std::unique_ptr<QTemporaryDir> m_workDir;
};
