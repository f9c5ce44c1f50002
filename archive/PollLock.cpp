#include "archive/PollLock.h"

#include <QDir>
#include <QLockFile>

namespace archive {

PollLock::PollLock() = default;

PollLock::~PollLock() = default;

bool PollLock::Acquire(const QString& archiveFolder) {
    const QString folder = QDir::cleanPath(archiveFolder);
    if (m_lock && m_folder == folder) {
        return true;
    }
    Release();
    auto lock = std::make_unique<QLockFile>(folder + QLatin1Char('/') + QLatin1String(kFileName));
    // A poller runs for days: only a dead holder makes a lock stale, never its age.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        m_folder = folder;
        m_lock = std::move(lock);
        return true;
    }
    return lock->error() != QLockFile::LockFailedError;
}

void PollLock::Release() {
    m_lock.reset();
    m_folder.clear();
}

bool PollLock::IsHeld() const {
    return m_lock != nullptr;
}

} // namespace archive
