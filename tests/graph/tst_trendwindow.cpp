// The window of a history query over time: its charts from computed trend data, the note
// under them, the tips and printing both charts as the graph window does.
#include "graph/TrendCharts.h"
#include "graph/TrendWindow.h"
#include "history/TrendData.h"
#include "widgets/ShortDate.h"
#include "widgets/SystemDialogs.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QLabel>
#include <QLineSeries>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using history::TrendData;
using history::TrendReading;

namespace {

// Window title of every trend form here, and the start of each printed job's document name.
const QString kTitle = QStringLiteral(u"Verlauf – 01.05.2024 bis 31.05.2024");

// A month of readings at 07:00, 12:00 and 18:00 for each of the places; every tenth
// temperature of the first place unreadable.
QList<TrendReading> month(const QStringList& places) {
    QList<TrendReading> readings;
    int n = 0;
    for (int day = 1; day <= 31; ++day) {
        for (const int hour : {7, 12, 18}) {
            for (qsizetype p = 0; p < places.size(); ++p) {
                const bool unreadable = p == 0 && ++n % 10 == 0;
                readings << TrendReading{places.at(p), QDate(2024, 5, day), QTime(hour, 0),
                                         unreadable ? QStringLiteral("--")
                                                    : QStringLiteral("%1,5 °C").arg(p * 5 + hour / 2),
                                         QStringLiteral("0,%1 mm").arg(day % 7)};
            }
        }
    }
    return readings;
}

// Charts order places by name, so Koblenz, first here, becomes index 1 after Bonn.
const QStringList kPlaces{QStringLiteral("Koblenz, DE"), QStringLiteral("Köln, DE"),
                          QStringLiteral("Bonn, DE")};

QChartView* view(const QWidget& form, const char* name) {
    return form.findChild<QChartView*>(QString::fromLatin1(name));
}

// An entry that is not a line series comes back as null.
QList<QLineSeries*> lines(const QWidget& form) {
    QList<QLineSeries*> found;
    for (QAbstractSeries* s : view(form, "TemperatureChart")->chart()->series())
        found << qobject_cast<QLineSeries*>(s);
    return found;
}

// The bar series is the first series of the precipitation chart, or null when there is none.
QBarSeries* bars(const QWidget& form) {
    return qobject_cast<QBarSeries*>(view(form, "PrecipitationChart")->chart()->series().value(0));
}

} // namespace

class TrendWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // The program's short date format is what the tips' and labels' date texts use.
        widgets::setProgramShortDateFormat();
        widgets::SystemDialogs::setTestMode(true);
    }
    // Runs after each test function, so recorded dialogs and hooks do not carry over.
    void cleanup() { widgets::SystemDialogs::reset(); }

    // One line per place over a time axis, one bar set per place with a bar per day, and the
    // unreadable values named under the charts.
    void chartsOfAMonth() {
        const TrendData data(month(kPlaces));
        graph::TTrendForm form(data, kTitle);

        QCOMPARE(form.windowTitle(), kTitle);
        const auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("Tabs"));
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Temperatur"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Niederschlag"));

        const QList<QLineSeries*> series = lines(form);
        QCOMPARE(series.size(), 3);
        QStringList names;
        for (const QLineSeries* s : series)
            names << s->name();
        // Sorted by name: "Bonn" before "Koblenz" before "Köln".
        QCOMPARE(names, (QStringList{"Bonn, DE", "Koblenz, DE", "Köln, DE"}));
        // Koblenz lost every tenth of its 93 readings.
        QCOMPARE(series.at(0)->count(), 93);
        // 93 − 9 = 84 points for Koblenz; unreadable readings are left out, not drawn as zero.
        QCOMPARE(series.at(1)->count(), 93 - data.unreadableTemperatures());
        QCOMPARE(series.at(1)->points(), data.temperatures().at(1).points);
        const auto* time = qobject_cast<QDateTimeAxis*>(
            view(form, "TemperatureChart")->chart()->axes(Qt::Horizontal).value(0));
        QVERIFY(time);
        // The time axis spans at least from the first reading to the last.
        QVERIFY(time->min() <= QDateTime(QDate(2024, 5, 1), QTime(7, 0)));
        QVERIFY(time->max() >= QDateTime(QDate(2024, 5, 31), QTime(18, 0)));

        QBarSeries* rain = bars(form);
        QVERIFY(rain);
        QCOMPARE(rain->count(), 3);
        QCOMPARE(rain->barSets().at(1)->label(), QStringLiteral("Koblenz, DE"));
        // One bar per day of May, the three readings of a day summed.
        QCOMPARE(rain->barSets().at(1)->count(), 31);
        // Three readings of 0,2 mm on the 2nd of May.
        QCOMPARE(rain->barSets().at(1)->at(1), 0.6);

        const auto* note = form.findChild<QLabel*>(QStringLiteral("NoteLbl"));
        // The 9 unreadable readings of the month are named in the note under the charts.
        QCOMPARE(note->text(), QStringLiteral("Nicht lesbar, ausgelassen: 9 Temperaturen."));
        QVERIFY(!note->isHidden());
    }

    // No readings give no lines and a note instead; ten places give eight lines and name the two
    // left out.
    void note_data() {
        QTest::addColumn<QStringList>("places");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("note");
        QTest::newRow("no readings") << QStringList() << 0 << "Die Abfrage enthält keine Messwerte.";
        QTest::newRow("ten places")
            << QStringList{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"} << 8
            << "Nicht gezeigt (mehr als 8 Orte): I; J. Nicht lesbar, ausgelassen: 9 Temperaturen.";
    }

    void note() {
        QFETCH(QStringList, places);
        QFETCH(int, lines);
        QFETCH(QString, note);
        QList<TrendReading> readings = month(places);
        // The first places have most readings.
        for (qsizetype p = 0; p < places.size() && p < 8; ++p)
            readings << TrendReading{places.at(p), QDate(2024, 6, 1), QTime(7, 0), "1 °C", "0 mm"};
        graph::TTrendForm form(TrendData(readings), kTitle);
        // The scope operator reaches the helper, since the fetched int named lines hides it.
        QCOMPARE(::lines(form).size(), lines);
        QCOMPARE(form.findChild<QLabel*>(QStringLiteral("NoteLbl"))->text(), note);
    }

    // A line of many readings is drawn with at most 2,000 points.
    void longLinesAreThinnedOut() {
        QList<TrendReading> readings;
        const QDateTime start(QDate(2024, 1, 1), QTime(0, 0));
        // 20,000 readings ten minutes apart, about 139 days of one place.
        for (int i = 0; i < 20000; ++i) {
            const QDateTime at = start.addSecs(600LL * i);
            readings << TrendReading{"Mainz, DE", at.date(), at.time(), QStringLiteral("%1 °C").arg(i % 37),
                                     "0 mm"};
        }
        graph::TTrendForm form(TrendData(readings), kTitle);
        QCOMPARE(lines(form).size(), 1);
        // Thinned, but to more than half of the 2,000-point limit.
        QVERIFY(lines(form).first()->count() <= TrendData::MaxPointsPerLine);
        QVERIFY(lines(form).first()->count() > TrendData::MaxPointsPerLine / 2);
    }

    void tips() {
        // Milliseconds since the epoch, the x value of a point on the time axis.
        const double at = static_cast<double>(QDateTime(QDate(2024, 5, 14), QTime(7, 0)).toMSecsSinceEpoch());
        QCOMPARE(graph::TrendCharts::temperatureTip("Koblenz, DE", at, 12.5, QStringLiteral("°C")),
                 QStringLiteral("14.05.2024 07:00:00\nKoblenz, DE: 12,5 °C"));
        QCOMPARE(graph::TrendCharts::precipitationTip("Koblenz, DE", "14.05.2024", 0.42),
                 QStringLiteral("14.05.2024\nKoblenz, DE: 0,42 mm"));
    }

    // Both charts, each as a landscape job of its own, the printer's orientation kept.
    void printsBothChartsInLandscape() {
        // Skips only this test when poppler is missing; the others need no printed files.
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            QSKIP("poppler-utils are needed to read the printed files");
        QTemporaryDir dir;
        graph::TTrendForm form(TrendData(month(kPlaces)), kTitle);
        form.printer().setOutputFormat(QPrinter::PdfFormat);
        form.printer().setOutputFileName(dir.filePath(QStringLiteral("unused.pdf")));
        form.printer().setPageOrientation(QPageLayout::Portrait);
        QStringList jobs;
        QStringList names;
        // Captures locals by reference, safe here because the slot only runs during PrintBtnClick
        // below; the name is recorded before the file is renamed.
        connect(&form, &graph::TTrendForm::printJobStarting, this, [&](QPrinter& printer, int job) {
            jobs << dir.filePath(QStringLiteral("job%1.pdf").arg(job));
            names << printer.docName();
            printer.setOutputFileName(jobs.last());
        });

        form.PrintBtnClick();

        // Each job's document name is the window title and the name of the chart's tab.
        QCOMPARE(names, (QStringList{kTitle + ", Temperatur", kTitle + ", Niederschlag"}));
        QCOMPARE(form.printer().pageLayout().orientation(), QPageLayout::Portrait);
        for (const QString& job : jobs) {
            QProcess info;
            info.start(QStringLiteral("pdfinfo"), {job});
            QVERIFY(info.waitForFinished());
            const QString text = QString::fromUtf8(info.readAllStandardOutput());
            const auto size =
                QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(text);
            QVERIFY2(size.hasMatch(), qPrintable(text));
            // A landscape page is wider than it is high.
            QVERIFY2(size.captured(1).toDouble() > size.captured(2).toDouble(), "landscape page");
        }
    }

    void noPrinterInstalled() {
        graph::TTrendForm form(TrendData(month(kPlaces)), kTitle);
        widgets::SystemDialogs::hooks().printerInstalled = [] { return false; };
        // Fails the test from inside the slot should a job start at all.
        connect(&form, &graph::TTrendForm::printJobStarting, this,
                [](QPrinter&, int) { QFAIL("nothing may be printed"); });
        form.PrintBtnClick();
        // Exactly one information dialog, with the no-printer text.
        QCOMPARE(widgets::SystemDialogs::shown().size(), 1);
        QCOMPARE(widgets::SystemDialogs::shown()[0].kind, widgets::SystemDialogs::Kind::Information);
        QCOMPARE(widgets::SystemDialogs::shown()[0].text, QStringLiteral("Es ist kein Drucker installiert."));
    }
};

QTEST_MAIN(TrendWindowTest)
#include "tst_trendwindow.moc"
