// The entry point of the keyring module; it is declared in KeyringModule.h.
#include "app/KeyringModule.h"
#include "app/KeychainKeyStore.h"

SKYLOOM_EXPORT_ENTRY(newKeychainKeyStore, &app::newKeychainKeyStore)
