// The history window: default period, the search, the grids and their shared current row, the
// title click with the marked column, the incremental search and deleting a reading.
#include "archive/ArchiveQuery.h"
#include "tests/history/HistoryFixture.h"
#include "tests/support/AppTestMain.h"
#include "tests/support/Controls.h"
#include "widgets/DataNavigator.h"
#include "widgets/DatePicker.h"
#include "widgets/GridDelegates.h"
#include "widgets/IncrementalSearch.h"
#include "widgets/ShortDate.h"
#include "widgets/SystemDialogs.h"
#include "widgets/TitleButtonHeader.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

namespace {

// openWindow() with no date opens on exactly this period, as everyOpeningStartsAfresh expects, and
// the fixture's small set of readings lies within it.
const QDate kMay1(2024, 5, 1);
const QDate kMay31(2024, 5, 31);

// The large grid on the form itself; it shares model and selection model with the panel grid.
QTableView* mainGrid(QWidget& form) {
    return child<QTableView>(form, "wwDBGrid2");
}

// The grid inside "DatenPanel"; it is only visible after "AlleDatenBtn" is clicked.
QTableView* panelGrid(QWidget& form) {
    return child<QTableView>(form, "wwDBGrid1");
}

// Same steps as a user: set both dates and the place fragment, then press "Abfrage".
void search(QWidget& form, const QDate& from, const QDate& to, const QString& fragment) {
    child<widgets::DatePicker>(form, "von")->setDate(from);
    child<widgets::DatePicker>(form, "bis")->setDate(to);
    child<QLineEdit>(form, "OrtEdt")->setText(fragment);
    QTest::mouseClick(child<QPushButton>(form, "AbfrageBtn"), Qt::LeftButton);
}

// Returns null if the header is not a TitleButtonHeader; the callers use the result without
// checking it.
widgets::TitleButtonHeader* titles(QTableView* grid) {
    return qobject_cast<widgets::TitleButtonHeader*>(grid->horizontalHeader());
}

// Both grids share one model, so a field gives the same column index in either grid.
int columnOf(QTableView* grid, const QString& field) {
    return static_cast<const widgets::ColumnListModel*>(grid->model())->columnOfField(field);
}

// Scrolls the column into view first, because sectionViewportPosition is relative to the viewport
// and a column scrolled off would give a point outside the header. The click then lands in the
// centre of its title.
void clickTitle(QTableView* grid, const QString& field) {
    QHeaderView* header = grid->horizontalHeader();
    const int column = columnOf(grid, field);
    grid->scrollTo(grid->model()->index(0, column));
    const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
}

// A title counts as marked only for a black face with white text; any other pair reads as
// unmarked.
bool isMarked(QTableView* grid, const QString& field) {
    const widgets::TitleButtonHeader::TitleAttributes look =
        titles(grid)->titleAttributes(columnOf(grid, field));
    return look.brush == QColor(Qt::black) && look.textColour == QColor(Qt::white);
}

// Walks the model's columns in order, so the list comes back in column order and is empty when
// nothing is marked.
QStringList markedFields(QTableView* grid) {
    QStringList marked;
    for (const widgets::GridColumn& column :
         static_cast<const widgets::ColumnListModel*>(grid->model())->columns()) {
        if (isMarked(grid, column.field))
            marked << column.field;
    }
    return marked;
}

// Types text as key presses, also letters that QTest::keyClicks does not know.
void typeText(QWidget* widget, const QString& text) {
    // Every character goes as a press and a release with Key_unknown and the character as event
    // text, so letters such as "ö" reach the widget as typed text.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

// Gives -1 when there is no current index, as after an empty result.
int currentRow(QTableView* grid) {
    return grid->selectionModel()->currentIndex().row();
}

// More than the first rows a search reads, "Messpunkt 0001" onwards in date order.
constexpr int kMany = 600;

} // namespace

// init gives each test a new fixture and cleanup destroys it, so a renamed table, a dropped index
// or deleted readings do not carry over; one test replaces the fixture with one built differently.
class TestHistoryWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void layoutOfTheWindow();
    void defaultPeriodIsTheCurrentMonth_data();
    void defaultPeriodIsTheCurrentMonth();
    void searchFiltersByPeriodAndPlace_data();
    void searchFiltersByPeriodAndPlace();
    void searchAgainReplacesTheResult();
    void failingSearchLeavesTheGridsEmpty();
    void datesAndTimesShowInTheProgramFormats();
    void panelShowsTheSameResultOnTheSameRow();
    void everyOpeningStartsAfresh();
    void titleClickMarksTheColumnInBothGrids();
    void titleClickWithoutIndexChangesNothing();
    void cellsAlternateAndTheCurrentRowIsNavy();
    void mainGridShowsEveryColumnAtOnce();
    void incrementalSearchMovesTheCurrentRow_data();
    void incrementalSearchMovesTheCurrentRow();
    void navigatorMovesBothGrids();
    void firstScreenComesBeforeTheOtherRows();
    void everyRowIsReachableBeforeItArrives_data();
    void everyRowIsReachableBeforeItArrives();
    void searchAgainWhileRowsArrive();
    void emptyResultIsCompleteAtOnce();
    void deleteBeyondTheFirstRowsKeepsThePosition();
    void deleteAsksFirst_data();
    void deleteAsksFirst();

private:
    // Held by pointer so a test can swap in a fixture created with extra setup statements.
    std::unique_ptr<HistoryFixture> m_fixture;
};

// Sets the German locale and the program's short date format once; the date cells and pickers are
// expected as "01.05.2024".
void TestHistoryWindow::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    widgets::setProgramShortDateFormat();
}

// Clears the dialog record before each fixture, so dialog counts start at zero.
void TestHistoryWindow::init() {
    widgets::SystemDialogs::reset();
    m_fixture = std::make_unique<HistoryFixture>();
}

// Destroys the fixture after every test, even when a check fails.
void TestHistoryWindow::cleanup() {
    m_fixture.reset();
}

// Checks the fixed layout: object name, title, size 804×554, captions, tooltips, the two bold
// Tahoma 8 buttons, the navigator's buttons and the column titles.
void TestHistoryWindow::layoutOfTheWindow() {
    const auto form = m_fixture->openWindow();
    QCOMPARE(form->objectName(), QStringLiteral("WetterHistForm"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Wetter Historie"));
    QCOMPARE(form->size(), QSize(804, 554));
    QCOMPARE(child<QPushButton>(*form, "AbfrageBtn")->text(), QStringLiteral("Abfrage"));
    QCOMPARE(child<QPushButton>(*form, "PrintBtn")->text(), QStringLiteral("Report"));
    QCOMPARE(child<QPushButton>(*form, "AbfrageStartBtn")->text(), QStringLiteral("Designer"));
    for (const char* bold : {"PrintBtn", "AbfrageStartBtn"}) {
        const QFont font = child<QPushButton>(*form, bold)->font();
        QCOMPARE(font.family(), QStringLiteral("Tahoma"));
        QCOMPARE(font.pointSize(), 8);
        QVERIFY(font.bold());
    }
    QCOMPARE(child<QPushButton>(*form, "AlleDatenBtn")->toolTip(),
             QStringLiteral("Die gesamte Historie Datenbank wird angezeigt."));
    QCOMPARE(child<QLineEdit>(*form, "OrtEdt")->toolTip(), QStringLiteral("Ort für die Abfrage eingeben"));
    QCOMPARE(child<widgets::IncrementalSearch>(*form, "ISearch1")->toolTip(),
             QStringLiteral("gesuchten Text eingeben"));
    QVERIFY(child<widgets::DatePicker>(*form, "von")->calendarPopup());
    QCOMPARE(child<widgets::DatePicker>(*form, "bis")->twoDigitYearEpoch(), 1950);

    // Exactly these five buttons are visible; any other navigator button must stay hidden.
    const auto* nav = child<widgets::DataNavigator>(*form, "cxDBNavigator1");
    QCOMPARE(nav->visibleButtons(),
             widgets::DataNavigator::Buttons(widgets::DataNavigator::First | widgets::DataNavigator::Prior |
                                             widgets::DataNavigator::Next | widgets::DataNavigator::Last |
                                             widgets::DataNavigator::Delete));

    // Titles are read from the model's header data, with the "~" characters kept as the model
    // gives them.
    QStringList shownTitles;
    const QAbstractItemModel* model = mainGrid(*form)->model();
    for (int c = 0; c < model->columnCount(); ++c)
        shownTitles << model->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(shownTitles,
             (QStringList{"Datum", "Uhrzeit", "Ort", "Tem~peratur", "Beschreibung", "Bewöl~kung", "Druck",
                          "Luft~Feuchtigkeit", "Nieder~schlag", "Wind", "Wind~richtung"}));
    // Sharing model and selection model is what keeps the two grids on the same rows and the same
    // current row in the later tests.
    QCOMPARE(panelGrid(*form)->model(), model);
    QCOMPARE(panelGrid(*form)->selectionModel(), mainGrid(*form)->selectionModel());
    // The grid is read-only; edits happen only through the navigator's delete.
    QCOMPARE(mainGrid(*form)->editTriggers(), QAbstractItemView::NoEditTriggers);
}

// Any day of a month gives its first and last day. 2000 is a leap year because it divides by 400,
// while 2100 divides by 100 but not by 400, so its February ends on the 28th.
void TestHistoryWindow::defaultPeriodIsTheCurrentMonth_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::newRow("31 days") << QDate(2024, 7, 31) << QDate(2024, 7, 1) << QDate(2024, 7, 31);
    QTest::newRow("30 days") << QDate(2024, 4, 1) << QDate(2024, 4, 1) << QDate(2024, 4, 30);
    QTest::newRow("February, leap year") << QDate(2024, 2, 10) << QDate(2024, 2, 1) << QDate(2024, 2, 29);
    QTest::newRow("February, common year") << QDate(2023, 2, 28) << QDate(2023, 2, 1) << QDate(2023, 2, 28);
    QTest::newRow("February, 2000") << QDate(2000, 2, 3) << QDate(2000, 2, 1) << QDate(2000, 2, 29);
    QTest::newRow("February, 2100") << QDate(2100, 2, 3) << QDate(2100, 2, 1) << QDate(2100, 2, 28);
}

// Opening only fills the pickers: the query stays closed and the grid has no rows until a search.
void TestHistoryWindow::defaultPeriodIsTheCurrentMonth() {
    QFETCH(QDate, today);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    const auto form = m_fixture->openWindow(today);
    QCOMPARE(child<widgets::DatePicker>(*form, "von")->date(), from);
    QCOMPARE(child<widgets::DatePicker>(*form, "bis")->date(), to);
    QVERIFY(!form->WetterQ().IsOpen());
    QCOMPARE(mainGrid(*form)->model()->rowCount(), 0);
}

// The fragment becomes %FRAGMENT% with only a to z upper-cased, and an empty one gives "%%".
// "köln" becomes "%KöLN%", which finds "Köln, DE" but not "KÖLN, DE". "%" and "_" stay wildcards,
// so "%MAINZ_%" also matches "Mainz, DE" through its comma. Results come in date order, and both
// bounds are inclusive.
void TestHistoryWindow::searchFiltersByPeriodAndPlace_data() {
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("places");
    QTest::newRow("empty fragment: every place of the period, by date")
        << kMay1 << kMay31 << ""
        << "%%" << QStringList{"Koblenz, DE", "Köln, DE", "KÖLN, DE", "Bonn, DE", "Mainz, DE", "Mainz_1, DE"};
    QTest::newRow("lower case matches a to z") << kMay1 << kMay31 << "kob"
                                               << "%KOB%" << QStringList{"Koblenz, DE"};
    QTest::newRow("a lower-case umlaut stays as typed") << kMay1 << kMay31 << "köln"
                                                        << "%KöLN%" << QStringList{"Köln, DE"};
    QTest::newRow("% is a wildcard") << kMay1 << kMay31 << "k%z"
                                     << "%K%Z%" << QStringList{"Koblenz, DE"};
    QTest::newRow("_ is a wildcard") << kMay1 << kMay31 << "mainz_"
                                     << "%MAINZ_%" << QStringList{"Mainz, DE", "Mainz_1, DE"};
    QTest::newRow("no place matches") << kMay1 << kMay31 << "Berlin"
                                      << "%BERLIN%" << QStringList{};
    QTest::newRow("bis before von") << kMay31 << kMay1 << ""
                                    << "%%" << QStringList{};
    QTest::newRow("one day, both bounds inclusive") << kMay1 << kMay1 << ""
                                                    << "%%" << QStringList{"Koblenz, DE", "Köln, DE"};
    QTest::newRow("last day of the period counts") << QDate(2024, 5, 31) << QDate(2024, 6, 1) << "ko"
                                                   << "%KO%" << QStringList{"Koblenz, DE"};
}

// Checks the query's third parameter (index 2) for the built pattern, the places shown in date
// order, and a current row of 0, or -1 for an empty result, without any dialog.
void TestHistoryWindow::searchFiltersByPeriodAndPlace() {
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, fragment);
    QFETCH(QString, pattern);
    QFETCH(QStringList, places);
    const auto form = m_fixture->openWindow();
    search(*form, from, to, fragment);
    QVERIFY(form->WetterQ().IsOpen());
    QCOMPARE(form->WetterQ().Param(2), QVariant(pattern));
    QCOMPARE(shownColumn(*mainGrid(*form), QStringLiteral("Ort")), places);
    QCOMPARE(currentRow(mainGrid(*form)), places.isEmpty() ? -1 : 0);
    QVERIFY(widgets::SystemDialogs::shown().isEmpty());
}

// Each search replaces the rows. The April to June period finds three Koblenz readings where May
// alone found one.
void TestHistoryWindow::searchAgainReplacesTheResult() {
    const auto form = m_fixture->openWindow();
    search(*form, kMay1, kMay31, QStringLiteral("kob"));
    QCOMPARE(shownColumn(*mainGrid(*form), QStringLiteral("Ort")), QStringList{"Koblenz, DE"});
    search(*form, QDate(2024, 4, 1), QDate(2024, 6, 30), QStringLiteral("kob"));
    QCOMPARE(shownColumn(*mainGrid(*form), QStringLiteral("Ort")),
             (QStringList{"Koblenz, DE", "Koblenz, DE", "Koblenz, DE"}));
    search(*form, kMay1, kMay31, QStringLiteral("bonn"));
    QCOMPARE(shownColumn(*mainGrid(*form), QStringLiteral("Ort")), QStringList{"Bonn, DE"});
}

// Renaming the table makes the next query fail. The raw connection lives in its own block so it
// goes out of scope first. The failure closes the query, empties the grid and shows no dialog.
void TestHistoryWindow::failingSearchLeavesTheGridsEmpty() {
    const auto form = m_fixture->openWindow();
    search(*form, kMay1, kMay31, QString());
    QVERIFY(mainGrid(*form)->model()->rowCount() > 0);
    {
        RawArchive raw(archive::archiveFilePath(m_fixture->database().AppPath()));
        QVERIFY(raw.exec(QStringLiteral("ALTER TABLE WetterHist RENAME TO Weg")));
    }
    search(*form, kMay1, kMay31, QString());
    QVERIFY(!form->WetterQ().IsOpen());
    QCOMPARE(mainGrid(*form)->model()->rowCount(), 0);
    QVERIFY(widgets::SystemDialogs::shown().isEmpty());
}

// The date shows as dd.MM.yyyy and the time as 12:00:00, matching the picker's format.
void TestHistoryWindow::datesAndTimesShowInTheProgramFormats() {
    const auto form = m_fixture->openWindow();
    search(*form, kMay1, kMay1, QStringLiteral("köln"));
    QCOMPARE(shownColumn(*mainGrid(*form), QStringLiteral("Datum")), QStringList{"01.05.2024"});
    QCOMPARE(shownColumn(*mainGrid(*form), QStringLiteral("Uhrzeit")), QStringList{"12:00:00"});
    QCOMPARE(child<widgets::DatePicker>(*form, "von")->displayFormat(), QStringLiteral("dd.MM.yyyy"));
}

// The panel stays hidden until "AlleDatenBtn" is clicked and shows the main grid's rows. Row 3 set
// in the main grid becomes current in the panel and in the query (Bonn), and closing the panel
// keeps that row.
void TestHistoryWindow::panelShowsTheSameResultOnTheSameRow() {
    const auto form = m_fixture->openWindow();
    form->show();
    QWidget* panel = child<QWidget>(*form, "DatenPanel");
    QVERIFY(!panel->isVisible());

    QTest::mouseClick(child<QPushButton>(*form, "AlleDatenBtn"), Qt::LeftButton);
    QVERIFY(panel->isVisible());
    QCOMPARE(panelGrid(*form)->model()->rowCount(), 0);

    search(*form, kMay1, kMay31, QString());
    QCOMPARE(shownColumn(*panelGrid(*form), QStringLiteral("Ort")),
             shownColumn(*mainGrid(*form), QStringLiteral("Ort")));
    mainGrid(*form)->setCurrentIndex(mainGrid(*form)->model()->index(3, 0));
    QCOMPARE(currentRow(panelGrid(*form)), 3);
    QCOMPARE(form->WetterQ().CurrentRow(), 3);
    QCOMPARE(form->WetterQ().AsString(QStringLiteral("Ort")), QStringLiteral("Bonn, DE"));

    QTest::mouseClick(child<QPushButton>(*form, "DatenPanelExitBtn"), Qt::LeftButton);
    QVERIFY(!panel->isVisible());
    QCOMPARE(form->WetterQ().CurrentRow(), 3);
}

// The first window is destroyed at the end of its block; the second still opens with the default
// period, a closed query and a hidden panel.
void TestHistoryWindow::everyOpeningStartsAfresh() {
    {
        const auto first = m_fixture->openWindow();
        first->show();
        search(*first, QDate(2024, 4, 1), kMay31, QStringLiteral("kob"));
        QTest::mouseClick(child<QPushButton>(*first, "AlleDatenBtn"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(*first, "ExitBtn"), Qt::LeftButton);
        QVERIFY(!first->isVisible());
    }
    const auto second = m_fixture->openWindow();
    second->show();
    QCOMPARE(child<widgets::DatePicker>(*second, "von")->date(), kMay1);
    QCOMPARE(child<widgets::DatePicker>(*second, "bis")->date(), kMay31);
    QVERIFY(!second->WetterQ().IsOpen());
    QCOMPARE(mainGrid(*second)->model()->rowCount(), 0);
    QVERIFY(!child<QWidget>(*second, "DatenPanel")->isVisible());
}

// A fresh window has no mark. A panel title click sets the table's index to "Ort", marks that
// column in both grids, keeps the rows, and empties and focuses the incremental search. The final
// check shows the mark follows the table into a new window.
void TestHistoryWindow::titleClickMarksTheColumnInBothGrids() {
    QCOMPARE(markedFields(mainGrid(*m_fixture->openWindow())), QStringList{});
    {
        const auto form = m_fixture->openWindow();
        form->show();
        QTest::mouseClick(child<QPushButton>(*form, "AlleDatenBtn"), Qt::LeftButton);
        search(*form, kMay1, kMay31, QString());
        const QStringList rowsBefore = shownColumn(*mainGrid(*form), QStringLiteral("Ort"));
        auto* box = child<widgets::IncrementalSearch>(*form, "ISearch1");
        box->setText(QStringLiteral("ko"));

        clickTitle(panelGrid(*form), QStringLiteral("Ort"));

        QCOMPARE(m_fixture->database().WetterHistTable().IndexFieldNames(), QStringLiteral("Ort"));
        QCOMPARE(markedFields(panelGrid(*form)), QStringList{"Ort"});
        QCOMPARE(markedFields(mainGrid(*form)), QStringList{"Ort"});
        QCOMPARE(shownColumn(*mainGrid(*form), QStringLiteral("Ort")), rowsBefore);
        QVERIFY(box->text().isEmpty());
        QCOMPARE(form->focusWidget(), box);

        // The mark is drawn: the title's face is black where no text is.
        QHeaderView* header = mainGrid(*form)->horizontalHeader();
        const int column = columnOf(mainGrid(*form), QStringLiteral("Ort"));
        // Samples 4 px in from the column's left edge and 5 px above the header's bottom, where no
        // caption text is drawn.
        const QImage drawn = header->grab().toImage();
        QCOMPARE(drawn.pixelColor(header->sectionViewportPosition(column) + 4, header->height() - 5),
                 QColor(Qt::black));

        // A click in the main grid moves the mark in the panel too, and only one field stays
        // marked.
        clickTitle(mainGrid(*form), QStringLiteral("Datum"));
        QCOMPARE(markedFields(panelGrid(*form)), QStringList{"Datum"});
    }
    // The order belongs to the main window's table and outlives the window.
    QCOMPARE(markedFields(mainGrid(*m_fixture->openWindow())), QStringList{"Datum"});
}

// The fixture is rebuilt with the Windrichtung index dropped. A Temperatur order is set first so
// that the failing click can be shown to keep it.
void TestHistoryWindow::titleClickWithoutIndexChangesNothing() {
    m_fixture = std::make_unique<HistoryFixture>(QStringList{"DROP INDEX WetterHist_Windrichtung"});
    const auto form = m_fixture->openWindow();
    form->show();
    QTest::mouseClick(child<QPushButton>(*form, "AlleDatenBtn"), Qt::LeftButton);
    search(*form, kMay1, kMay31, QString());
    clickTitle(mainGrid(*form), QStringLiteral("Temperatur"));
    auto* box = child<widgets::IncrementalSearch>(*form, "ISearch1");
    box->setText(QStringLiteral("ko"));
    // Clears earlier dialogs so the count below covers only the failing click.
    widgets::SystemDialogs::reset();

    // The failure shows one error dialog and keeps the previous index, the mark, the typed text
    // and the focus.
    clickTitle(panelGrid(*form), QStringLiteral("Windrichtung"));

    QCOMPARE(widgets::SystemDialogs::shown().size(), 1);
    QCOMPARE(widgets::SystemDialogs::shown().first().kind, widgets::SystemDialogs::Kind::Error);
    QCOMPARE(widgets::SystemDialogs::shown().first().text,
             QStringLiteral("WetterHistTable: Kein Index für die Felder 'Windrichtung' vorhanden"));
    QCOMPARE(m_fixture->database().WetterHistTable().IndexFieldNames(), QStringLiteral("Temperatur"));
    QCOMPARE(markedFields(mainGrid(*form)), QStringList{"Temperatur"});
    QCOMPARE(box->text(), QStringLiteral("ko"));
    QVERIFY(form->focusWidget() != box);
}

// Asks the delegate directly: row 0 and row 1 get different colours. The selected state turns row
// 1 navy with bold white text, overriding its plain colour.
void TestHistoryWindow::cellsAlternateAndTheCurrentRowIsNavy() {
    const auto form = m_fixture->openWindow();
    search(*form, kMay1, kMay31, QString());
    QTableView* grid = mainGrid(*form);
    auto* cells = qobject_cast<widgets::GridCellDelegate*>(grid->itemDelegate());
    QVERIFY(cells);
    QStyleOptionViewItem option;
    option.font = grid->font();
    option.state = QStyle::State_Enabled;
    const auto row0 = cells->cellAttributes(option, grid->model()->index(0, 0));
    const auto row1 = cells->cellAttributes(option, grid->model()->index(1, 0));
    QVERIFY(row0.brush != row1.brush);
    QCOMPARE(row0.brush, QColor(215, 228, 242));
    QCOMPARE(row1.brush, QColor(255, 255, 225));
    QVERIFY(!row0.font.bold());

    option.state |= QStyle::State_Selected;
    const auto current = cells->cellAttributes(option, grid->model()->index(1, 0));
    QCOMPARE(current.brush, QColor(0, 0, 128));
    QCOMPARE(current.textColour, QColor(Qt::white));
    QVERIFY(current.font.bold());
}

// Also with more rows than it shows, so that its vertical scroll bar takes room too.
void TestHistoryWindow::mainGridShowsEveryColumnAtOnce() {
    // Forty extra readings on 2 May, with a long place and description, give more rows than fit
    // and wide cells.
    for (int i = 0; i < 40; ++i) {
        QVERIFY(m_fixture->database().WetterHistTable().Append(
            {{QStringLiteral("Ort"), QStringLiteral("Frankfurt am Main Westend, DE")},
             {QStringLiteral("Datum"), QDate(2024, 5, 2)},
             {QStringLiteral("Beschreibung"), QStringLiteral("Überwiegend bewölkt mit leichtem Regen")}}));
    }
    const auto form = m_fixture->openWindow();
    form->show();
    // Waits until the window is exposed so the grids have real sizes before the scroll bars are
    // read.
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    search(*form, kMay1, kMay31, QString());
    child<QPushButton>(*form, "AlleDatenBtn")->click();
    // Lets the layout settle after the panel appears.
    QCoreApplication::processEvents();

    QTableView* grid = mainGrid(*form);
    QVERIFY(grid->verticalScrollBar()->isVisible());
    // A maximum of 0 means no horizontal scrolling: every column fits beside the vertical bar.
    QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
    // The panel's smaller grid keeps the columns' widths and scrolls.
    QVERIFY(panelGrid(*form)->horizontalScrollBar()->maximum() > 0);
}

// The search follows Ort until a title is marked, ignores case and picks the first match in result
// order, so "kö" lands on Köln at 1 before KÖLN at 2. "_" matches only itself, skipping "Mainz,
// DE" for row 5. Unmatched text stays where "bo" led, row 3. A backspace shortens "mainz_" to
// "mainz", row 4. Marked date and time columns match their shown text.
void TestHistoryWindow::incrementalSearchMovesTheCurrentRow_data() {
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("backspaces");
    QTest::addColumn<int>("row");
    // Rows: Koblenz, Köln, KÖLN, Bonn, Mainz, Mainz_1.
    QTest::newRow("Ort before any mark") << ""
                                         << "bo" << 0 << 3;
    QTest::newRow("case is ignored") << ""
                                     << "MAINZ_" << 0 << 5;
    QTest::newRow("first row in the result's order") << ""
                                                     << "kö" << 0 << 1;
    QTest::newRow("unknown text stays put") << ""
                                            << "box" << 0 << 3;
    QTest::newRow("backspace widens again") << ""
                                            << "mainz_" << 1 << 4;
    QTest::newRow("marked column as shown") << "Datum"
                                            << "15." << 0 << 3;
    QTest::newRow("marked time column") << "Uhrzeit"
                                        << "12" << 0 << 1;
}

// Shows the panel, searches May, optionally marks a column, then types. The query and both grids
// must agree on the resulting row.
void TestHistoryWindow::incrementalSearchMovesTheCurrentRow() {
    QFETCH(QString, marked);
    QFETCH(QString, typed);
    QFETCH(int, backspaces);
    QFETCH(int, row);
    const auto form = m_fixture->openWindow();
    form->show();
    QTest::mouseClick(child<QPushButton>(*form, "AlleDatenBtn"), Qt::LeftButton);
    search(*form, kMay1, kMay31, QString());
    if (!marked.isEmpty())
        clickTitle(panelGrid(*form), marked);
    auto* box = child<widgets::IncrementalSearch>(*form, "ISearch1");
    typeText(box, typed);
    for (int i = 0; i < backspaces; ++i)
        QTest::keyClick(box, Qt::Key_Backspace);

    QCOMPARE(form->WetterQ().CurrentRow(), row);
    QCOMPARE(currentRow(mainGrid(*form)), row);
    QCOMPARE(currentRow(panelGrid(*form)), row);
}

// Before any search, Next is disabled. Last gives row 5 of six, Prior gives 4 (read from the
// panel), and First then Next gives 1, the same in the query and the main grid.
void TestHistoryWindow::navigatorMovesBothGrids() {
    const auto form = m_fixture->openWindow();
    form->show();
    QTest::mouseClick(child<QPushButton>(*form, "AlleDatenBtn"), Qt::LeftButton);
    const auto* nav = child<widgets::DataNavigator>(*form, "cxDBNavigator1");
    QVERIFY(!nav->button(widgets::DataNavigator::Next)->isEnabled());
    search(*form, kMay1, kMay31, QString());

    QTest::mouseClick(nav->button(widgets::DataNavigator::Last), Qt::LeftButton);
    QCOMPARE(currentRow(mainGrid(*form)), 5);
    QTest::mouseClick(nav->button(widgets::DataNavigator::Prior), Qt::LeftButton);
    QCOMPARE(currentRow(panelGrid(*form)), 4);
    QTest::mouseClick(nav->button(widgets::DataNavigator::First), Qt::LeftButton);
    QTest::mouseClick(nav->button(widgets::DataNavigator::Next), Qt::LeftButton);
    QCOMPARE(form->WetterQ().CurrentRow(), 1);
    QCOMPARE(currentRow(mainGrid(*form)), 1);
}

// Six hundred readings matching "messpunkt" arrive in parts. At first the grid holds at least 30
// but fewer than 600 rows, the total is unknown, and the count reports the rows so far.
void TestHistoryWindow::firstScreenComesBeforeTheOtherRows() {
    m_fixture->storeManyReadings(kMany);
    const auto form = m_fixture->openWindow();
    form->show();
    const widgets::NavigableDataSet* navigation =
        child<widgets::DataNavigator>(*form, "cxDBNavigator1")->dataSet();
    search(*form, kMay1, kMay31, QStringLiteral("messpunkt"));

    const int first = mainGrid(*form)->model()->rowCount();
    QVERIFY2(first >= 30 && first < kMany, qPrintable(QString::number(first)));
    QVERIFY(!navigation->recordCountKnown());
    QCOMPARE(navigation->recordCount(), first);
    QCOMPARE(currentRow(mainGrid(*form)), 0);

    // Waits until every row has been read; both grids then run from the first measuring point to
    // the 600th, and row 0 is still current.
    QTRY_VERIFY(navigation->recordCountKnown());
    QCOMPARE(navigation->recordCount(), kMany);
    for (QTableView* grid : {mainGrid(*form), panelGrid(*form)}) {
        const QStringList places = shownColumn(*grid, QStringLiteral("Ort"));
        QCOMPARE(places.size(), kMany);
        QCOMPARE(places.constFirst(), measuringPoint(1));
        QCOMPARE(places.constLast(), measuringPoint(kMany));
    }
    QCOMPARE(currentRow(mainGrid(*form)), 0);
}

// Row r holds measuring point r + 1, so "messpunkt 055" first matches point 0550 at row 549, and
// Last lands on 599. Next uses -1 here; the test itself computes its row.
void TestHistoryWindow::everyRowIsReachableBeforeItArrives_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("row");
    QTest::newRow("navigator Last") << "Last" << kMany - 1;
    QTest::newRow("navigator Next after the rows read") << "Next" << -1;
    QTest::newRow("incremental search") << "search" << 549;
}

// Each way must reach a row not yet read, and that row must stay current once all 600 have
// arrived.
void TestHistoryWindow::everyRowIsReachableBeforeItArrives() {
    QFETCH(QString, how);
    QFETCH(int, row);
    m_fixture->storeManyReadings(kMany);
    const auto form = m_fixture->openWindow();
    form->show();
    QTest::mouseClick(child<QPushButton>(*form, "AlleDatenBtn"), Qt::LeftButton);
    search(*form, kMay1, kMay31, QStringLiteral("messpunkt"));
    archive::ArchiveQuery& query = form->WetterQ();
    QVERIFY(!query.AllRowsRead());
    const int first = query.RecordCount();
    const auto* nav = child<widgets::DataNavigator>(*form, "cxDBNavigator1");
    if (how == QLatin1String("Last")) {
        QTest::mouseClick(nav->button(widgets::DataNavigator::Last), Qt::LeftButton);
    } else if (how == QLatin1String("Next")) {
        // Puts the current row on the last row read, so Next has to go beyond it.
        query.SetCurrentRow(first - 1);
        // More may follow the last row read.
        QVERIFY(nav->button(widgets::DataNavigator::Next)->isEnabled());
        QTest::mouseClick(nav->button(widgets::DataNavigator::Next), Qt::LeftButton);
        row = first;
    } else {
        typeText(child<widgets::IncrementalSearch>(*form, "ISearch1"), QStringLiteral("messpunkt 055"));
    }

    QCOMPARE(query.CurrentRow(), row);
    // Row r shows measuring point r + 1, for example row 549 and "Messpunkt 0550".
    QCOMPARE(query.AsString(QStringLiteral("Ort")), measuringPoint(row + 1));
    QCOMPARE(currentRow(mainGrid(*form)), row);
    QCOMPARE(currentRow(panelGrid(*form)), row);
    QTRY_VERIFY(query.AllRowsRead());
    QCOMPARE(query.RecordCount(), kMany);
    QCOMPARE(query.CurrentRow(), row);
}

// A second search starts while the first is still reading. "messpunkt 01" matches points 0100 to
// 0199.
void TestHistoryWindow::searchAgainWhileRowsArrive() {
    m_fixture->storeManyReadings(kMany);
    const auto form = m_fixture->openWindow();
    form->show();
    search(*form, kMay1, kMay31, QStringLiteral("messpunkt"));
    QVERIFY(!form->WetterQ().AllRowsRead());
    // 0100 to 0199, again more than the first rows.
    search(*form, kMay1, kMay31, QStringLiteral("messpunkt 01"));
    QTRY_VERIFY(form->WetterQ().AllRowsRead());
    // Gives any rows left from the first search time to arrive; the check then needs exactly 100,
    // so none may be appended.
    QTest::qWait(20);
    const QStringList places = shownColumn(*mainGrid(*form), QStringLiteral("Ort"));
    QCOMPARE(places.size(), 100);
    QCOMPARE(places.constFirst(), measuringPoint(100));
    QCOMPARE(places.constLast(), measuringPoint(199));
}

// A search with no match knows its count at once: 0 rows, with Last and Next disabled.
void TestHistoryWindow::emptyResultIsCompleteAtOnce() {
    m_fixture->storeManyReadings(kMany);
    const auto form = m_fixture->openWindow();
    form->show();
    QTest::mouseClick(child<QPushButton>(*form, "AlleDatenBtn"), Qt::LeftButton);
    search(*form, kMay1, kMay31, QStringLiteral("nirgendwo"));
    const auto* nav = child<widgets::DataNavigator>(*form, "cxDBNavigator1");
    QVERIFY(nav->dataSet()->recordCountKnown());
    QCOMPARE(nav->dataSet()->recordCount(), 0);
    QVERIFY(!nav->button(widgets::DataNavigator::Last)->isEnabled());
    QVERIFY(!nav->button(widgets::DataNavigator::Next)->isEnabled());
    QCOMPARE(mainGrid(*form)->model()->rowCount(), 0);
}

// Deleting Köln at row 1 moves KÖLN up to row 1. Deleting Mainz_1 at row 5, the last row, leaves
// the new last row, 4, current.
void TestHistoryWindow::deleteAsksFirst_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("rowAfter");
    QTest::newRow("middle row: the next one moves up")
        << 1 << QStringList{"Koblenz, DE", "KÖLN, DE", "Bonn, DE", "Mainz, DE", "Mainz_1, DE"} << 1;
    QTest::newRow("last row: the new last one")
        << 5 << QStringList{"Koblenz, DE", "Köln, DE", "KÖLN, DE", "Bonn, DE", "Mainz, DE"} << 4;
}

// Answering No leaves one question dialog and changes neither the archive, the rows nor the
// current row. Answering Yes removes one reading and one row, and sets the current row in the
// query and both grids.
void TestHistoryWindow::deleteAsksFirst() {
    QFETCH(int, row);
    QFETCH(QStringList, after);
    QFETCH(int, rowAfter);
    const auto form = m_fixture->openWindow();
    form->show();
    QTest::mouseClick(child<QPushButton>(*form, "AlleDatenBtn"), Qt::LeftButton);
    search(*form, kMay1, kMay31, QString());
    const QStringList before = shownColumn(*mainGrid(*form), QStringLiteral("Ort"));
    const int stored = m_fixture->readingsInArchive();
    form->WetterQ().SetCurrentRow(row);
    QToolButton* remove =
        child<widgets::DataNavigator>(*form, "cxDBNavigator1")->button(widgets::DataNavigator::Delete);

    widgets::SystemDialogs::setNextAnswer(widgets::SystemDialogs::Answer::No);
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(widgets::SystemDialogs::shown().size(), 1);
    QCOMPARE(widgets::SystemDialogs::shown().first().kind, widgets::SystemDialogs::Kind::Question);
    QCOMPARE(widgets::SystemDialogs::shown().first().text, QStringLiteral("Datensatz löschen?"));
    QCOMPARE(m_fixture->readingsInArchive(), stored);
    QCOMPARE(shownColumn(*mainGrid(*form), QStringLiteral("Ort")), before);
    QCOMPARE(form->WetterQ().CurrentRow(), row);

    // Clears the first question so the next count covers only the second click.
    widgets::SystemDialogs::reset();
    widgets::SystemDialogs::setNextAnswer(widgets::SystemDialogs::Answer::Yes);
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(widgets::SystemDialogs::shown().size(), 1);
    QCOMPARE(m_fixture->readingsInArchive(), stored - 1);
    QCOMPARE(shownColumn(*mainGrid(*form), QStringLiteral("Ort")), after);
    QCOMPARE(form->WetterQ().CurrentRow(), rowAfter);
    QCOMPARE(currentRow(panelGrid(*form)), rowAfter);
}

// Deletes at row 299 before all rows are read. The row number stays, now showing point 0301
// because 0300 is gone, and the full result ends with 599 rows.
void TestHistoryWindow::deleteBeyondTheFirstRowsKeepsThePosition() {
    m_fixture->storeManyReadings(kMany);
    const auto form = m_fixture->openWindow();
    form->show();
    QTest::mouseClick(child<QPushButton>(*form, "AlleDatenBtn"), Qt::LeftButton);
    search(*form, kMay1, kMay31, QStringLiteral("messpunkt"));
    form->WetterQ().SetCurrentRow(299);

    widgets::SystemDialogs::setNextAnswer(widgets::SystemDialogs::Answer::Yes);
    QTest::mouseClick(
        child<widgets::DataNavigator>(*form, "cxDBNavigator1")->button(widgets::DataNavigator::Delete),
        Qt::LeftButton);
    QCOMPARE(form->WetterQ().CurrentRow(), 299);
    QCOMPARE(form->WetterQ().AsString(QStringLiteral("Ort")), measuringPoint(301));
    QCOMPARE(currentRow(mainGrid(*form)), 299);
    QTRY_VERIFY(form->WetterQ().AllRowsRead());
    QCOMPARE(form->WetterQ().RecordCount(), kMany - 1);
}

// Builds this test class's main through the program's test macro.
SKYLOOM_APP_TEST_MAIN(TestHistoryWindow)
#include "tst_historywindow.moc"
