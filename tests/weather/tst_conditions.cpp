// Measured values and conditions objects: formatting, clearing, assigning; the component's
// settings where they run no request.
#include "weather/DisplayTexts.h"
#include "weather/WeatherConditions.h"
#include "weather/WeatherErrors.h"
#include "weather/WeatherForecast.h"

#include <QLocale>
#include <QtTest>

// Tests the measured-value and conditions types, plus the TWeatherForecast settings that send no
// request. WeatherTestAccess writes the F-fields directly, so filled objects can be built without
// any service answer. The tests cover locale-dependent Text formatting, Clear, AssignTo between
// equal and unequal kinds, the component's defaults and its day cap, and the fact that an inactive
// component sends nothing. They also cover out-of-range day and place indexes and the DisplayTexts
// helpers under a German locale. QLocale::setDefault affects the whole process, so each test that
// depends on the locale sets it itself.
struct WeatherTestAccess {
    static void set(TMeasuredValue& value, double number, const QString& units, double max = 0,
                    double min = 0) {
        value.FValue = number;
        value.FUnits = units;
        value.FMax = max;
        value.FMin = min;
    }
    static void fill(TWeatherConditions& conditions) {
        set(conditions.FTemp, 18.5, QStringLiteral("°C"), 21, 12);
        set(conditions.FPress, 1016, QStringLiteral("hPa"));
        set(conditions.FHum, 72, QStringLiteral("%"));
        set(conditions.FPrecs, 0.3, QStringLiteral("mm"));
        set(conditions.FWindSpeed, 2.5, QStringLiteral("m/s"));
        set(conditions.FClouds, 40, QStringLiteral("%"));
        conditions.FWindDir = QStringLiteral("WSW");
        conditions.FWindText = QStringLiteral("Light breeze");
        conditions.FText = QStringLiteral("leichter Regen");
        conditions.FIcon = QStringLiteral("10d.png");
        conditions.FCode = QStringLiteral("500");
        conditions.FTimestamp = QDateTime(QDate(2016, 6, 8), QTime(12, 20));
    }
};

class ConditionsTest : public QObject {
    Q_OBJECT
private slots:
    void text_data();
    void text();
    void clearEmptiesEverything();
    void assignCopiesIntoTheSameKind();
    void assignToAnotherKindRaises();
    void freshComponentDefaults();
    void numberOfDaysIsCappedAt16_data();
    void numberOfDaysIsCappedAt16();
    void inactiveComponentRunsNothing();
    void daysAndPlacesBeyondTheListAreEmpty();
    void displayTexts();
    void placeRowsUseTheGeneralNumberFormat_data();
    void placeRowsUseTheGeneralNumberFormat();
};

// Text(precision) formats Value with the default locale to a fixed number of decimals, with no
// group separator, and adds a blank and the unit only when there is a unit. For example, 12.345 at
// one decimal in de_DE gives "12,3 °C", and 99.96 at zero decimals gives "100 %".
void ConditionsTest::text_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("units");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QString>("expected");
    QTest::newRow("German, one decimal") << "de_DE" << 12.345 << "°C" << 1 << "12,3 °C";
    // No unit means no trailing blank: "12", not "12 ".
    QTest::newRow("German, no unit") << "de_DE" << 12.0 << "" << 0 << "12";
    QTest::newRow("German, no grouping") << "de_DE" << 1016.25 << "hPa" << 2 << "1016,25 hPa";
    QTest::newRow("English") << "en_US" << 2.5 << "m/s" << 2 << "2.50 m/s";
    QTest::newRow("negative") << "de_DE" << -3.25 << "°C" << 1 << "-3,3 °C";
    QTest::newRow("rounds up") << "de_DE" << 99.96 << "%" << 0 << "100 %";
}

void ConditionsTest::text() {
    QFETCH(QString, locale);
    QFETCH(double, value);
    QFETCH(QString, units);
    QFETCH(int, precision);
    QFETCH(QString, expected);
    // Sets the locale for the whole process, which Text() reads.
    QLocale::setDefault(QLocale(locale));
    TMeasuredValue measured;
    WeatherTestAccess::set(measured, value, units);
    QCOMPARE(measured.Text(static_cast<quint8>(precision)), expected);
}

void ConditionsTest::clearEmptiesEverything() {
    TWeatherConditions conditions;
    WeatherTestAccess::fill(conditions);
    // Clear must reset the maximum, minimum and unit of every measured value, the texts, and the
    // timestamp to an invalid QDateTime.
    conditions.Clear();
    for (const TMeasuredValue* value :
         {&conditions.Temperature(), &conditions.Pressure(), &conditions.Humidity(),
          &conditions.Precipitations(), &conditions.WindSpeed(), &conditions.Cloudiness()}) {
        QCOMPARE(value->Value(), 0.0);
        QCOMPARE(value->Max(), 0.0);
        QCOMPARE(value->Min(), 0.0);
        QCOMPARE(value->Units(), QString());
    }
    QCOMPARE(conditions.WindDirection(), QString());
    QCOMPARE(conditions.WindText(), QString());
    QCOMPARE(conditions.Text(), QString());
    QCOMPARE(conditions.WeatherIcon(), QString());
    QCOMPARE(conditions.WeatherCode(), QString());
    QVERIFY(!conditions.Timestamp().isValid());
}

void ConditionsTest::assignCopiesIntoTheSameKind() {
    TWeatherConditions source;
    WeatherTestAccess::fill(source);
    TWeatherConditions target;
    // AssignTo between two conditions objects copies each measured value with its maximum, minimum
    // and unit, as well as every text and the timestamp.
    source.AssignTo(&target);
    QCOMPARE(target.Temperature().Value(), 18.5);
    QCOMPARE(target.Temperature().Max(), 21.0);
    QCOMPARE(target.Temperature().Min(), 12.0);
    QCOMPARE(target.Temperature().Units(), QStringLiteral("°C"));
    QCOMPARE(target.Pressure().Value(), 1016.0);
    QCOMPARE(target.Humidity().Units(), QStringLiteral("%"));
    QCOMPARE(target.Precipitations().Value(), 0.3);
    QCOMPARE(target.WindSpeed().Units(), QStringLiteral("m/s"));
    QCOMPARE(target.Cloudiness().Value(), 40.0);
    QCOMPARE(target.WindDirection(), QStringLiteral("WSW"));
    QCOMPARE(target.WindText(), QStringLiteral("Light breeze"));
    QCOMPARE(target.Text(), QStringLiteral("leichter Regen"));
    QCOMPARE(target.WeatherIcon(), QStringLiteral("10d.png"));
    QCOMPARE(target.WeatherCode(), QStringLiteral("500"));
    QCOMPARE(target.Timestamp(), source.Timestamp());

    // A measured value copies on its own as well, maximum included, so its formatted text matches
    // the source's.
    TMeasuredValue copy;
    source.Temperature().AssignTo(&copy);
    QCOMPARE(copy.Text(1), source.Temperature().Text(1));
    QCOMPARE(copy.Max(), 21.0);
}

void ConditionsTest::assignToAnotherKindRaises() {
    TWeatherConditions conditions;
    TMeasuredValue value;
    // AssignTo throws AssignmentError whenever the target is of another kind or null.
    QVERIFY_THROWS_EXCEPTION(AssignmentError, conditions.AssignTo(&value));
    QVERIFY_THROWS_EXCEPTION(AssignmentError, value.AssignTo(&conditions));
    QVERIFY_THROWS_EXCEPTION(AssignmentError, value.AssignTo(nullptr));
    // Repeats the throwing call to check that the message names both the source and the target
    // class.
    try {
        conditions.AssignTo(&value);
    } catch (const AssignmentError& error) {
        QVERIFY(error.message().contains(QLatin1String("TWeatherConditions")));
        QVERIFY(error.message().contains(QLatin1String("TMeasuredValue")));
    }
}

void ConditionsTest::freshComponentDefaults() {
    TWeatherForecast component;
    QCOMPARE(component.Active(), false);
    // A new component starts inactive, with 5 days, English, metric units, no location, no key and
    // no places.
    QCOMPARE(component.NumberOfDays(), quint8(5));
    QCOMPARE(component.Language(), TLanguage::English);
    QCOMPARE(component.Units(), TUnits::Metric);
    QCOMPARE(component.Location(), QString());
    QCOMPARE(component.APIKey(), QString());
    QCOMPARE(component.LocationCount(), 0u);
    QCOMPARE(component.CurrentWeather().Temperature().Value(), 0.0);
    QCOMPARE(component.CurrentWeather().Text(), QString());
}

void ConditionsTest::numberOfDaysIsCappedAt16_data() {
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("stored");
    // Values up to 16 are kept, 0 included; anything above is stored as 16.
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("16") << 16 << 16;
    QTest::newRow("17") << 17 << 16;
    QTest::newRow("255") << 255 << 16;
}

void ConditionsTest::numberOfDaysIsCappedAt16() {
    QFETCH(int, written);
    QFETCH(int, stored);
    TWeatherForecast component;
    // The cast keeps each row's value in the quint8 range the setter takes; all rows lie within 0
    // to 255.
    component.SetNumberOfDays(static_cast<quint8>(written));
    QCOMPARE(int(component.NumberOfDays()), stored);
}

void ConditionsTest::inactiveComponentRunsNothing() {
    // No stand-in runs: an attempted request would fail and leave an error text behind.
    qputenv("SKYLOOM_API_HOST", "127.0.0.1:9");
    // While inactive, the setters only store values, and the find and refresh calls return false
    // without setting an error text.
    TWeatherForecast component;
    component.SetAPIKey(QStringLiteral("key"));
    component.SetLocation(QStringLiteral("Koblenz"));
    component.SetLanguage(TLanguage::German);
    component.SetUnits(TUnits::Imperial);
    QCOMPARE(component.Language(), TLanguage::German);
    QCOMPARE(component.Units(), TUnits::Imperial);
    QCOMPARE(component.Location(), QStringLiteral("Koblenz"));
    QCOMPARE(component.GetLastError(), QString());
    QVERIFY(!component.FindLocations());
    QVERIFY(!component.RefreshWeather());
    QVERIFY(!component.RefreshForecast());
    QCOMPARE(component.GetLastError(), QString());

    // Once active, a refresh does go out to the host in SKYLOOM_API_HOST. Nothing answers there,
    // so the call fails with "No data received".
    component.SetActive(true);
    QVERIFY(!component.RefreshWeather());
    QCOMPARE(component.GetLastError(), QStringLiteral("No data received"));
    qunsetenv("SKYLOOM_API_HOST");
}

void ConditionsTest::daysAndPlacesBeyondTheListAreEmpty() {
    TWeatherForecast component;
    // With no forecast loaded, a day within the 16 still comes back as an empty conditions object.
    const TWeatherConditions& day = component.Forecast(15);
    QCOMPARE(day.Temperature().Max(), 0.0);
    QCOMPARE(day.Text(), QString());
    // Index 255 yields the very same object as index 15, so a caller cannot keep two days apart by
    // holding references.
    QCOMPARE(&component.Forecast(255), &day);
    // An index past the place list returns a default TCity by value: empty name and ID 0.
    const TCity place = component.Locations(4000000000u);
    QCOMPARE(place.Name, QString());
    QCOMPARE(place.ID, 0);
}

void ConditionsTest::displayTexts() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TWeatherConditions conditions;
    WeatherTestAccess::fill(conditions);
    // Each label is built from one measured value with its own precision: temperature and pressure
    // 1, wind and precipitation 2, humidity and cloudiness 0. The wind text is shown in German.
    const weather::CurrentWeatherTexts labels = weather::CurrentWeatherLabels(conditions);
    QCOMPARE(labels.description, QStringLiteral("leichter Regen"));
    QCOMPARE(labels.temperature, QStringLiteral("18,5 °C"));
    QCOMPARE(labels.pressure, QStringLiteral("1016,0 hPa"));
    QCOMPARE(labels.wind, QStringLiteral("Wind: 2,50 m/s WSW (leichte Brise)"));
    QCOMPARE(labels.precipitation, QStringLiteral("Niederschläge: 0,30 mm"));
    QCOMPARE(labels.humidity, QStringLiteral("Luftfeuchtigkeit: 72 %"));
    QCOMPARE(labels.cloudiness, QStringLiteral("Bewölkung: 40 %"));
    // The second column joins Max and Min at zero decimals with "/", then a blank and the unit: 21
    // and 12 give "21/12 °C".
    QCOMPARE(weather::ForecastColumns(conditions),
             (QStringList{"leichter Regen, leichte Brise", "21/12 °C", "2,50 m/s WSW", "0,30 mm",
                          "1016,0 hPa", "72 %", "40 %"}));

    // A day the component does not hold shows empty texts and zeros, never stale values.
    conditions.Clear();
    // After Clear the separators stay: empty description and wind text give ", ", and empty units
    // leave a trailing blank, as in "0/0 ".
    QCOMPARE(weather::ForecastColumns(conditions),
             (QStringList{", ", "0/0 ", "0,00 ", "0,00", "0,0", "0", "0"}));
}

// PlaceRow writes latitude and longitude with up to 15 significant digits and drops trailing
// zeros: 50.0 shows as "50", and 1/3 shows as fifteen 3s after "0,".
void ConditionsTest::placeRowsUseTheGeneralNumberFormat_data() {
    QTest::addColumn<double>("latitude");
    QTest::addColumn<QString>("shown");
    QTest::newRow("two decimals") << 50.35 << "50,35";
    QTest::newRow("whole") << 50.0 << "50";
    QTest::newRow("negative") << -84.8733 << "-84,8733";
    QTest::newRow("fifteen digits") << 1.0 / 3.0 << "0,333333333333333";
}

void ConditionsTest::placeRowsUseTheGeneralNumberFormat() {
    QFETCH(double, latitude);
    QFETCH(QString, shown);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TCity place;
    place.Name = QStringLiteral("Koblenz");
    place.Country = QStringLiteral("DE");
    place.Lat = latitude;
    place.Lon = 7.5;
    QCOMPARE(weather::PlaceRow(place), (QStringList{"Koblenz", "DE", shown, "7,5"}));
}

QTEST_GUILESS_MAIN(ConditionsTest)
#include "tst_conditions.moc"
