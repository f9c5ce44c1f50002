// The user's own API key: which key the requests use, and what Enter in the key box does with
// the keyring (an injected store here).
#include "weather/ApiKeyStore.h"
#include "weather/ServiceSettings.h"

#include <QtTest>

namespace {

// Tests which API key the weather requests use and what entering a key does with the key store.
// Each test registers a FakeKeyring through SetApiKeyStore and clears the user key and the
// SKYLOOM_API_KEY variable before and after it runs, so no key carries over between rows.
// `precedence` loads the key with LoadUserApiKey and reads the one in use with BuiltInApiKey. The
// environment variable beats the keyring, and the keyring beats the placeholder. `enteringAKey`
// checks the notice EnterApiKey returns, what the keyring ends up holding and which key the
// requests then use.
const QString placeholder = QStringLiteral("3b8e2a61c04d95f7e1a2c6b8d03f4e59");
const QString ownKey = QStringLiteral("0123456789abcdef0123456789ABCDEF");
const QString environmentKey = QStringLiteral("ffffffffffffffffffffffffffffffff");

// A keyring in memory that can be made unreachable.
class FakeKeyring : public weather::ApiKeyStore {
public:
    // What read() returns; tests set it directly to stand for an entry already in the keyring.
    QString stored;
    bool reachable = true;
    int writes = 0;

    QString read() override {
        check();
        return stored;
    }
    void write(const QString& key) override {
        check();
        stored = key;
        ++writes;
    }
    void remove() override {
        check();
        stored.clear();
    }

private:
    // Every keyring operation calls this first, so an unreachable keyring throws before `stored`
    // changes. That is why the "no keyring" row still finds the earlier entry.
    void check() const {
        if (!reachable) {
            throw weather::KeyStoreError(QStringLiteral("kein Schlüsselbund"));
        }
    }
};

} // namespace

class ApiKeyTest : public QObject {
    Q_OBJECT
    FakeKeyring m_keyring;

private slots:
    void init() {
        // Assigning a fresh object keeps the member at the same address, so the pointer passed to
        // SetApiKeyStore stays valid while stored, reachable and writes are reset.
        m_keyring = FakeKeyring();
        weather::SetApiKeyStore(&m_keyring);
        weather::SetUserApiKey(QString());
        qunsetenv("SKYLOOM_API_KEY");
    }
    void cleanup() {
        // Unregisters the fake so no later code reaches a keyring object that belongs to this
        // test.
        weather::SetApiKeyStore(nullptr);
        weather::SetUserApiKey(QString());
        qunsetenv("SKYLOOM_API_KEY");
    }

    void precedence_data() {
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("keyring");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("used");
        QTest::newRow("nothing set: the placeholder") << QString() << QString() << true << placeholder;
        QTest::newRow("keyring") << QString() << ownKey << true << ownKey;
        QTest::newRow("environment before keyring") << environmentKey << ownKey << true << environmentKey;
        QTest::newRow("keyring unreachable") << QString() << ownKey << false << placeholder;
        // A stored entry that is not a well-formed key is treated as no entry, so requests fall
        // back to the placeholder.
        QTest::newRow("malformed entry ignored") << QString() << "abc" << true << placeholder;
    }

    void precedence() {
        QFETCH(QString, environment);
        QFETCH(QString, keyring);
        QFETCH(bool, reachable);
        QFETCH(QString, used);
        // An empty column leaves the variable unset, as init() left it.
        if (!environment.isEmpty()) {
            qputenv("SKYLOOM_API_KEY", environment.toUtf8());
        }
        m_keyring.stored = keyring;
        m_keyring.reachable = reachable;
        weather::LoadUserApiKey();
        QCOMPARE(weather::BuiltInApiKey(), used);
    }

    void enteringAKey_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("used");
        QTest::addColumn<QString>("notice");
        // The surrounding blanks are trimmed before checking and storing, so " key " is stored and
        // used as key.
        QTest::newRow("stored") << " " + ownKey + " " << true << ownKey << ownKey
                                << "API-Schlüssel im Schlüsselbund gespeichert.";
        QTest::newRow("no keyring: this session only")
            << ownKey << false << placeholder << ownKey
            << "Kein Schlüsselbund erreichbar – der API-Schlüssel gilt nur für diese Sitzung.";
        // With 31 characters the key is rejected. The keyring keeps its earlier entry and the key
        // in use stays the placeholder.
        QTest::newRow("31 characters")
            << ownKey.left(31) << true << placeholder << placeholder
            << "Kein gültiger API-Schlüssel (32 Zeichen 0–9 und a–f erwartet); nichts "
               "gespeichert.";
        QTest::newRow("not hexadecimal")
            << QString(32, QLatin1Char('g')) << true << placeholder << placeholder
            << "Kein gültiger API-Schlüssel (32 Zeichen 0–9 und a–f erwartet); "
               "nichts gespeichert.";
        // Empty input removes the entry, leaving the keyring empty and sending requests back to
        // the placeholder.
        QTest::newRow("empty removes")
            << QString() << true << QString() << placeholder << "Eigener API-Schlüssel entfernt.";
    }

    void enteringAKey() {
        QFETCH(QString, typed);
        QFETCH(bool, reachable);
        QFETCH(QString, stored);
        QFETCH(QString, used);
        QFETCH(QString, notice);
        // Seeding the keyring with a known entry lets the rejecting and unreachable rows show that
        // it was left untouched.
        m_keyring.stored = placeholder; // what was there before
        m_keyring.reachable = reachable;
        QCOMPARE(weather::EnterApiKey(typed), notice);
        QCOMPARE(m_keyring.stored, stored);
        QCOMPARE(weather::BuiltInApiKey(), used);
    }

    // A valid key is still written to the keyring and the notice says so, but BuiltInApiKey keeps
    // returning the environment key.
    void theEnvironmentStillWins() {
        qputenv("SKYLOOM_API_KEY", environmentKey.toUtf8());
        QVERIFY(weather::EnterApiKey(ownKey).endsWith(QLatin1String("SKYLOOM_API_KEY hat aber Vorrang.")));
        QCOMPARE(m_keyring.stored, ownKey);
        QCOMPARE(weather::BuiltInApiKey(), environmentKey);
    }
};

QTEST_GUILESS_MAIN(ApiKeyTest)
#include "tst_apikey.moc"
