#include "tests/support/ServiceFixture.h"

#include "weather/Protocol.h"

bool ServiceFixture::start() {
    // The German locale is set before anything formats numbers or dates.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    if (!m_standIn.start()) {
        return false;
    }
    m_environment = std::make_unique<standin::ServiceEnvironment>(m_standIn);
    return true;
}

bool ServiceFixture::reset() {
    widgets::SystemDialogs::reset();
    m_standIn.setFailure(standin::Failure::None);
    m_standIn.clearRequestLines();
    return freshWorkingFolder();
}

bool ServiceFixture::freshWorkingFolder() {
    // Replacing the pointer deletes the previous temporary folder, with any icons cached in it.
    m_workDir = std::make_unique<QTemporaryDir>();
    return QDir::setCurrent(m_workDir->path());
}

void ServiceFixture::restore() {
    m_standIn.setFailure(standin::Failure::None);
    weather::SetRequestTimeouts({});
}
