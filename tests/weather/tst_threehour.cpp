// The free plan's 5-day forecast in 3-hour steps, folded into the days of the place's own
// calendar: the grouping across time-zone offsets, what describes a day, and the stand-in's two
// kinds of real answers.
#include "tools/standin/CannedAnswers.h"
#include "weather/Protocol.h"

#include <QFile>
#include <QtTest>

namespace {

// Puts the given element in place of the {{timezone}} marker. An empty element removes it, which
// leaves the answer with no time zone.
QByteArray groupingAnswer(const QByteArray& timezoneElement) {
    QFile file(QStringLiteral(SKYLOOM_FIXTURES "/weather/forecast5_grouping.xml"));
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("fixture missing");
    }
    return file.readAll().replace("{{timezone}}", timezoneElement);
}

// Reads with metric units and stops the whole run on failure, printing the reader's error message.
TWeatherData read(const QByteArray& answer) {
    TRequestRecord request;
    request.Units = QStringLiteral("metric");
    TWeatherData days;
    if (!weather::ReadThreeHourForecastAnswer(answer, request, days)) {
        qFatal("answer not read: %s", qPrintable(request.ErrorMessage));
    }
    return days;
}

} // namespace

class ThreeHourTest : public QObject {
    Q_OBJECT
private slots:
    // The fixture's entries run from 15:00 on 1 May to 06:00 on 2 May UTC. At UTC+9 that is 00:00
    // to 15:00 on 2 May, so there is a single day. An offset of 90000 gives the same days as
    // having no zone. Each row's precipitation adds up to 1.75, because the same amounts are
    // summed into different days.
    void daysFollowThePlacesCalendar_data() {
        QTest::addColumn<QByteArray>("zoneElement");
        QTest::addColumn<QList<QDate>>("dates");
        QTest::addColumn<QList<double>>("minima");
        QTest::addColumn<QList<double>>("maxima");
        QTest::addColumn<QList<double>>("precipitation");
        const QDate first(2024, 5, 1);
        const QDate second(2024, 5, 2);
        // 15:00 to 06:00 UTC are 10:00 to 01:00 at UTC-5: three entries on the first day.
        QTest::newRow("UTC-5") << QByteArray("<timezone>-18000</timezone>") << QList<QDate>{first, second}
                               << QList<double>{7, 5} << QList<double>{14.6, 5} << QList<double>{1.75, 0};
        QTest::newRow("no time zone: UTC")
            << QByteArray() << QList<QDate>{first, second} << QList<double>{9.5, 5} << QList<double>{14.6, 7}
            << QList<double>{0.5, 1.25};
        QTest::newRow("UTC+9: all on one day")
            << QByteArray("<timezone>32400</timezone>") << QList<QDate>{second} << QList<double>{5}
            << QList<double>{14.6} << QList<double>{1.75};
        QTest::newRow("offset no place has")
            << QByteArray("<timezone>90000</timezone>") << QList<QDate>{first, second}
            << QList<double>{9.5, 5} << QList<double>{14.6, 7} << QList<double>{0.5, 1.25};
    }

    void daysFollowThePlacesCalendar() {
        QFETCH(QByteArray, zoneElement);
        QFETCH(QList<QDate>, dates);
        QFETCH(QList<double>, minima);
        QFETCH(QList<double>, maxima);
        QFETCH(QList<double>, precipitation);
        const TWeatherData days = read(groupingAnswer(zoneElement));
        QCOMPARE(days.size(), dates.size());
        for (qsizetype i = 0; i < days.size(); ++i) {
            QCOMPARE(days[i].TimeStamp.date(), dates[i]);
            QCOMPARE(days[i].Temp.Value.Min, minima[i]);
            QCOMPARE(days[i].Temp.Value.Max, maxima[i]);
            QCOMPARE(days[i].Precipitation.Value, precipitation[i]);
            QCOMPARE(days[i].Precipitation.Units, QStringLiteral("mm"));
            // The place's name is copied into every day.
            QCOMPARE(days[i].City.Name, QStringLiteral("Bangor"));
        }
    }

    void theEntryNearestNoonDescribesTheDay() {
        const TWeatherData days = read(groupingAnswer("<timezone>-18000</timezone>"));
        // Weather text, icon, temperature, wind, pressure, humidity and clouds come from the one
        // entry nearest local noon, while min, max and precipitation cover the whole day.
        const TWeatherRecord& day = days.at(0); // 13:00 local beats 10:00 and 22:00
        QCOMPARE(day.Weather.Name, QStringLiteral("Überwiegend bewölkt"));
        QCOMPARE(day.Weather.Icon, QStringLiteral("04d.png"));
        QCOMPARE(day.Temp.Value.Value, 14.0);
        QCOMPARE(day.Wind.Speed.Value, 5.5);
        QCOMPARE(day.Wind.Speed.Name, QStringLiteral("Moderate breeze"));
        QCOMPARE(day.Wind.Speed.Units, QStringLiteral("m/s"));
        // The wind direction code is left empty.
        QCOMPARE(day.Wind.Direction.Code, QString());
        QCOMPARE(day.Pressure.Value, 1012.0);
        QCOMPARE(day.Humidity.Value, 60.0);
        QCOMPARE(day.Clouds.Value, 75.0);
        // An entry with hardly anything in it still makes a day, with zeros and empty texts.
        const TWeatherRecord& sparse = days.at(1);
        QCOMPARE(sparse.Weather.Name, QStringLiteral("Leichter Regen"));
        QCOMPARE(sparse.Weather.Icon, QString());
        QCOMPARE(sparse.Pressure.Value, 0.0);
        QCOMPARE(sparse.Humidity.Units, QStringLiteral("%"));
    }

    void standInAnswers_data() {
        QTest::addColumn<QString>("place");
        QTest::addColumn<int>("days");
        QTest::newRow("full 5 days") << "Koblenz" << 5;
        // Bangor's four entries fall around midnight UTC, which at UTC-5 spreads them over two
        // local days.
        QTest::newRow("4 entries around midnight UTC at UTC-5") << "Bangor" << 2;
    }

    void standInAnswers() {
        QFETCH(QString, place);
        QFETCH(int, days);
        const standin::CannedAnswers canned;
        const std::optional<QByteArray> answer = canned.threeHourForecast(place, standin::Units::Metric);
        QVERIFY(answer);
        const QDate today(2024, 5, 1);
        // fillDates gives the canned answer dates starting from today, with the current time set
        // to 10:00 UTC.
        const TWeatherData held =
            read(standin::fillDates(*answer, today, QDateTime(today, QTime(10, 0), Qt::UTC)));
        QCOMPARE(held.size(), days);
        for (qsizetype i = 0; i < held.size(); ++i) {
            // The days follow one another from today, one date each.
            QCOMPARE(held[i].TimeStamp.date(), today.addDays(i));
            QVERIFY(held[i].Temp.Value.Min <= held[i].Temp.Value.Max);
            QVERIFY(!held[i].Weather.Icon.isEmpty());
        }
    }

    void failuresAreClassifiedLikeTheOtherAnswers() {
        TRequestRecord request;
        TWeatherData days(1);
        // A JSON error answer is rejected and its message becomes the error, as with the other
        // answers. The held days are left untouched.
        QVERIFY(!weather::ReadThreeHourForecastAnswer("{\"cod\":401, \"message\": \"Invalid API key\"}",
                                                      request, days));
        QCOMPARE(request.ErrorMessage, QStringLiteral("Invalid API key"));
        QCOMPARE(days.size(), 1);
        // An empty but valid answer succeeds and empties the days.
        QVERIFY(weather::ReadThreeHourForecastAnswer("<weatherdata/>", request, days));
        QCOMPARE(days.size(), 0);
    }
};

QTEST_GUILESS_MAIN(ThreeHourTest)
#include "tst_threehour.moc"
