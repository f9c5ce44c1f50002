// The history window's "Verlauf": the button, and the chart window it opens on the rows of the
// last query.
#include "graph/TrendWindow.h"
#include "history/TrendData.h"
#include "history/TrendWindowEntry.h"
#include "tests/history/HistoryFixture.h"
#include "tests/support/AppTestMain.h"
#include "tests/support/Controls.h"
#include "widgets/DatePicker.h"
#include "widgets/ShortDate.h"
#include "widgets/SystemDialogs.h"

#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QXYSeries>

namespace {

// Sets both period pickers and the place edit, then clicks the query button. The default empty
// place gives every place of the period, which the "every place" data row expects.
void search(QWidget& form, const QDate& from, const QDate& to, const QString& place = {}) {
    child<widgets::DatePicker>(form, "von")->setDate(from);
    child<widgets::DatePicker>(form, "bis")->setDate(to);
    child<QLineEdit>(form, "OrtEdt")->setText(place);
    QTest::mouseClick(child<QPushButton>(form, "AbfrageBtn"), Qt::LeftButton);
}

// What the chart window showed when the history window opened it.
struct Opened {
    // The chart form's own window title, which carries the dates of the query the button used.
    QString title;
    // Tab captions in tab order.
    QStringList tabs;
    // Series names of the temperature chart, in the chart's own order.
    QStringList lines;
    // Point count of each temperature series, in the same order as lines.
    QList<int> points;
    // Text of the form's "NoteLbl" label, which reports values that were left out.
    QString note;
};

} // namespace

// init points the trend opener at a lambda that records each opened window in m_opened, and
// cleanup clears the opener again so no later test calls into a finished test object.
class TestHistoryTrend : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Fixes the locale and the short date format once, so the expected title "01.05.2024 bis
        // 31.05.2024" and the German texts hold on any machine.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        widgets::setProgramShortDateFormat();
    }

    // Empties the dialog record and the window list, so the size checks in each test count only
    // what that test caused.
    void init() {
        widgets::SystemDialogs::reset();
        m_opened.clear();
        // The real window, shown without a modal loop and read at once.
        history::setTrendWindowOpener(
            [this](QWidget* parent, const history::TrendData& data, const QString& title) {
                // The form lives on the stack and is destroyed when the lambda returns, so nothing
                // in it is read later.
                graph::TTrendForm form(data, title, parent);
                // Title and note are read straight away; the tab and line lists stay empty until
                // the loops below fill them.
                Opened opened{form.windowTitle(), {}, {}, {}, child<QLabel>(form, "NoteLbl")->text()};
                const auto* tabs = child<QTabWidget>(form, "Tabs");
                for (int i = 0; i < tabs->count(); ++i)
                    opened.tabs << tabs->tabText(i);
                // One name and one count per series keeps lines and points index-aligned.
                for (QAbstractSeries* s : child<QChartView>(form, "TemperatureChart")->chart()->series()) {
                    opened.lines << s->name();
                    // The count is read through QXYSeries and narrowed to int so it compares
                    // directly with the QList<int> data column.
                    opened.points << static_cast<int>(static_cast<QXYSeries*>(s)->count());
                }
                m_opened << opened;
            });
    }

    // Clears the opener, because the lambda captures this and must not outlive the test that set
    // it.
    void cleanup() { history::setTrendWindowOpener({}); }

    // The button stays disabled until a query has produced a result; one search in May is enough
    // to enable it.
    void buttonWaitsForAQuery() {
        HistoryFixture fixture;
        auto form = fixture.openWindow();
        auto* button = child<QPushButton>(*form, "VerlaufBtn");
        QCOMPARE(button->text(), QStringLiteral("Verlauf"));
        QCOMPARE(button->toolTip(), QStringLiteral("Abfrageergebnis als Diagramm."));
        QVERIFY(!button->isEnabled());
        search(*form, QDate(2024, 5, 1), QDate(2024, 5, 31));
        QVERIFY(button->isEnabled());
    }

    // Each place has one reading in May, so every expected count is 1.
    void opensTheQueryOverTime_data() {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<int>>("points");
        // The fixture's readings of May; "Köln" and "KÖLN" are two places to the chart.
        QTest::newRow("every place") << "" << QStringLiteral(u"Verlauf – 01.05.2024 bis 31.05.2024")
                                     << QStringList{"Bonn, DE", "Koblenz, DE", "KÖLN, DE",
                                                    "Köln, DE", "Mainz, DE",   "Mainz_1, DE"}
                                     << QList<int>{1, 1, 1, 1, 1, 1};
        // "kob" leaves only Koblenz, yet the title still comes from the two dates alone.
        QTest::newRow("one place") << "kob" << QStringLiteral(u"Verlauf – 01.05.2024 bis 31.05.2024")
                                   << QStringList{"Koblenz, DE"} << QList<int>{1};
    }

    // Runs one search, moves the "bis" picker afterwards, then opens the chart and checks that it
    // reflects the search as run.
    void opensTheQueryOverTime() {
        QFETCH(QString, place);
        QFETCH(QString, title);
        QFETCH(QStringList, lines);
        QFETCH(QList<int>, points);
        HistoryFixture fixture;
        auto form = fixture.openWindow();
        search(*form, QDate(2024, 5, 1), QDate(2024, 5, 31), place);
        // The pickers changed after the search do not change what the chart shows.
        child<widgets::DatePicker>(*form, "bis")->setDate(QDate(2024, 6, 30));

        // With the opener set, this click should open exactly one chart and show no dialog.
        QTest::mouseClick(child<QPushButton>(*form, "VerlaufBtn"), Qt::LeftButton);

        QCOMPARE(widgets::SystemDialogs::shown().size(), 0);
        QCOMPARE(m_opened.size(), 1);
        const Opened& opened = m_opened.first();
        // The title names 31.05.2024 rather than the June date set after the search.
        QCOMPARE(opened.title, title);
        QCOMPARE(opened.tabs, (QStringList{"Temperatur", "Niederschlag"}));
        // Their order is the collation's, tested elsewhere.
        QStringList shown = opened.lines;
        shown.sort();
        QCOMPARE(shown, lines);
        // Points are compared unsorted, which works only because every count is 1. The note counts
        // one left-out precipitation value per line: one for "kob", six for every place, in
        // singular or plural.
        QCOMPARE(opened.points, points);
        // The fixture stores no precipitation.
        QCOMPARE(opened.note, QStringLiteral("Nicht lesbar, ausgelassen: %1.")
                                  .arg(lines.size() == 1 ? QStringLiteral("1 Niederschlagswert")
                                                         : QStringLiteral("6 Niederschlagswerte")));
    }

    // Without the graph module beside the program the user is told, not left guessing.
    void withoutTheChartModuleTheUserIsTold() {
        // With no opener, the same click shows one error dialog. Only its opening words and the
        // module name it mentions are checked.
        history::setTrendWindowOpener({});
        HistoryFixture fixture;
        auto form = fixture.openWindow();
        search(*form, QDate(2024, 5, 1), QDate(2024, 5, 31));
        QTest::mouseClick(child<QPushButton>(*form, "VerlaufBtn"), Qt::LeftButton);
        QCOMPARE(widgets::SystemDialogs::shown().size(), 1);
        QCOMPARE(widgets::SystemDialogs::shown().first().kind, widgets::SystemDialogs::Kind::Error);
        QVERIFY(
            widgets::SystemDialogs::shown().first().text.startsWith(QStringLiteral("Das Programmmodul ")));
        QVERIFY(widgets::SystemDialogs::shown().first().text.contains(
            QStringLiteral("skyloom-graph.so kann nicht geladen werden")));
    }

private:
    // One entry for each chart window opened since the last init.
    QList<Opened> m_opened;
};

// Builds the test executable's main for this class through the program's own test macro.
SKYLOOM_APP_TEST_MAIN(TestHistoryTrend)
#include "tst_historytrend.moc"
