#pragma once

// The keyring module's entry point (modules/ModuleEntry.h): the program maps QtKeychain only when
// it first reads the user's key, after its window is drawn.
#include "modules/ModuleEntry.h"

namespace weather {
class ApiKeyStore;
}

// A new store in the desktop's keyring: app::newKeychainKeyStore.
SKYLOOM_MODULE_ENTRY("skyloom-keyring", newKeychainKeyStore, weather::ApiKeyStore*())
