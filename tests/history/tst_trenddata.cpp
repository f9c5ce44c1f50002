// The history query over time, computed without a window: reading stored values, one line per
// place for the places with most readings, thinning lines out, and daily precipitation.
#include "history/TrendData.h"

#include <QAbstractTableModel>
#include <QRandomGenerator>
#include <QTest>
#include <QTime>

#include <algorithm>
#include <optional>

using history::TrendData;
using history::TrendReading;

namespace {

// Builds a local date-time at a whole hour of one fixed month, so the tests can name an instant by
// its day and hour alone.
QDateTime at(int day, int hour) {
    return QDateTime(QDate(2024, 5, day), QTime(hour, 0));
}

// The x coordinate a line point is expected to have: the local time in milliseconds since the
// epoch, as a double to match QPointF.
double x(int day, int hour) {
    return static_cast<double>(at(day, hour).toMSecsSinceEpoch());
}

// Builds one stored reading with its values kept as text, as the archive holds them. Precipitation
// defaults to a readable zero amount.
TrendReading reading(const QString& place, int day, int hour, const QString& temperature,
                     const QString& precipitation = QStringLiteral("0,00 mm")) {
    return {place, QDate(2024, 5, day), QTime(hour, 0), temperature, precipitation};
}

// Three places; Köln has an unreadable temperature and precipitation, Bonn comes in out of order.
QList<TrendReading> smallArchive() {
    // Koblenz's two amounts on day one add up to the 1.5 checked in precipitationPerDay. Köln's
    // second reading holds the only unreadable temperature and the only unreadable amount.
    return {
        reading(QStringLiteral("Koblenz, DE"), 1, 7, QStringLiteral("8,5 °C"), QStringLiteral("0,42 mm")),
        reading(QStringLiteral("Köln, DE"), 1, 7, QStringLiteral("9,0 °C")),
        reading(QStringLiteral("Bonn, DE"), 2, 12, QStringLiteral("14,25 °C")),
        reading(QStringLiteral("Koblenz, DE"), 1, 12, QStringLiteral("12,7 °C"), QStringLiteral("1,08 mm")),
        reading(QStringLiteral("Köln, DE"), 1, 12, QStringLiteral("k. A."), QStringLiteral("")),
        reading(QStringLiteral("Bonn, DE"), 1, 18, QStringLiteral("-1,5 °C"), QStringLiteral("2,5 mm")),
        reading(QStringLiteral("Koblenz, DE"), 3, 18, QStringLiteral("10,0 °C")),
    };
}

// Serves its rows in chunks, as a grid that fetches lazily does; only the first is there at first.
class ChunkedModel : public QAbstractTableModel {
public:
    // m_fetched starts at one chunk, or at all rows if there are fewer, so rowCount shows only the
    // first chunk until fetchMore runs. For example, 250 rows with a chunk of 64 start at 64.
    ChunkedModel(const QStringList& fields, const QList<QVariantList>& rows, int chunk)
        : m_fields(fields), m_rows(rows), m_chunk(chunk), m_fetched(std::min<int>(chunk, rows.size())) {}

    // Only the root has rows; a valid parent reports none, as a flat table does.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_fetched; }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_fields.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // Only DisplayRole yields a value; every other role gets an empty QVariant.
        return role == Qt::DisplayRole ? m_rows.at(index.row()).at(index.column()) : QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // Horizontal headers carry the field names that readModel is expected to match columns by.
        return orientation == Qt::Horizontal && role == Qt::DisplayRole ? m_fields.at(section) : QVariant();
    }
    bool canFetchMore(const QModelIndex& parent) const override {
        // More rows are available at the root as long as fewer have been fetched than are held.
        return !parent.isValid() && m_fetched < m_rows.size();
    }
    void fetchMore(const QModelIndex& parent) override {
        if (parent.isValid())
            return;
        // The next chunk is clipped to the rows that remain. With 250 rows and a chunk of 64, the
        // count goes 64, 128, 192, then 58 more reach 250.
        const int more = std::min<int>(m_chunk, static_cast<int>(m_rows.size()) - m_fetched);
        // The insert is announced before the count grows, so attached views see rows m_fetched
        // through m_fetched + more - 1 appear.
        beginInsertRows({}, m_fetched, m_fetched + more - 1);
        m_fetched += more;
        endInsertRows();
    }

private:
    // Header names, one per column.
    QStringList m_fields;
    // Every row, fetched or not, with one value per field.
    QList<QVariantList> m_rows;
    // Rows added by each fetchMore.
    int m_chunk;
    // Rows visible through rowCount so far; it never exceeds m_rows.size().
    int m_fetched;
};

} // namespace

// Runs TrendData's parsing, grouping, limiting and thinning without any window.
class TestTrendData : public QObject {
    Q_OBJECT

private slots:
    // Either a comma or a point may be the decimal mark, with the other grouping thousands. A
    // sign, a Unicode minus, blanks and a unit may surround the single number. No number, a bare
    // sign, two numbers or two decimal commas make the text unreadable.
    void storedNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<double>("value");
        QTest::newRow("German temperature") << "12,7 °C" << true << 12.7;
        QTest::newRow("negative") << "-3,5 °C" << true << -3.5;
        QTest::newRow("minus sign") << QStringLiteral(u"\u22122,0 °C") << true << -2.0;
        QTest::newRow("plus sign, blanks") << "  + 1,5  °C " << true << 1.5;
        QTest::newRow("decimal point, no blank") << "12.7°F" << true << 12.7;
        QTest::newRow("millimetres") << "0,42 mm" << true << 0.42;
        QTest::newRow("no unit") << "7" << true << 7.0;
        QTest::newRow("no leading digit") << ",5 mm" << true << 0.5;
        QTest::newRow("thousands and decimals") << "1.013,25 hPa" << true << 1013.25;
        QTest::newRow("decimals and thousands") << "1,013.25 hPa" << true << 1013.25;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("blank") << "   " << false << 0.0;
        QTest::newRow("no number") << "k. A." << false << 0.0;
        QTest::newRow("only a sign") << "- °C" << false << 0.0;
        QTest::newRow("two numbers") << "12,7 °C / 55 °F" << false << 0.0;
        QTest::newRow("two decimal commas") << "1,5.3,2" << false << 0.0;
    }

    // The expected value is checked only for rows marked readable.
    void storedNumber() {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        QFETCH(double, value);
        const std::optional<double> read = history::readStoredNumber(text);
        QCOMPARE(read.has_value(), readable);
        if (readable)
            QCOMPARE(*read, value);
    }

    // One line per place, by name, its points in time order; unreadable values are left out
    // and counted.
    void linesOfASmallArchive() {
        // Bonn comes first because lines are ordered by name, although its readings appear after
        // Köln's in the input. Its day-one 18:00 point sorts before its day-two 12:00 point.
        const TrendData data(smallArchive());

        QCOMPARE(data.temperatures().size(), 3);
        const history::TrendLine& bonn = data.temperatures().at(0);
        const history::TrendLine& koblenz = data.temperatures().at(1);
        const history::TrendLine& koeln = data.temperatures().at(2);
        QCOMPARE(bonn.place, QStringLiteral("Bonn, DE"));
        QCOMPARE(koblenz.place, QStringLiteral("Koblenz, DE"));
        QCOMPARE(koeln.place, QStringLiteral("Köln, DE"));
        QCOMPARE(bonn.points, (QList<QPointF>{{x(1, 18), -1.5}, {x(2, 12), 14.25}}));
        QCOMPARE(koblenz.points, (QList<QPointF>{{x(1, 7), 8.5}, {x(1, 12), 12.7}, {x(3, 18), 10.0}}));
        QCOMPARE(koeln.points, (QList<QPointF>{{x(1, 7), 9.0}}));
        // The unit is taken from the readings' text.
        QCOMPARE(data.temperatureUnit(), QStringLiteral("°C"));

        // Köln's second reading adds no point to its line, and its empty precipitation counts as
        // one unreadable amount.
        QCOMPARE(data.unreadableTemperatures(), 1);
        QCOMPARE(data.unreadablePrecipitation(), 1);
        QVERIFY(data.placesLeftOut().isEmpty());
        // Both counts share a single note sentence.
        QCOMPARE(data.note(),
                 QStringLiteral("Nicht lesbar, ausgelassen: 1 Temperatur, 1 Niederschlagswert."));
    }

    // Readings on the days the clocks change, including the hour that occurs twice, plus a reading
    // with no time at all.
    void localTimes_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        QTest::newRow("winter") << QDate(2024, 1, 15) << QTime(7, 45, 30);
        QTest::newRow("before summer time") << QDate(2024, 3, 31) << QTime(1, 30);
        QTest::newRow("after summer time") << QDate(2024, 3, 31) << QTime(3, 30);
        QTest::newRow("hour that repeats") << QDate(2024, 10, 27) << QTime(2, 30);
        QTest::newRow("after winter time") << QDate(2024, 10, 27) << QTime(12, 0);
        QTest::newRow("no time") << QDate(2024, 10, 28) << QTime();
    }

    // A point lies at the reading's local time, also on the days the clocks change.
    void localTimes() {
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        // A reading on the day before makes the tested reading the last point of the one line.
        const TrendData data({{QStringLiteral("Trier, DE"), date.addDays(-1), QTime(12, 0), "1 °C", "0 mm"},
                              {QStringLiteral("Trier, DE"), date, time, "2 °C", "0 mm"}});
        // A reading with no valid time is expected at local midnight of its day. The repeated hour
        // must match whatever QDateTime gives for the same local date and time.
        const qint64 expected = QDateTime(date, time.isValid() ? time : QTime(0, 0)).toMSecsSinceEpoch();
        // x is stored as a double and is cast back to compare whole milliseconds.
        QCOMPARE(static_cast<qint64>(data.temperatures().first().points.last().x()), expected);
    }

    // Amounts are summed per place and day over the days of all readings; a day without
    // readings has none.
    void precipitationPerDay() {
        // Days cover every day on which any place has a reading, in order, even days on which a
        // given place has none.
        const TrendData data(smallArchive());

        QCOMPARE(data.days(), (QList<QDate>{QDate(2024, 5, 1), QDate(2024, 5, 2), QDate(2024, 5, 3)}));
        QCOMPARE(data.precipitation().size(), 3);
        QCOMPARE(data.precipitation().at(0).place, QStringLiteral("Bonn, DE"));
        // Bonn has 2.5 on day one and its 0,00 mm reading on day two. Day three, with no Bonn
        // reading, is zero.
        QCOMPARE(data.precipitation().at(0).amounts, (QList<double>{2.5, 0.0, 0.0}));
        // Koblenz has 0.42 + 1.08 = 1.5 on day one and its default zero amount on day three.
        QCOMPARE(data.precipitation().at(1).amounts, (QList<double>{1.5, 0.0, 0.0}));
        // Köln's only day holds a zero amount and an unreadable one, so it sums to zero.
        QCOMPARE(data.precipitation().at(2).amounts, (QList<double>{0.0, 0.0, 0.0}));
    }

    void placeLimit_data() {
        QTest::addColumn<QList<int>>("readingsPerPlace");
        QTest::addColumn<QStringList>("leftOut");
        QTest::addColumn<QString>("note");
        QTest::newRow("eight places") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << QStringList() << QString();
        // Ort 1 has one reading and Ort 8 has two, the two fewest, so both are left out.
        QTest::newRow("ten places: the fewest readings go")
            << QList<int>{5, 1, 3, 4, 9, 6, 7, 8, 2, 10} << QStringList{"Ort 1", "Ort 8"}
            << "Nicht gezeigt (mehr als 8 Orte): Ort 1; Ort 8.";
        // With equal counts, the last two names in sort order, Ort 8 and Ort 9, are left out.
        QTest::newRow("equal counts: the name decides")
            << QList<int>{3, 3, 3, 3, 3, 3, 3, 3, 3, 3} << QStringList{"Ort 8", "Ort 9"}
            << "Nicht gezeigt (mehr als 8 Orte): Ort 8; Ort 9.";
    }

    // At most eight lines and bar sets; the places left out are named, their readings not
    // counted as unreadable.
    void placeLimit() {
        QFETCH(QList<int>, readingsPerPlace);
        QFETCH(QStringList, leftOut);
        QFETCH(QString, note);
        QList<TrendReading> readings;
        // Interleaved as a query by date returns them.
        for (int n = 0; n < 10; ++n) {
            for (int k = 0; k < readingsPerPlace.size(); ++k) {
                if (n < readingsPerPlace.at(k))
                    readings << reading(QStringLiteral("Ort %1").arg(k), 1 + n, 12, QStringLiteral("5 °C"));
            }
        }
        // One unreadable temperature for Ort 1 on a later day. It counts as unreadable only when
        // Ort 1 is shown.
        readings << reading(QStringLiteral("Ort 1"), 20, 12, QStringLiteral("?"));

        const TrendData data(readings);

        QCOMPARE(data.placesLeftOut(), leftOut);
        // Eight lines result in every case, including the case with exactly eight places.
        QCOMPARE(data.temperatures().size(), 8);
        QCOMPARE(data.precipitation().size(), 8);
        for (const history::TrendLine& line : data.temperatures())
            QVERIFY2(!leftOut.contains(line.place), qPrintable(line.place));
        const bool ortOneShown = !leftOut.contains(QStringLiteral("Ort 1"));
        QCOMPARE(data.unreadableTemperatures(), ortOneShown ? 1 : 0);
        // When Ort 1 is shown, the unreadable note follows the left-out note, joined by a blank.
        if (ortOneShown)
            note = (note.isEmpty() ? QString() : note + QLatin1Char(' ')) +
                   QStringLiteral("Nicht lesbar, ausgelassen: 1 Temperatur.");
        QCOMPARE(data.note(), note);
    }

    void decimation_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("limit");
        // Each case pairs a point count with a limit; the first two need no thinning.
        QTest::newRow("fewer points than the limit") << 1500 << 2000;
        QTest::newRow("exactly the limit") << 2000 << 2000;
        QTest::newRow("a year of hourly readings") << 8784 << 2000;
        QTest::newRow("odd limit") << 1000 << 31;
        QTest::newRow("smallest limit") << 50 << 2;
    }

    // Never more than the limit; every point kept is one of the line's, in order; the line's
    // extremes and every lone spike survive, each in a span of its own.
    void decimation() {
        QFETCH(int, count);
        QFETCH(int, limit);
        // The fixed seed makes the random walk the same on every run.
        QRandomGenerator random(7);
        QList<QPointF> points;
        double value = 10.0;
        for (int i = 0; i < count; ++i) {
            // Each step moves the value by an amount in [-1, 1).
            value += random.bounded(2.0) - 1.0;
            points << QPointF(1000.0 * i, value);
        }
        // Spikes further apart than a span is wide, alternately up and down: two in one span
        // are its lowest and its highest point.
        const int spikes = std::max(1, limit / 2 - 1);
        const int spikeStep = count / spikes;
        QList<QPointF> spikePoints;
        for (int s = 0; s < spikes && spikeStep > 0; ++s) {
            QPointF& p = points[s * spikeStep + spikeStep / 2];
            // Even spikes point down and odd ones up, each growing by s. Their sizes are far
            // beyond the walk's range, so the outermost spikes are the line's extremes.
            p.setY(s % 2 ? 1000.0 + s : -1000.0 - s);
            spikePoints << p;
        }

        const QList<QPointF> kept = TrendData::decimate(points, limit);

        QVERIFY(kept.size() <= limit);
        // A line at or below the limit must come back unchanged.
        if (count <= limit)
            QCOMPARE(kept, points);
        QVERIFY(std::is_sorted(kept.begin(), kept.end(),
                               [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); }));
        for (const QPointF& p : kept)
            QVERIFY(points.contains(p));
        const auto byY = [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); };
        QVERIFY(kept.contains(*std::min_element(points.begin(), points.end(), byY)));
        QVERIFY(kept.contains(*std::max_element(points.begin(), points.end(), byY)));
        // Below a limit of 4, only the two extremes must survive, not every spike.
        if (limit >= 4) {
            for (const QPointF& spike : spikePoints)
                QVERIFY2(kept.contains(spike), qPrintable(QString::number(spike.x())));
        }
    }

    // A line with more readings than the limit is drawn thinned out, the count of its readings kept.
    void linesAreThinnedOut() {
        QList<TrendReading> readings;
        // Thirty-one days of hourly readings at half past each hour, with the temperature cycling
        // from 0 to 23.
        for (int h = 0; h < 31 * 24; ++h)
            readings << TrendReading{QStringLiteral("Koblenz, DE"), QDate(2024, 5, 1 + h / 24),
                                     QTime(h % 24, 30), QStringLiteral("%1 °C").arg(h % 24),
                                     QStringLiteral("0,1 mm")};
        // The second argument limits the points drawn per line.
        const TrendData data(readings, 100);
        QCOMPARE(data.temperatures().size(), 1);
        QVERIFY(data.temperatures().first().points.size() <= 100);
        // readings holds the full reading count, not the number of points kept.
        QCOMPARE(data.temperatures().first().readings, 31 * 24);
        QCOMPARE(data.days().size(), 31);
        // Each day's 24 amounts of 0.1 are summed; QCOMPARE compares doubles fuzzily.
        QCOMPARE(data.precipitation().first().amounts.first(), 24 * 0.1);
    }

    // Every row is read, also those a lazily fetching model has not fetched yet; the columns
    // are found by their field names in any order.
    void readsEveryRowOfAModel() {
        QList<QVariantList> rows;
        // Each row follows the header order, including one extra field that no reading uses.
        for (int i = 0; i < 250; ++i)
            rows << QVariantList{
                QStringLiteral("0,1 mm"), QStringLiteral("Mainz, DE"),           QDate(2024, 5, 1 + i % 31),
                QTime(i % 24, 0),         QStringLiteral("%1,5 °C").arg(i % 30), QStringLiteral("Regen")};
        ChunkedModel model({QStringLiteral("Niederschlag"), QStringLiteral("Ort"), QStringLiteral("Datum"),
                            QStringLiteral("Uhrzeit"), QStringLiteral("Temperatur"),
                            QStringLiteral("Beschreibung")},
                           rows, 64);
        // Before reading, only the first chunk of 64 is visible.
        QCOMPARE(model.rowCount(), 64);

        // readModel must fetch the remaining chunks itself for all 250 rows to appear.
        const QList<TrendReading> readings = TrendData::readModel(model);

        QCOMPARE(readings.size(), 250);
        // Row 200 lies beyond the first chunk. Its temperature is 200 % 30 = 20, giving "20,5 °C".
        QCOMPARE(readings.at(200).place, QStringLiteral("Mainz, DE"));
        QCOMPARE(readings.at(200).date, QDate(2024, 5, 1 + 200 % 31));
        QCOMPARE(readings.at(200).time, QTime(200 % 24, 0));
        QCOMPARE(readings.at(200).temperature, QStringLiteral("20,5 °C"));
        QCOMPARE(readings.at(200).precipitation, QStringLiteral("0,1 mm"));
    }
};

// Runs the test object without a GUI application.
QTEST_GUILESS_MAIN(TestTrendData)
#include "tst_trenddata.moc"
