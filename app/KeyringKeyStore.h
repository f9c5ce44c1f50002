#pragma once

#include "weather/ApiKeyStore.h"

#include <memory>

namespace app {

// The program's key store: the keyring module's, loaded on the first use. A module that cannot be
// loaded makes the keyring unreachable (KeyStoreError), as a missing keyring service does.
class KeyringKeyStore : public weather::ApiKeyStore {
public:
    QString read() override;
    void write(const QString& key) override;
    void remove() override;

private:
    weather::ApiKeyStore& store();

    std::unique_ptr<weather::ApiKeyStore> m_store;
};

} // namespace app
