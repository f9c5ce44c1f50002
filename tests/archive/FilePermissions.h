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
    RootObeysPermissions() {
        if (!exchange(SYS_capget, m_saved)) {
            return;
        }
        CapabilityData lowered = m_saved;
        for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
            lowered[CAP_TO_INDEX(capability)].effective &= ~CAP_TO_MASK(capability);
        }
        m_active = exchange(SYS_capset, lowered);
    }
    ~RootObeysPermissions() {
        if (m_active) {
            exchange(SYS_capset, m_saved);
        }
    }
    RootObeysPermissions(const RootObeysPermissions&) = delete;
    RootObeysPermissions& operator=(const RootObeysPermissions&) = delete;

    // False when the capabilities could not be read or set; then nothing was changed.
    bool isActive() const { return m_active; }

private:
    using CapabilityData = std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3>;

    // The calling thread's capabilities (pid 0), read or written as the call says.
    static bool exchange(long call, CapabilityData& data) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return syscall(call, &header, data.data()) == 0;
    }

    CapabilityData m_saved{};
    bool m_active = false;
};

// Takes the write permissions off a file or folder for the lifetime of the object; a folder
// can still be entered and listed.
class ReadOnlyPath {
public:
    explicit ReadOnlyPath(const QString& path) : m_path(path), m_saved(QFile::permissions(path)) {
        const QFile::Permissions writable =
            QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
        m_applied = QFile::setPermissions(path, m_saved & ~writable);
    }
    ~ReadOnlyPath() { QFile::setPermissions(m_path, m_saved); }
    ReadOnlyPath(const ReadOnlyPath&) = delete;
    ReadOnlyPath& operator=(const ReadOnlyPath&) = delete;

    bool isApplied() const { return m_applied; }

private:
    QString m_path;
    QFile::Permissions m_saved;
    bool m_applied = false;
};
