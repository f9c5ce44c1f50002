// How requests reach the service: scheme and proxy, one kept-alive connection, TLS failures,
// and a service action that ends at its first request that times out, is cancelled or refused.
#include "tools/standin/StandIn.h"
#include "weather/EnvironmentProxy.h"
#include "weather/HttpClient.h"
#include "weather/Protocol.h"
#include "weather/ServiceAction.h"
#include "weather/ServiceAddress.h"
#include "weather/WeatherForecast.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <optional>

using standin::Failure;
using standin::StandIn;

namespace {

// Sets environment variables for a scope and puts back what was there.
class EnvironmentScope {
public:
    // The old state is saved before overwriting, so the destructor can put it back.
    void set(const char* name, const QByteArray& value) {
        remember(name);
        qputenv(name, value);
    }
    void unset(const char* name) {
        remember(name);
        qunsetenv(name);
    }
    // Restores in reverse order. A name saved twice is first restored to the scope's own value and
    // then to the value from before the scope, so the variable ends as it was.
    ~EnvironmentScope() {
        for (auto it = m_saved.crbegin(); it != m_saved.crend(); ++it) {
            if (it->second) {
                qputenv(it->first, *it->second);
            } else {
                qunsetenv(it->first);
            }
        }
    }

private:
    // Unset and empty are stored differently, as nullopt and as an empty array, because qgetenv
    // gives an empty array for both.
    void remember(const char* name) {
        m_saved.emplace_back(name,
                             qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    }
    // The names are kept as raw pointers, so they must outlive the scope; every caller here passes
    // a string literal.
    std::vector<std::pair<const char*, std::optional<QByteArray>>> m_saved;
};

} // namespace

class ServiceConnectionTest : public QObject {
    Q_OBJECT

    std::unique_ptr<StandIn> m_standIn;
    // Built from *m_standIn, so cleanup releases it before the StandIn itself.
    std::unique_ptr<standin::ServiceEnvironment> m_environment;

    // Each call makes a fresh component that is active and has an API key, so requests go out as
    // soon as a setter triggers them.
    TWeatherForecast* activeComponent() {
        auto* component = new TWeatherForecast(this);
        component->SetActive(true);
        component->SetAPIKey(QStringLiteral("3b3c833e19c69e4cd8bf479547606bc2"));
        return component;
    }

private slots:
    void init() {
        // A stand-in of its own for every test, so that no connection is kept from before.
        m_standIn = std::make_unique<StandIn>();
        QVERIFY(m_standIn->start());
        m_environment = std::make_unique<standin::ServiceEnvironment>(*m_standIn);
    }

    // Clears any timeouts a test set, so the next test starts from the default waits.
    void cleanup() {
        weather::SetRequestTimeouts({});
        m_environment.reset();
        m_standIn.reset();
    }

    void schemeFollowsTheHostSetting_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("base");
        QTest::newRow("service name") << "api.openweathermap.org"
                                      << "https://api.openweathermap.org";
        QTest::newRow("name and port") << "weather.example.org:8443"
                                       << "https://weather.example.org:8443";
        QTest::newRow("trailing slash") << "openweathermap.org/"
                                        << "https://openweathermap.org";
        QTest::newRow("public address") << "93.184.216.34:80"
                                        << "https://93.184.216.34:80";
        QTest::newRow("explicit http") << "http://api.openweathermap.org"
                                       << "http://api.openweathermap.org";
        QTest::newRow("explicit HTTPS") << "HTTPS://api.openweathermap.org"
                                        << "https://api.openweathermap.org";
        QTest::newRow("loopback address") << "127.0.0.1:8080"
                                          << "http://127.0.0.1:8080";
        QTest::newRow("anywhere in 127/8") << "127.4.5.6"
                                           << "http://127.4.5.6";
        QTest::newRow("localhost") << "LocalHost:99"
                                   << "http://LocalHost:99";
        QTest::newRow("IPv6 loopback") << "[::1]:99"
                                       << "http://[::1]:99";
        QTest::newRow("bare IPv6 loopback") << "::1"
                                            << "http://[::1]";
        QTest::newRow("IPv4 loopback written as IPv6") << "[::ffff:127.0.0.1]:99"
                                                       << "http://[::ffff:127.0.0.1]:99";
        QTest::newRow("other IPv6 address") << "[2001:db8::1]:99"
                                            << "https://[2001:db8::1]:99";
        QTest::newRow("private address") << "10.0.0.1"
                                         << "https://10.0.0.1";
        QTest::newRow("loopback over TLS") << "https://127.0.0.1:8443"
                                           << "https://127.0.0.1:8443";
        QTest::newRow("a name that only begins like it") << "localhost.example.org"
                                                         << "https://localhost.example.org";
        QTest::newRow("127 as a name's start") << "127.0.0.1.example.org"
                                               << "https://127.0.0.1.example.org";
    }

    void schemeFollowsTheHostSetting() {
        QFETCH(QString, setting);
        QFETCH(QString, base);
        QCOMPARE(weather::ServiceBaseUrl(setting), base);
    }

    // With both host variables unset, the service and icon URLs go to the public hosts over https.
    // Unsetting them keeps a developer's own settings out of the comparison.
    void theRealServiceIsAskedOverTls() {
        EnvironmentScope environment;
        environment.unset("SKYLOOM_API_HOST");
        environment.unset("SKYLOOM_ICON_HOST");
        TRequestRecord request;
        request.Key = QStringLiteral("k");
        request.Location = QStringLiteral("Koblenz");
        request.Lang = QStringLiteral("de");
        request.Units = QStringLiteral("metric");
        request.NumberOfDays = 16;
        QVERIFY(weather::LocationsUrl(request).startsWith(
            QLatin1String("https://api.openweathermap.org/data/2.5/find?")));
        QVERIFY(weather::WeatherUrl(request).startsWith(
            QLatin1String("https://api.openweathermap.org/data/2.5/weather?")));
        QVERIFY(weather::ForecastUrl(request).startsWith(
            QLatin1String("https://api.openweathermap.org/data/2.5/forecast/daily?")));
        QCOMPARE(weather::IconUrl(QStringLiteral("01d.png")),
                 QStringLiteral("https://openweathermap.org/img/w/01d.png"));
    }

    // An https URL uses https_proxy and falls back to http_proxy; an http URL uses only
    // http_proxy. A proxy may be written with or without a scheme. no_proxy is a comma list
    // matched on the host's ending, and loopback is never proxied.
    void proxyComesFromTheEnvironment_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QByteArray>("httpsProxy");
        QTest::addColumn<QByteArray>("httpProxy");
        QTest::addColumn<QByteArray>("noProxy");
        QTest::addColumn<QString>("proxy"); // host:port, empty for none
        QTest::newRow("none set") << "https://api.example.org/" << QByteArray() << QByteArray()
                                  << QByteArray() << "";
        QTest::newRow("https proxy") << "https://api.example.org/" << QByteArray("http://proxy:3128")
                                     << QByteArray("http://other:1") << QByteArray() << "proxy:3128";
        QTest::newRow("http proxy for http") << "http://api.example.org/" << QByteArray("http://proxy:3128")
                                             << QByteArray("other:1") << QByteArray() << "other:1";
        QTest::newRow("http proxy serves https too")
            << "https://api.example.org/" << QByteArray() << QByteArray("http://proxy:3128") << QByteArray()
            << "proxy:3128";
        QTest::newRow("domain exempt") << "https://api.example.org/" << QByteArray("proxy:3128")
                                       << QByteArray() << QByteArray("localdomain, .example.org") << "";
        QTest::newRow("other domain") << "https://api.example.com/" << QByteArray("proxy:3128")
                                      << QByteArray() << QByteArray(".example.org") << "proxy:3128";
        QTest::newRow("loopback never") << "http://127.0.0.1:8080/" << QByteArray("proxy:3128")
                                        << QByteArray("proxy:3128") << QByteArray() << "";
    }

    void proxyComesFromTheEnvironment() {
        QFETCH(QString, url);
        QFETCH(QByteArray, httpsProxy);
        QFETCH(QByteArray, httpProxy);
        QFETCH(QByteArray, noProxy);
        QFETCH(QString, proxy);
        EnvironmentScope environment;
        // Both spellings are cleared first, so an upper-case variable from the surrounding
        // environment cannot supply a proxy the row did not ask for.
        for (const char* name :
             {"https_proxy", "HTTPS_PROXY", "http_proxy", "HTTP_PROXY", "no_proxy", "NO_PROXY"}) {
            environment.unset(name);
        }
        // In the "none set" row these are set to empty values, and an empty value must count as no
        // proxy.
        environment.set("https_proxy", httpsProxy);
        environment.set("http_proxy", httpProxy);
        environment.set("no_proxy", noProxy);
        const QNetworkProxy chosen = weather::ProxyFor(QUrl(url));
        if (proxy.isEmpty()) {
            QCOMPARE(chosen.type(), QNetworkProxy::NoProxy);
        } else {
            QCOMPARE(chosen.type(), QNetworkProxy::HttpProxy);
            // Host and port are joined as "host:port" to match the table's column.
            QCOMPARE(chosen.hostName() + QLatin1Char(':') + QString::number(chosen.port()), proxy);
        }
    }

    void aSearchGoesOverOneConnection() {
        TWeatherForecast* component = activeComponent();
        component->SetLocation(QStringLiteral("Koblenz"));
        component->SetUnits(TUnits::Metric);
        component->SetLanguage(TLanguage::German);
        // Setting the location, the units and the language, then refreshing, sends five requests
        // in all over a single kept-alive connection.
        QVERIFY(component->RefreshForecast());
        QCOMPARE(m_standIn->requestLines().size(), 5);
        QCOMPARE(m_standIn->connectionCount(), 1);
        // The pictures come at the same time, after the requests of the service.
        QTemporaryDir icons;
        component->DownloadIcons(icons.path());
        // More than six requests after the five service requests means at least two icons were
        // fetched.
        QVERIFY(m_standIn->requestLines().size() > 6);
        QVERIFY(QFileInfo::exists(icons.filePath(component->CurrentWeather().WeatherIcon())));
    }

    void tlsFailureHasAClearText() {
        // A server that answers a TLS greeting in plain HTTP, as a misconfigured proxy or port does.
        QTcpServer plain;
        QVERIFY(plain.listen(QHostAddress::LocalHost));
        // Answers the first bytes the client sends, its TLS greeting, then closes, so the TLS
        // handshake cannot succeed.
        connect(&plain, &QTcpServer::newConnection, &plain, [&plain] {
            QTcpSocket* socket = plain.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                socket->disconnectFromHost();
            });
        });
        EnvironmentScope environment;
        // Pointing the service host at this port with an explicit https scheme forces TLS, even
        // though the host is loopback.
        environment.set("SKYLOOM_API_HOST", "https://127.0.0.1:" + QByteArray::number(plain.serverPort()));
        TWeatherForecast* component = activeComponent();
        component->SetLocation(QStringLiteral("Koblenz"));
        // SetLocation starts a location search itself. The search fails, so no places are held and
        // the error text names the host.
        QCOMPARE(component->LocationCount(), 0u);
        QVERIFY2(component->GetLastError().startsWith(
                     QLatin1String("Sichere Verbindung zu 127.0.0.1 fehlgeschlagen: ")),
                 qPrintable(component->GetLastError()));
    }

    void aTimeOutEndsTheAction() {
        // Short timeouts keep the test quick while the StandIn never answers.
        weather::SetRequestTimeouts({250, 500});
        m_standIn->setFailure(Failure::Hang);
        TWeatherForecast* component = activeComponent();
        {
            // Inside one action, the first request that times out ends the action. SetUnits and
            // RefreshForecast therefore send nothing more, and only one request line is recorded.
            weather::ServiceAction action;
            component->SetLocation(QStringLiteral("Koblenz"));
            component->SetUnits(TUnits::Metric);
            QVERIFY(!component->RefreshForecast());
            QCOMPARE(component->GetLastError(), QStringLiteral("No data received"));
            QVERIFY(action.hasEnded());
        }
        QCOMPARE(m_standIn->requestLines().size(), 1);
        // The next action starts afresh.
        m_standIn->setFailure(Failure::None);
        // A new action after the old one went out of scope starts afresh and succeeds once the
        // StandIn answers again.
        weather::ServiceAction next;
        QVERIFY(component->FindLocations());
    }

    void withoutAnActionEachRequestWaitsItsOwnTime() {
        weather::SetRequestTimeouts({250, 500});
        m_standIn->setFailure(Failure::Hang);
        TWeatherForecast* component = activeComponent();
        component->SetLocation(QStringLiteral("Koblenz"));
        component->SetUnits(TUnits::Metric);
        // With no action, SetLocation and SetUnits each send a request and wait out its own
        // timeout: two request lines.
        QCOMPARE(m_standIn->requestLines().size(), 2);
    }

    void cancelEndsTheWaitAndTheAction() {
        m_standIn->setFailure(Failure::Hang);
        TWeatherForecast* component = activeComponent();
        weather::HttpClient& client = weather::HttpClient::instance();
        QSignalSpy waiting(&client, &weather::HttpClient::waitingChanged);
        // The cancel can only arrive during SetLocation's wait, so the wait must keep handling
        // timer events.
        QTimer::singleShot(100, &client, &weather::HttpClient::cancel);
        weather::ServiceAction action;
        component->SetLocation(QStringLiteral("Koblenz"));
        component->SetUnits(TUnits::Metric);
        QCOMPARE(component->GetLastError(), weather::HttpClient::cancelText());
        QCOMPARE(m_standIn->requestLines().size(), 1);
        // One change when the wait begins and one when cancel ends it.
        QCOMPARE(waiting.size(), 2);
        QVERIFY(!client.isWaiting());
    }

    void rateLimitEndsTheAction() {
        // Only the weather path answers as rate-limited, so the first request succeeds.
        m_standIn->setFailure(Failure::RateLimited, QStringLiteral("/data/2.5/weather"));
        TWeatherForecast* component = activeComponent();
        weather::ServiceAction action;
        component->SetLocation(QStringLiteral("Koblenz"));
        component->SetUnits(TUnits::Metric);
        QVERIFY(!component->RefreshForecast());
        QVERIFY(component->GetLastError().startsWith(QLatin1String("Your account is temporary blocked")));
        // The second request, to the weather path, is refused. That ends the action, so
        // RefreshForecast sends no further request and the service's message becomes the error.
        QCOMPARE(m_standIn->requestLines().size(), 2);
    }

    // Clock and sleep are injected, so no real time passes. Trace: the start at 0 needs no wait.
    // At 500, it waits 700 to reach 1200. At 4200 the gap is 3000, so there is no wait. The next
    // start follows at once and waits the full 1200.
    void pacerSpacesStartsEvenly() {
        qint64 now = 0;
        QList<qint64> waits;
        weather::RequestPacer pacer(
            50, [&now] { return now; },
            [&](qint64 delay) {
                waits << delay;
                now += delay;
                return true;
            });
        QCOMPARE(pacer.interval(), 1200);
        QVERIFY(pacer.beforeRequest()); // the first at once
        now += 500;
        QVERIFY(pacer.beforeRequest());
        now += 3000; // a slow answer: no wait needed
        QVERIFY(pacer.beforeRequest());
        QVERIFY(pacer.beforeRequest());
        QCOMPARE(waits, (QList<qint64>{700, 1200}));
    }
};

QTEST_GUILESS_MAIN(ServiceConnectionTest)
#include "tst_service_connection.moc"
