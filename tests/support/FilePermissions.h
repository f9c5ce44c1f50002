#pragma once

// A read-only file or folder that stays read-only for the program under test even when the
// tests run as root.
//
// Root writes to read-only files only through the capabilities CAP_DAC_OVERRIDE,
// CAP_DAC_READ_SEARCH and CAP_FOWNER. While a RootObeysPermissions lives, they are out of the
// effective set of the thread that made it, the one that runs the program's store calls, so the
// kernel checks the permission bits for it as for any user: SQLite meets EACCES where a user
// would, and takes the same paths. The destructor raises them again. A user who does not hold
// them loses nothing.
#include <QFile>
#include <QString>

#include <array>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class RootObeysPermissions {
public:
    RootObeysPermissions();
    ~RootObeysPermissions();
    RootObeysPermissions(const RootObeysPermissions&) = delete;
    RootObeysPermissions& operator=(const RootObeysPermissions&) = delete;

    // False when the capabilities could not be read or set; then nothing was changed.
    bool isActive() const { return m_active; }

private:
    using CapabilityData = std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3>;

    // The calling thread's capabilities (pid 0), read or written as the call says.
    static bool exchange(long call, CapabilityData& data);

    CapabilityData m_saved{};
    bool m_active = false;
};

// Takes the write permissions off a file or folder for the lifetime of the object; a folder
// can still be entered and listed.
class ReadOnlyPath {
public:
    explicit ReadOnlyPath(const QString& path);
    ~ReadOnlyPath();
    ReadOnlyPath(const ReadOnlyPath&) = delete;
    ReadOnlyPath& operator=(const ReadOnlyPath&) = delete;

    bool isApplied() const { return m_applied; }

private:
    QString m_path;
    QFile::Permissions m_saved;
    bool m_applied = false;
};
