/*
 * Each operation builds a QtKeychain job for one service and entry, runs it to completion in a
 * nested event loop, and turns any error into KeyStoreError.
 */
#include "app/KeychainKeyStore.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace app {

namespace {

const QString kService = QStringLiteral("Skyloom");
const QString kEntry = QStringLiteral("api-key");

// Runs a keychain job to its end; the jobs only report back through the event loop.
void runJob(QKeychain::Job& job) {
    // The job lives on the caller's stack, so it must not delete itself.
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(kEntry);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    // Blocks here, while still dispatching events, until finished fires.
    loop.exec();
}

[[noreturn]] void fail(const QKeychain::Job& job) {
    throw weather::KeyStoreError(QStringLiteral("Schlüsselbund nicht erreichbar: ") + job.errorString());
}

} // namespace

QString KeychainKeyStore::read() {
    QKeychain::ReadPasswordJob job(kService);
    runJob(job);
    // A missing entry is not an error: it reads as empty text.
    if (job.error() == QKeychain::EntryNotFound) {
        return QString();
    }
    if (job.error() != QKeychain::NoError) {
        fail(job);
    }
    return job.textData();
}

void KeychainKeyStore::write(const QString& key) {
    QKeychain::WritePasswordJob job(kService);
    job.setTextData(key);
    runJob(job);
    if (job.error() != QKeychain::NoError) {
        fail(job);
    }
}

void KeychainKeyStore::remove() {
    QKeychain::DeletePasswordJob job(kService);
    runJob(job);
    // Removing an entry that does not exist counts as done.
    if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound) {
        fail(job);
    }
}

weather::ApiKeyStore* newKeychainKeyStore() {
    return new KeychainKeyStore;
}

} // namespace app
