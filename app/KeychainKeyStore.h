#pragma once

#include "weather/ApiKeyStore.h"

namespace app {

// The user's API key in the desktop's keyring (Secret Service or KWallet) through QtKeychain.
// Never falls back to a file: without a keyring every operation throws KeyStoreError.
class KeychainKeyStore : public weather::ApiKeyStore {
public:
    QString read() override;
    void write(const QString& key) override;
    void remove() override;
};

// A new KeychainKeyStore, for the keyring module's entry point.
weather::ApiKeyStore* newKeychainKeyStore();

} // namespace app
