#pragma once

#include "weather/WeatherErrors.h"

#include <QString>

namespace weather {

// Where the user's own API key is kept between sessions: the desktop's keyring, never a file.
class ApiKeyStore {
public:
    virtual ~ApiKeyStore() = default;
    // The stored key, empty when there is none. Each throws KeyStoreError when the store
    // cannot be reached.
    virtual QString read() = 0;
    virtual void write(const QString& key) = 0;
    virtual void remove() = 0;
};

class KeyStoreError : public WeatherError {
public:
    using WeatherError::WeatherError;
};

// The store the program keeps the user's key in; nullptr (the default) keeps it for the session.
void SetApiKeyStore(ApiKeyStore* store);
ApiKeyStore* CurrentApiKeyStore();

// 32 hexadecimal characters, as the service hands out its keys.
bool IsWellFormedApiKey(const QString& key);

// At start: makes the stored key the user's key. An unreachable store leaves none.
void LoadUserApiKey();

// Enter in the key box: a well-formed key becomes the user's key and is stored, an empty text
// removes it, anything else changes nothing. Returns the notice that says which happened.
QString EnterApiKey(const QString& typed);

} // namespace weather
