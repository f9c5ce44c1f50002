/*
 * Drops three root capabilities from the calling thread's effective set for the lifetime of a
 * RootObeysPermissions. ReadOnlyPath clears the write bits of a path for its own lifetime. Each
 * destructor restores what its constructor saved.
 */
#include "tests/support/FilePermissions.h"

RootObeysPermissions::RootObeysPermissions() {
    // If reading fails, m_active stays false and the destructor writes nothing back.
    if (!exchange(SYS_capget, m_saved)) {
        return;
    }
    CapabilityData lowered = m_saved;
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        // CAP_TO_INDEX picks the 32-bit word and CAP_TO_MASK the bit within it; the permitted set
        // is left alone, which is what lets the destructor raise them again.
        lowered[CAP_TO_INDEX(capability)].effective &= ~CAP_TO_MASK(capability);
    }
    m_active = exchange(SYS_capset, lowered);
}

RootObeysPermissions::~RootObeysPermissions() {
    if (m_active) {
        exchange(SYS_capset, m_saved);
    }
}

bool RootObeysPermissions::exchange(long call, CapabilityData& data) {
    // Version 3 headers go with two data words; pid 0 selects the calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(call, &header, data.data()) == 0;
}

ReadOnlyPath::ReadOnlyPath(const QString& path) : m_path(path), m_saved(QFile::permissions(path)) {
    const QFile::Permissions writable =
        QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
    m_applied = QFile::setPermissions(path, m_saved & ~writable);
}

ReadOnlyPath::~ReadOnlyPath() {
    // Restores unconditionally; if setting failed, this just writes back the permissions read at
    // construction.
    QFile::setPermissions(m_path, m_saved);
}
