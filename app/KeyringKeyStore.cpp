/*
 * Forwards each call to a store that the keyring module makes on first use and m_store keeps.
 */
#include "app/KeyringKeyStore.h"

#include "app/KeyringModule.h"
#include "modules/ModuleError.h"

namespace app {

weather::ApiKeyStore& KeyringKeyStore::store() {
    if (!m_store) {
        try {
            // If this call throws, m_store stays empty, so the next call tries again.
            m_store.reset(windows::newKeychainKeyStore());
        } catch (const modules::ModuleError& error) {
            throw weather::KeyStoreError(QStringLiteral("Schlüsselbund nicht erreichbar: ") +
                                         error.message());
        }
    }
    return *m_store;
}

QString KeyringKeyStore::read() {
    return store().read();
}

void KeyringKeyStore::write(const QString& key) {
    store().write(key);
}

void KeyringKeyStore::remove() {
    store().remove();
}

} // namespace app
