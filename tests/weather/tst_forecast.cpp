// The weather component against the local stand-in: which requests its writes and operations
// send, what they read, and what each outcome leaves behind.
#include "tools/standin/StandIn.h"
#include "weather/Protocol.h"
#include "weather/WeatherErrors.h"
#include "weather/WeatherForecast.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

using standin::Failure;
using standin::StandIn;

namespace {

// Runs TWeatherForecast against the local StandIn server and checks the request lines the server
// recorded, along with the state each answer leaves behind. The server, a ServiceEnvironment built
// from it and a temporary working folder are set up once in initTestCase; the working folder is
// where DownloadIcons with an empty folder writes. init clears any injected failure and the
// recorded lines, and cleanup destroys the component and resets the request timeouts.
// activeComponent builds an active German component with the key and 16 days, then drops the lines
// its setup produced. The tests cover the order and encoding of requests, the parsing of answers,
// failures that must change nothing, and icon fetching through MissingIconNames, FetchIcons and
// IsWholeImage.
const QString Key = QStringLiteral("3b8e2a61c04d95f7e1a2c6b8d03f4e59");

// The target is the second blank-separated field of the request line, and the path is the part of
// it before '?'. For "GET /a/find?q=x HTTP/1.1" this gives "/a/find".
QString pathOf(const QString& requestLine) {
    const QString target = requestLine.section(QLatin1Char(' '), 1, 1);
    return target.section(QLatin1Char('?'), 0, 0);
}

// Everything after the first '?' of the target, still percent-encoded; it is empty when the target
// has no query.
QString rawQuery(const QString& requestLine) {
    return requestLine.section(QLatin1Char(' '), 1, 1).section(QLatin1Char('?'), 1);
}

// Keys are taken from the raw query in the order they were sent and are not decoded. An encoded
// '&' or '=' inside a value therefore cannot show up as an extra key.
QStringList queryKeys(const QString& requestLine) {
    QStringList keys;
    for (const QString& pair : rawQuery(requestLine).split(QLatin1Char('&'))) {
        keys.append(pair.section(QLatin1Char('='), 0, 0));
    }
    return keys;
}

// "find:Koblenz" style summary of one request: path's last word and the decoded place.
QString summary(const QString& requestLine) {
    // For "GET /a/weather?q=Bad+Ems HTTP/1.1" the result is "weather:" followed by the decoded
    // value of q.
    return pathOf(requestLine).section(QLatin1Char('/'), -1) + QLatin1Char(':') +
           StandIn::queryValue(requestLine, QStringLiteral("q"));
}

QStringList summaries(const QStringList& requestLines) {
    QStringList result;
    for (const QString& line : requestLines) {
        result.append(summary(line));
    }
    return result;
}

} // namespace

class ForecastTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void storedSettingsRunTheirRequestsInOrder();
    void placeSearchSendsBlanksAsPlus();
    void queryValuesCannotAddKeys_data();
    void queryValuesCannotAddKeys();
    void forecastAsksForNumberOfDays_data();
    void forecastAsksForNumberOfDays();
    void oneMatchFillsPlaceAndCurrentWeather();
    void severalMatchesAreListedInOrder();
    void failuresReportTheirTextAndChangeNothing_data();
    void failuresReportTheirTextAndChangeNothing();
    void answerWithoutListKeepsEarlierPlaces();
    void answerWithEmptyListLeavesLocationAndWeather();
    void forecastDaysAndTheSharedConditionsObject();
    void shortForecastHoldsWhatTheServiceSent();
    void imperialUnitsTexts();
    void badNumberRaisesAndKeepsCurrentWeather();
    void precipitationWithOnlyAMode();

    void missingIconNames_data();
    void missingIconNames();
    void iconsLandInTheWorkingFolderOnce();
    void iconFetchesThatBringNoPictureWriteNothing();
    void iconFaultsLeaveNoFile_data();
    void iconFaultsLeaveNoFile();
    void onlyWholePicturesCount_data();
    void onlyWholePicturesCount();
    void unwritableIconFolderRaises();

private:
    TWeatherForecast* activeComponent(TLanguage language = TLanguage::German);

    StandIn m_standIn;
    std::unique_ptr<standin::ServiceEnvironment> m_environment;
    std::unique_ptr<TWeatherForecast> m_component;
    QTemporaryDir m_workDir;
};

void ForecastTest::initTestCase() {
    // One server serves every test; failures are switched per test through setFailure.
    QVERIFY(m_standIn.start());
    m_environment = std::make_unique<standin::ServiceEnvironment>(m_standIn);
    QVERIFY(m_workDir.isValid());
    // Making the temporary folder the current one sends icons written "to the working folder"
    // there, not into the source tree.
    QVERIFY(QDir::setCurrent(m_workDir.path()));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void ForecastTest::init() {
    m_standIn.setFailure(Failure::None);
    m_standIn.clearRequestLines();
}

void ForecastTest::cleanup() {
    m_component.reset();
    // Undoes the short timeouts some failure rows set, so later tests get the normal ones.
    weather::SetRequestTimeouts({});
}

TWeatherForecast* ForecastTest::activeComponent(TLanguage language) {
    m_component = std::make_unique<TWeatherForecast>();
    m_component->SetLanguage(language); // while inactive: no request
    m_component->SetAPIKey(Key);
    m_component->SetNumberOfDays(16);
    m_component->SetActive(true);
    // Activation and the setters may already have sent requests; clearing here lets each test
    // count only its own.
    m_standIn.clearRequestLines();
    return m_component.get();
}

// On an active component, SetLocation sends a find request followed by a weather request for the
// first match, SetUnits and SetLanguage each send one more weather request, and the key and day
// setters send none. That makes four lines. Language is set last, so only the fourth line carries
// "de".
void ForecastTest::storedSettingsRunTheirRequestsInOrder() {
    TWeatherForecast component;
    component.SetActive(true);
    component.SetAPIKey(Key);
    component.SetLocation(QStringLiteral("Coblenz, Germany"));
    component.SetUnits(TUnits::Metric);
    component.SetNumberOfDays(16);
    component.SetLanguage(TLanguage::German);

    const QStringList lines = m_standIn.requestLines();
    QCOMPARE(summaries(lines), (QStringList{"find:Coblenz, Germany", "weather:Koblenz, DE",
                                            "weather:Koblenz, DE", "weather:Koblenz, DE"}));
    QCOMPARE(StandIn::queryValue(lines[0], "lang"), QStringLiteral("en"));
    QCOMPARE(StandIn::queryValue(lines[1], "lang"), QStringLiteral("en"));
    QCOMPARE(StandIn::queryValue(lines[2], "units"), QStringLiteral("metric"));
    QCOMPARE(StandIn::queryValue(lines[3], "lang"), QStringLiteral("de"));
    for (const QString& line : lines) {
        QCOMPARE(StandIn::queryValue(line, "APPID"), Key);
        QCOMPARE(StandIn::queryValue(line, "mode"), QStringLiteral("xml"));
        QVERIFY(line.endsWith(QLatin1String(" HTTP/1.1")));
    }
    // The place search asks for like-matching, and the parameter sits between other keys.
    QVERIFY(rawQuery(lines[0]).contains(QLatin1String("&type=like&")));
    QCOMPARE(component.Location(), QStringLiteral("Koblenz, DE"));
    QCOMPARE(component.LocationCount(), 1u);
    QVERIFY(!component.CurrentWeather().Text().isEmpty());
}

// The typed place is trimmed and its inner blank is sent as '+'. The weather request and the daily
// forecast request then use the matched "Name, Country".
void ForecastTest::placeSearchSendsBlanksAsPlus() {
    TWeatherForecast* component = activeComponent();
    component->SetLocation(QStringLiteral("  Bad Ems  "));
    component->RefreshForecast();
    const QStringList lines = m_standIn.requestLines();
    QCOMPARE(lines.size(), 3);
    QVERIFY2(rawQuery(lines[0]).contains(QLatin1String("&q=Bad+Ems&")), qPrintable(lines[0]));
    QCOMPARE(StandIn::queryValue(lines[1], "q"), QStringLiteral("Bad Ems, DE"));
    QCOMPARE(StandIn::queryValue(lines[2], "q"), QStringLiteral("Bad Ems, DE"));
    QVERIFY(pathOf(lines[2]).endsWith(QLatin1String("/forecast/daily")));
}

void ForecastTest::queryValuesCannotAddKeys_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("ampersand and equals") << "Ems&units=imperial";
    QTest::newRow("hash") << "Ems#anker";
    QTest::newRow("percent") << "Ems%26x";
    QTest::newRow("plus") << "Ems+Lahn";
    QTest::newRow("umlaut") << "Zürich";
    QTest::newRow("question mark and slash") << "a/b?c";
}

// Each row types characters that carry meaning in a URL. The key list stays fixed and q decodes
// back to exactly what was typed.
void ForecastTest::queryValuesCannotAddKeys() {
    QFETCH(QString, typed);
    TWeatherForecast* component = activeComponent();
    component->SetLocation(typed); // finds nothing: only the place search goes out
    component->RefreshWeather();
    const QStringList lines = m_standIn.requestLines();
    QCOMPARE(lines.size(), 2);
    QCOMPARE(queryKeys(lines[0]), (QStringList{"APPID", "q", "type", "mode", "lang"}));
    QCOMPARE(queryKeys(lines[1]), (QStringList{"APPID", "q", "mode", "units", "lang"}));
    QCOMPARE(StandIn::queryValue(lines[0], "q"), typed);
    QCOMPARE(StandIn::queryValue(lines[1], "q"), typed);
    // An ampersand-and-equals value did not switch the units to imperial.
    QCOMPARE(StandIn::queryValue(lines[1], "units"), QStringLiteral("metric"));
}

void ForecastTest::forecastAsksForNumberOfDays_data() {
    QTest::addColumn<int>("written");
    QTest::addColumn<QString>("cnt");
    // cnt follows NumberOfDays after its cap at 16; 0 is sent as "0".
    QTest::newRow("0") << 0 << "0";
    QTest::newRow("7") << 7 << "7";
    QTest::newRow("17") << 17 << "16";
    QTest::newRow("255") << 255 << "16";
}

void ForecastTest::forecastAsksForNumberOfDays() {
    QFETCH(int, written);
    QFETCH(QString, cnt);
    TWeatherForecast* component = activeComponent();
    component->SetNumberOfDays(static_cast<quint8>(written));
    component->SetLocation(QStringLiteral("Koblenz"));
    m_standIn.clearRequestLines();
    QVERIFY(component->RefreshForecast());
    QCOMPARE(StandIn::queryValue(m_standIn.requestLines().value(0), "cnt"), cnt);
}

void ForecastTest::oneMatchFillsPlaceAndCurrentWeather() {
    TWeatherForecast* component = activeComponent();
    component->SetLocation(QStringLiteral("Koeln"));
    QVERIFY(component->FindLocations());
    QCOMPARE(component->GetLastError(), QString());
    QCOMPARE(component->LocationCount(), 1u);
    const TCity place = component->Locations(0);
    QCOMPARE(place.Name, QStringLiteral("Köln"));
    QCOMPARE(place.Country, QStringLiteral("DE"));
    QVERIFY(place.ID != 0);
    QVERIFY(place.Lat > 50 && place.Lat < 51);
    // With a single match, Location becomes "Name, Country" of that place, spelled as the service
    // spells it, not as typed.
    QCOMPARE(component->Location(), QStringLiteral("Köln, DE"));
    const TWeatherConditions& now = component->CurrentWeather();
    QVERIFY(!now.Text().isEmpty());
    QCOMPARE(now.Temperature().Units(), QStringLiteral("°C"));
    QCOMPARE(now.WindSpeed().Units(), QStringLiteral("m/s"));
    QCOMPARE(now.Cloudiness().Units(), QStringLiteral("%"));
    QVERIFY(now.WeatherIcon().endsWith(QLatin1String(".png")));
    // Current weather carries no weather code, only an icon name.
    QCOMPARE(now.WeatherCode(), QString());
    QVERIFY(now.Timestamp().isValid());
}

void ForecastTest::severalMatchesAreListedInOrder() {
    TWeatherForecast* component = activeComponent();
    // Setting the location already searches and yields more than two places. Location takes the
    // first one, so FindLocations then searches with that longer name and gets a different count.
    component->SetLocation(QStringLiteral("Frankfurt"));
    const quint32 typedCount = component->LocationCount();
    QVERIFY(typedCount > 2);
    QCOMPARE(component->Location(), QStringLiteral("Frankfurt am Main, DE"));
    QVERIFY(component->FindLocations());
    QVERIFY(component->LocationCount() >= 2);
    QVERIFY(component->LocationCount() != typedCount);
    QCOMPARE(component->Locations(0).Name, QStringLiteral("Frankfurt am Main"));
}

void ForecastTest::failuresReportTheirTextAndChangeNothing_data() {
    QTest::addColumn<Failure>("failure");
    // Rows with an empty text only require some error text.
    QTest::addColumn<QString>("message"); // empty: only "not empty" is checked
    QTest::newRow("empty body") << Failure::EmptyBody << "No data received";
    QTest::newRow("dropped connection") << Failure::DropConnection << "No data received";
    QTest::newRow("401")
        << Failure::JsonError401
        << "Invalid API key. Please see http://openweathermap.org/faq#error401 for more info.";
    QTest::newRow("404") << Failure::JsonError404 << "city not found";
    QTest::newRow("failed") << Failure::FailedBody << "";
    QTest::newRow("broken xml") << Failure::BrokenXml << "";
    QTest::newRow("no document element") << Failure::NoDocumentElement << "Bad format";
    QTest::newRow("dropped in the middle of the body") << Failure::DropMidBody << "No data received";
    QTest::newRow("one byte a second") << Failure::TrickleBody << "No data received";
    QTest::newRow("redirect loop") << Failure::RedirectLoop << "No data received";
    QTest::newRow("20 MiB body") << Failure::HugeBody << "";
    QTest::newRow("500 with an HTML page") << Failure::HtmlError500 << "HTTP 500 Internal Server Error";
    QTest::newRow("500 with a well-formed XHTML page")
        << Failure::XhtmlError500 << "HTTP 500 Internal Server Error";
    QTest::newRow("429")
        << Failure::RateLimited
        << "Your account is temporary blocked due to exceeding of requests limitation of your subscription "
           "type. Please choose the proper subscription http://openweathermap.org/price";
    QTest::newRow("no answer at all") << Failure::Hang << "No data received";
}

void ForecastTest::failuresReportTheirTextAndChangeNothing() {
    QFETCH(Failure, failure);
    QFETCH(QString, message);
    TWeatherForecast* component = activeComponent();
    component->SetLocation(QStringLiteral("Koblenz"));
    // Loads good data first, so the failure can be shown to leave it untouched.
    QVERIFY(component->RefreshForecast());
    const QString shownBefore = component->CurrentWeather().Temperature().Text(1);
    const double firstDayMax = component->Forecast(0).Temperature().Max();

    if (failure == Failure::TrickleBody || failure == Failure::Hang) {
        // Ends at the time-out; a short one keeps the test quick.
        weather::SetRequestTimeouts({250, 500});
    }
    // From here the server answers requests under "/data/" with the chosen failure.
    m_standIn.setFailure(failure, QStringLiteral("/data/"));
    m_standIn.clearRequestLines();
    QVERIFY(!component->FindLocations());
    const QString error = component->GetLastError();
    if (message.isEmpty()) {
        QVERIFY(!error.isEmpty());
    } else {
        QCOMPARE(error, message);
    }
    if (failure == Failure::FailedBody) {
        QVERIFY(error.contains(QLatin1String("failed")));
    }
    // The parser's complaint, not the body it complains about.
    QVERIFY2(error.size() < 1024, qPrintable(error.left(200)));
    // A redirect back to itself is followed a few times, then given up (a kept connection that
    // the server closed is tried once more on a new one).
    const QStringList sent = m_standIn.requestLines();
    QVERIFY2(sent.size() >= 1 && sent.size() <= 10, qPrintable(sent.join(QLatin1Char('\n'))));
    // Every line sent equals the first one: retries and redirects repeat the same request and add
    // no other.
    QCOMPARE(sent.count(sent.first()), sent.size());
    // Refreshes fail too while the failure lasts, and the place list, the location, the current
    // weather and day 0 all keep their earlier values.
    QVERIFY(!component->RefreshWeather());
    QVERIFY(!component->RefreshForecast());
    QCOMPARE(component->LocationCount(), 1u);
    QCOMPARE(component->Location(), QStringLiteral("Koblenz, DE"));
    QCOMPARE(component->CurrentWeather().Temperature().Text(1), shownBefore);
    QCOMPARE(component->Forecast(0).Temperature().Max(), firstDayMax);

    m_standIn.setFailure(Failure::None);
    weather::SetRequestTimeouts({});
    // Once the server answers again, a successful refresh clears the last error.
    QVERIFY(component->RefreshWeather());
    QCOMPARE(component->GetLastError(), QString());
}

void ForecastTest::answerWithoutListKeepsEarlierPlaces() {
    TWeatherForecast* component = activeComponent();
    component->SetLocation(QStringLiteral("Koblenz"));
    m_standIn.clearRequestLines();
    component->SetLocation(QStringLiteral("Ohneliste"));
    QCOMPARE(component->LocationCount(), 1u);
    QCOMPARE(component->Locations(0).Name, QStringLiteral("Koblenz"));
    // The earlier first place is searched for again by name.
    QCOMPARE(component->Location(), QStringLiteral("Koblenz, DE"));
    // Only the search and one weather request for the kept place go out.
    QCOMPARE(summaries(m_standIn.requestLines()), (QStringList{"find:Ohneliste", "weather:Koblenz, DE"}));
}

// An answer with an empty list empties the place list but keeps the typed text as Location and the
// earlier weather, and sends no weather request.
void ForecastTest::answerWithEmptyListLeavesLocationAndWeather() {
    TWeatherForecast* component = activeComponent();
    component->SetLocation(QStringLiteral("Koblenz"));
    const QString description = component->CurrentWeather().Text();
    m_standIn.clearRequestLines();
    component->SetLocation(QStringLiteral("Leerliste"));
    QCOMPARE(component->LocationCount(), 0u);
    QCOMPARE(component->Location(), QStringLiteral("Leerliste"));
    QCOMPARE(component->CurrentWeather().Text(), description);
    QCOMPARE(m_standIn.requestLines().size(), 1);
    // Index 0 is now past the empty list, so it gives the default place.
    QCOMPARE(component->Locations(0).Name, QString());
}

void ForecastTest::forecastDaysAndTheSharedConditionsObject() {
    TWeatherForecast* component = activeComponent();
    component->SetLocation(QStringLiteral("Koblenz"));
    QVERIFY(component->RefreshForecast());
    // RefreshForecast fills only the days; the current weather's maximum and minimum stay 0.
    QCOMPARE(component->CurrentWeather().Temperature().Max(), 0.0);
    QCOMPARE(component->CurrentWeather().Temperature().Min(), 0.0);

    // Forecast returns one shared object that it refills for the asked day, so first and second
    // are the same object. The date check below compares one object with itself, and asking for
    // day 0 again refills it with day 0's values.
    const TWeatherConditions& first = component->Forecast(0);
    const double day0Max = first.Temperature().Max();
    QVERIFY(first.Temperature().Max() >= first.Temperature().Min());
    QVERIFY(first.Temperature().Max() != 0.0 || first.Temperature().Min() != 0.0);
    const TWeatherConditions& second = component->Forecast(1);
    QCOMPARE(&first, &second);
    QVERIFY(first.Timestamp().date() == second.Timestamp().date());
    QCOMPARE(component->Forecast(0).Temperature().Max(), day0Max);
    for (quint8 day = 0; day < 16; ++day) {
        const TWeatherConditions& conditions = component->Forecast(day);
        QVERIFY2(conditions.Timestamp().isValid(), qPrintable(QString::number(day)));
        QCOMPARE(conditions.WeatherCode(), QString());
        QCOMPARE(conditions.Precipitations().Units(), QStringLiteral("mm"));
    }
    // Past the 16 days asked for, the shared object is cleared and its timestamp is invalid.
    QVERIFY(!component->Forecast(16).Timestamp().isValid());
    QCOMPARE(component->CurrentWeather().Temperature().Max(), 0.0);
}

// This place's answer holds seven days. Days from 7 on come back empty even though 16 were asked
// for.
void ForecastTest::shortForecastHoldsWhatTheServiceSent() {
    TWeatherForecast* component = activeComponent();
    component->SetLocation(QStringLiteral("Kurzdorf"));
    QVERIFY(component->RefreshForecast());
    QVERIFY(component->Forecast(6).Timestamp().isValid());
    QVERIFY(!component->Forecast(7).Timestamp().isValid());
    QCOMPARE(component->Forecast(7).Text(), QString());
}

void ForecastTest::imperialUnitsTexts() {
    TWeatherForecast* component = activeComponent();
    component->SetLocation(QStringLiteral("Koblenz"));
    const double metricTemperature = component->CurrentWeather().Temperature().Value();
    component->SetUnits(TUnits::Imperial);
    // On an active component, changing the units sends a new weather request, and the answer
    // brings the imperial unit texts.
    QCOMPARE(StandIn::queryValue(m_standIn.requestLines().constLast(), "units"), QStringLiteral("imperial"));
    QCOMPARE(component->CurrentWeather().Temperature().Units(), QStringLiteral("F"));
    QCOMPARE(component->CurrentWeather().WindSpeed().Units(), QStringLiteral("ft/s"));
    QVERIFY(component->CurrentWeather().Temperature().Value() != metricTemperature);
    QVERIFY(component->RefreshForecast());
    QCOMPARE(component->Forecast(0).WindSpeed().Units(), QStringLiteral("ft/s"));
    QCOMPARE(component->Forecast(0).Temperature().Units(), QStringLiteral("F"));
}

// The answer for "Kaputtzahl" contains a number that cannot be converted. SetLocation throws
// ConversionError, yet the place list from the search is already replaced while the current
// weather keeps its earlier values.
void ForecastTest::badNumberRaisesAndKeepsCurrentWeather() {
    TWeatherForecast* component = activeComponent();
    component->SetLocation(QStringLiteral("Koblenz"));
    const QString before = component->CurrentWeather().Temperature().Text(1);
    QVERIFY_THROWS_EXCEPTION(ConversionError, component->SetLocation(QStringLiteral("Kaputtzahl")));
    QCOMPARE(component->CurrentWeather().Temperature().Text(1), before);
    QCOMPARE(component->Locations(0).Name, QStringLiteral("Kaputtzahl"));
}

// For this place the server sends precipitation without a value; it reads as 0 mm.
void ForecastTest::precipitationWithOnlyAMode() {
    TWeatherForecast* component = activeComponent();
    component->SetLocation(QStringLiteral("Nieselheim"));
    const TMeasuredValue& rain = component->CurrentWeather().Precipitations();
    QCOMPARE(rain.Value(), 0.0);
    QCOMPARE(rain.Units(), QStringLiteral("mm"));
}

// The result lists the current icon first and then the days in order, once each. Names are
// compared without regard to case, the first spelling is kept, empty names are skipped and files
// already present are left out. For example, "10d.png" against "10D.png" and "10d.PNG" gives only
// "10d.png".
void ForecastTest::missingIconNames_data() {
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("days");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("missing");
    QTest::newRow("A, then A B A") << "A.png" << QStringList{"A.png", "B.png", "A.png"} << QStringList{}
                                   << QStringList{"A.png", "B.png"};
    QTest::newRow("letter case") << "10d.png" << QStringList{"10D.png", "10d.PNG"} << QStringList{}
                                 << QStringList{"10d.png"};
    QTest::newRow("all present") << "A.png" << QStringList{"B.png"} << QStringList{"A.png", "B.png"}
                                 << QStringList{};
    QTest::newRow("no days") << "A.png" << QStringList{} << QStringList{} << QStringList{"A.png"};
    QTest::newRow("no current icon") << "" << QStringList{"", "C.png"} << QStringList{}
                                     << QStringList{"C.png"};
}

void ForecastTest::missingIconNames() {
    QFETCH(QString, current);
    QFETCH(QStringList, days);
    QFETCH(QStringList, present);
    QFETCH(QStringList, missing);
    QTemporaryDir folder;
    for (const QString& name : present) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(weather::MissingIconNames(current, days, folder.path()), missing);
    // A folder given with a trailing slash must give the same result.
    QCOMPARE(weather::MissingIconNames(current, days, folder.path() + QLatin1Char('/')), missing);
}

void ForecastTest::iconsLandInTheWorkingFolderOnce() {
    TWeatherForecast* component = activeComponent();
    component->SetLocation(QStringLiteral("Koblenz"));
    QVERIFY(component->RefreshForecast());
    // Builds the expected set the way MissingIconNames does: current icon first, then unseen day
    // icons, compared without case.
    QStringList expected{component->CurrentWeather().WeatherIcon()};
    for (quint8 day = 0; day < 16; ++day) {
        const QString icon = component->Forecast(day).WeatherIcon();
        if (!expected.contains(icon, Qt::CaseInsensitive)) {
            expected.append(icon);
        }
    }
    m_standIn.clearRequestLines();
    // An empty folder means the current working folder, which initTestCase set to the temporary
    // one.
    component->DownloadIcons(QString());
    QStringList fetched;
    for (const QString& line : m_standIn.requestLines()) {
        fetched.append(pathOf(line).section(QLatin1Char('/'), -1));
    }
    // Fetched at the same time, so in no particular order; each once.
    QStringList expectedSorted = expected;
    expectedSorted.sort();
    fetched.sort();
    QCOMPARE(fetched, expectedSorted);
    for (const QString& icon : expected) {
        QFile file(QDir::current().filePath(icon));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(icon));
        QVERIFY(file.readAll().startsWith("\x89PNG"));
    }
    m_standIn.clearRequestLines();
    // Every icon now exists, so a second call sends no request.
    component->DownloadIcons(QString());
    QVERIFY(m_standIn.requestLines().isEmpty());
}

void ForecastTest::iconFetchesThatBringNoPictureWriteNothing() {
    QTemporaryDir folder;
    // Names that are not a plain file name ending in ".png" are dropped before any request is
    // sent.
    const QStringList hostile{"../escape.png", "/tmp/absolute.png", "sub/dir.png", ".png",
                              "..png",         "a b.png",           "01d.png.exe", "01d"};
    FetchIcons(hostile, folder.path());
    QVERIFY(m_standIn.requestLines().isEmpty());

    // A 404 page and an empty body each cost one request but leave no file, and nothing lands
    // outside the folder.
    FetchIcons({QStringLiteral("99x.png")}, folder.path()); // the icon store answers 404 with a page
    m_standIn.setFailure(Failure::EmptyBody, QStringLiteral("/img/"));
    FetchIcons({QStringLiteral("01d.png")}, folder.path());
    QCOMPARE(m_standIn.requestLines().size(), 2);
    QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("../escape.png"))));

    m_standIn.setFailure(Failure::None);
    FetchIcons({QStringLiteral("01d.png")}, folder.path());
    // With a normal answer, the picture is written under its own name.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"01d.png"});
}

void ForecastTest::iconFaultsLeaveNoFile_data() {
    QTest::addColumn<Failure>("failure");
    QTest::newRow("empty") << Failure::EmptyBody;
    QTest::newRow("dropped") << Failure::DropConnection;
    QTest::newRow("dropped in the middle of the body") << Failure::DropMidBody;
    QTest::newRow("one byte a second") << Failure::TrickleBody;
    QTest::newRow("HTML error page") << Failure::HtmlError500;
    QTest::newRow("redirect loop") << Failure::RedirectLoop;
    QTest::newRow("20 MiB beginning like the picture") << Failure::HugeBody;
}

// Whatever the icon store sends instead of a picture, no file is left to stand for the icon,
// so the next display asks again; once the store answers, the pictures arrive.
void ForecastTest::iconFaultsLeaveNoFile() {
    QFETCH(Failure, failure);
    if (failure == Failure::TrickleBody || failure == Failure::Hang) {
        weather::SetRequestTimeouts({250, 500});
    }
    QTemporaryDir folder;
    const QStringList names{QStringLiteral("01d.png"), QStringLiteral("10n.png")};
    m_standIn.setFailure(failure, QStringLiteral("/img/"));
    FetchIcons(names, folder.path());
    // Hidden files are listed as well, so a half-written file under another name would also show
    // up.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    // Both icons still count as missing, so a later display asks for them again.
    QCOMPARE(weather::MissingIconNames(names[0], {names[1]}, folder.path()), names);

    m_standIn.setFailure(Failure::None);
    weather::SetRequestTimeouts({});
    FetchIcons(names, folder.path());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), names);
    QVERIFY(weather::MissingIconNames(names[0], {names[1]}, folder.path()).isEmpty());
}

void ForecastTest::onlyWholePicturesCount_data() {
    m_standIn.setFailure(Failure::None);
    QByteArray png;
    // Takes a real PNG from the server as the base for the damaged variants below.
    QVERIFY(FetchURL(weather::IconUrl(QStringLiteral("01d.png")), QString(), QString(), png, 80));
    // A whole PNG starts with its signature and ends with the IEND chunk and that chunk's
    // checksum.
    QVERIFY(png.startsWith("\x89PNG") && png.endsWith("IEND\xae\x42\x60\x82"));
    QByteArray overlong = png;
    // Byte 8 is the high byte of the first chunk's four-byte big-endian length, which follows the
    // eight-byte signature.
    overlong[8] = '\x7f'; // the IHDR chunk claims more than there is

    // A JPEG runs from its start marker to its end marker, and cutting two bytes removes the end
    // marker. A GIF ends with ';', and cutting one byte removes it.
    const QByteArray jpeg = QByteArrayLiteral("\xff\xd8\xff\xe0\x00\x10JFIF\x00\xff\xd9");
    const QByteArray gif = QByteArrayLiteral("GIF89a\x01\x00\x01\x00\x00\x00\x00;");

    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("whole");
    QTest::newRow("PNG") << png << true;
    QTest::newRow("PNG cut short") << png.chopped(1) << false;
    QTest::newRow("PNG and more") << png + "x" << false;
    QTest::newRow("PNG's first half and filler")
        << png.left(png.size() / 2) + QByteArray(png.size(), 'f') << false;
    QTest::newRow("PNG signature alone") << png.left(8) << false;
    QTest::newRow("chunk longer than the body") << overlong << false;
    QTest::newRow("JPEG") << jpeg << true;
    QTest::newRow("JPEG cut short") << jpeg.chopped(2) << false;
    QTest::newRow("GIF") << gif << true;
    QTest::newRow("GIF without its trailer") << gif.chopped(1) << false;
    QTest::newRow("HTML") << QByteArray("<html><body>404 Not Found</body></html>") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void ForecastTest::onlyWholePicturesCount() {
    QFETCH(QByteArray, body);
    QFETCH(bool, whole);
    QCOMPARE(weather::IsWholeImage(body), whole);
}

// The folder does not exist, and FetchIcons throws FileCreateError rather than creating it.
void ForecastTest::unwritableIconFolderRaises() {
    const QString missingFolder = m_workDir.filePath(QStringLiteral("gibt-es-nicht"));
    QVERIFY_THROWS_EXCEPTION(
        FileCreateError, FetchIcons({QStringLiteral("01d.png"), QStringLiteral("02d.png")}, missingFolder));
    // Fetched together; nothing is written after the first file that cannot be.
    QCOMPARE(m_standIn.requestLines().size(), 2);
    QVERIFY(!QFileInfo::exists(missingFolder));
}

QTEST_GUILESS_MAIN(ForecastTest)
#include "tst_forecast.moc"
