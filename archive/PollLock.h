#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace archive {

// Makes one running program the only one that polls an archive, so two copies do not store
// every reading twice. The lock is a file in the archive's folder, held while the poll timer
// is armed; a lock left behind by a program that was killed is taken over.
class PollLock {
public:
    static constexpr char kFileName[] = "WetterDB.poll.lock";

    PollLock();
    ~PollLock();
    PollLock(const PollLock&) = delete;
    PollLock& operator=(const PollLock&) = delete;

    // Takes the lock in the archive folder, or keeps it when this object holds it there already.
    // False only when another running program holds it. Where no lock file can be made (the
    // folder is missing or read-only) no other program can be told apart either: the answer is
    // true, so polling stays as it was without a lock.
    bool Acquire(const QString& archiveFolder);
    // Gives the lock up; nothing when it is not held.
    void Release();
    bool IsHeld() const;

private:
    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace archive
