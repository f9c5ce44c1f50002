/*
 * Keeps the user's own API key. The program registers one store; LoadUserApiKey reads it at start,
 * and EnterApiKey checks typed text, sets it for the session first, then tries to save or remove
 * it. Each store failure is caught, so the session key stays as set and only the returned notice
 * tells the difference.
 */
#include "weather/ApiKeyStore.h"

#include "weather/ServiceSettings.h"

#include <QRegularExpression>

namespace weather {
namespace {

// Set by SetApiKeyStore and never deleted here, so whoever sets it keeps the store alive while it
// is set.
ApiKeyStore* programStore = nullptr;

// The note is added only while ApiKeyFromEnvironment() reports a key, because that key then
// outranks the user's own.
QString withPrecedenceNote(const QString& notice) {
    return ApiKeyFromEnvironment() ? notice + QStringLiteral(" SKYLOOM_API_KEY hat aber Vorrang.") : notice;
}

} // namespace

void SetApiKeyStore(ApiKeyStore* store) {
    programStore = store;
}

ApiKeyStore* CurrentApiKeyStore() {
    return programStore;
}

bool IsWellFormedApiKey(const QString& key) {
    // Anchored at both ends, so 32 hex digits followed by a space fail, as does any shorter text;
    // letters may be either case.
    static const QRegularExpression form(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    return form.match(key).hasMatch();
}

void LoadUserApiKey() {
    QString key;
    if (programStore) {
        try {
            key = programStore->read();
        } catch (const KeyStoreError&) {
            // Without a keyring the placeholder or the environment's key serves.
        }
    }
    // A failed read and a malformed stored key both leave the user key empty rather than keeping
    // an earlier one.
    SetUserApiKey(IsWellFormedApiKey(key) ? key : QString());
}

QString EnterApiKey(const QString& typed) {
    const QString key = typed.trimmed();
    if (key.isEmpty()) {
        // Cleared before the store is touched, so the session drops the key even when removing it
        // from the keyring fails.
        SetUserApiKey(QString());
        try {
            if (programStore) {
                programStore->remove();
            }
        } catch (const KeyStoreError&) {
            return QStringLiteral(
                "Eigener API-Schlüssel für diese Sitzung entfernt; kein Schlüsselbund erreichbar.");
        }
        return withPrecedenceNote(QStringLiteral("Eigener API-Schlüssel entfernt."));
    }
    if (!IsWellFormedApiKey(key)) {
        return QStringLiteral(
            "Kein gültiger API-Schlüssel (32 Zeichen 0–9 und a–f erwartet); nichts gespeichert.");
    }
    SetUserApiKey(key);
    try {
        if (!programStore) {
            // With no store registered, throwing takes the same path as an unreachable keyring:
            // the key still holds for this session.
            throw KeyStoreError(QString());
        }
        programStore->write(key);
    } catch (const KeyStoreError&) {
        return withPrecedenceNote(
            QStringLiteral("Kein Schlüsselbund erreichbar – der API-Schlüssel gilt nur für diese Sitzung."));
    }
    return withPrecedenceNote(QStringLiteral("API-Schlüssel im Schlüsselbund gespeichert."));
}

} // namespace weather
