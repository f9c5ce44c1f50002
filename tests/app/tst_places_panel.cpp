// The saved places panel and the archive buttons of the main window, against the stand-in:
// the grid over Orte, saving a found place, picking a saved one, archiving a reading.
#include "app/Globals.h"
#include "archive/ArchiveDatabase.h"
#include "tests/support/AppTestMain.h"
#include "tests/support/ArchiveWindowFixture.h"
#include "tests/support/ServiceFixture.h"
#include "tools/standin/StandIn.h"
#include "weather/ServiceSettings.h"
#include "widgets/DataNavigator.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>

using standin::StandIn;

// Each test gets a reset service and a new ArchiveWindowFixture. Rows are inserted with raw SQL
// before fx().open(), and CurrentPlace is cleared so a place from an earlier test cannot count.
class TestPlacesPanel : public QObject {
    Q_OBJECT
    ServiceFixture m_service;
    // Reference into m_service, which is declared first and so already built.
    StandIn& m_standIn = m_service.standIn();
    std::unique_ptr<ArchiveWindowFixture> m_fixture;

    ArchiveWindowFixture& fx() { return *m_fixture; }
    QTableView* grid() { return fx().control<QTableView>("OrteGrid"); }
    QTreeWidget* places() { return fx().control<QTreeWidget>("LocList"); }
    widgets::DataNavigator* navigator() { return fx().control<widgets::DataNavigator>("cxDBNavigator1"); }
    archive::ArchiveTable& orte() { return fx().window().Database().OrteTable(); }

    // Each string is the SQL value list itself, such as "'Köln', 0", pasted into VALUES; NULL
    // leaves IsAbfrage empty.
    void addPlaces(const QStringList& values) {
        for (const QString& row : values) {
            QVERIFY(
                fx().raw().exec(QStringLiteral("INSERT INTO Orte (Orte, IsAbfrage) VALUES (%1)").arg(row)));
        }
    }
    // Reads the table, not the grid: one "Orte|IsAbfrage" string per row with '-' for NULL, sorted
    // by name, so a place saved without a flag reads "Köln|-".
    QStringList storedPlaces() {
        return fx().raw().column(QStringLiteral("SELECT Orte || '|' || IFNULL(IsAbfrage, '-') FROM Orte "
                                                "ORDER BY Orte"));
    }
    void search(const QString& text) { searchPlace(fx().window(), text); }
    // Clicks the cell's centre on the viewport, as a user would, so the grid's own selection and
    // editing code runs.
    void clickCell(int row, int column) {
        const QRect cell = grid()->visualRect(grid()->model()->index(row, column));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    }
    int gridRow() { return grid()->selectionModel()->currentIndex().row(); }
    QStringList gridColumn(int column) {
        QStringList values;
        const QAbstractItemModel* model = grid()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            // Column 0 gives its text; the check column gives its check state as a string, where
            // Qt uses 0 for unchecked and 2 for checked.
            values << model->index(row, column)
                          .data(column == 0 ? Qt::DisplayRole : Qt::CheckStateRole)
                          .toString();
        }
        return values;
    }
    // The q value of each /find? request, in request order.
    QStringList searchedTexts() {
        QStringList texts;
        for (const QString& line : m_standIn.requestLines()) {
            if (line.contains(QLatin1String("/find?"))) {
                texts << StandIn::queryValue(line, QStringLiteral("q"));
            }
        }
        return texts;
    }

private slots:
    void initTestCase() { QVERIFY(m_service.start()); }

    void init() {
        QVERIFY(m_service.reset());
        m_fixture = std::make_unique<ArchiveWindowFixture>();
        app::CurrentPlace.clear();
    }

    void cleanup() {
        m_fixture.reset();
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void gridShowsThePlacesInIndexOrder() {
        // Inserted out of order; the grid must list them by name.
        addPlaces({"'München', 1", "'Bad Ems', NULL", "'Köln', 0"});
        fx().open();
        QVERIFY(!fx().control("OrtePanel")->isVisible());
        fx().click("ListeBtn");
        QVERIFY(fx().control("OrtePanel")->isVisible());

        const QAbstractItemModel* model = grid()->model();
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Orte"));
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Liste ?"));
        QCOMPARE(gridColumn(0), (QStringList{"Bad Ems", "Köln", "München"}));
        // NULL and 0 both show as unchecked.
        QCOMPARE(gridColumn(1), (QStringList{"0", "0", "2"})); // unchecked, unchecked, checked
        // The name column fits about 30 average characters, the check column fits its header text,
        // and together they fit the viewport.
        QVERIFY(grid()->columnWidth(0) >= 30 * grid()->fontMetrics().averageCharWidth());
        QVERIFY(grid()->columnWidth(1) >=
                grid()->horizontalHeader()->fontMetrics().horizontalAdvance("Liste ?"));
        QVERIFY(grid()->columnWidth(0) + grid()->columnWidth(1) <= grid()->viewport()->width());
        QCOMPARE(gridRow(), 0);
        // The first row is current, and the navigator counts from 1.
        QCOMPARE(navigator()->infoText(), QStringLiteral("1 von 3"));

        fx().click("ListeExitBtn");
        QVERIFY(!fx().control("OrtePanel")->isVisible());
    }

    void gridAndTableShareTheCurrentRow() {
        addPlaces({"'Koblenz', NULL", "'Köln', NULL", "'München', NULL"});
        fx().open();
        fx().click("ListeBtn");

        // Clicking row 2 moves the table's current row, so the navigator reads 3 von 3.
        clickCell(2, 0);
        QCOMPARE(orte().CurrentRow(), 2);
        QCOMPARE(navigator()->infoText(), QStringLiteral("3 von 3"));
        QVERIFY(grid()->selectionModel()->isRowSelected(2));

        // Prior on the navigator moves the grid's selection as well, so the link works in both
        // directions.
        QTest::mouseClick(navigator()->button(widgets::DataNavigator::Prior), Qt::LeftButton);
        QCOMPARE(gridRow(), 1);
        QVERIFY(grid()->selectionModel()->isRowSelected(1));
        QCOMPARE(navigator()->infoText(), QStringLiteral("2 von 3"));

        QTest::keyClick(grid(), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(orte().CurrentRow(), 0);
    }

    void checkBoxMarksAPlaceForPolling_data() {
        QTest::addColumn<QString>("store");
        QTest::newRow("navigator Post") << "Post";
        QTest::newRow("moving to another row") << "move";
        QTest::newRow("closing the panel") << "Exit";
    }

    void checkBoxMarksAPlaceForPolling() {
        QFETCH(QString, store);
        addPlaces({"'Bad Ems', NULL", "'Koblenz', 1"});
        fx().open();
        fx().click("ListeBtn");

        // The click flips Bad Ems in the grid only; the table keeps NULL until the change is
        // stored, and Post becomes enabled.
        clickCell(0, 1);
        QCOMPARE(gridColumn(1), (QStringList{"2", "2"}));
        // Changed, not stored yet.
        QCOMPARE(storedPlaces(), (QStringList{"Bad Ems|-", "Koblenz|1"}));
        QVERIFY(navigator()->button(widgets::DataNavigator::Post)->isEnabled());
        // Moving on stores it; the space key flips the box of the cell the grid stands on.
        QTest::keyClick(grid(), Qt::Key_Down);
        QTest::keyClick(grid(), Qt::Key_Space);
        QCOMPARE(gridColumn(1), (QStringList{"2", "0"}));
        QCOMPARE(storedPlaces(), (QStringList{"Bad Ems|1", "Koblenz|1"}));

        // Each row stores the pending change in its own way, and all must end with Koblenz at 0
        // and Post disabled.
        if (store == QLatin1String("Post")) {
            QTest::mouseClick(navigator()->button(widgets::DataNavigator::Post), Qt::LeftButton);
        } else if (store == QLatin1String("move")) {
            clickCell(0, 0);
        } else {
            fx().click("ListeExitBtn");
        }
        QCOMPARE(storedPlaces(), (QStringList{"Bad Ems|1", "Koblenz|0"}));
        QVERIFY(!navigator()->button(widgets::DataNavigator::Post)->isEnabled());
        QVERIFY(shownMessages().isEmpty());
    }

    void savingAPlaceStoresTheServicesName() {
        fx().open();
        // Searched as Köln, eLoc shows Koeln afterwards, while the saved row carries the name
        // Köln.
        search(QStringLiteral("Köln"));
        QCOMPARE(fx().control<QLineEdit>("eLoc")->text(), QStringLiteral("Koeln"));
        fx().click("SaveBtn");
        QCOMPARE(storedPlaces(), QStringList{"Köln|-"});
        QVERIFY(shownMessages().isEmpty());
        QCOMPARE(orte().AsString(QStringLiteral("Orte")), QStringLiteral("Köln"));
        QCOMPARE(gridRow(), 0);

        // A second save of the same place is refused with an info box and adds no row.
        fx().click("SaveBtn");
        QCOMPARE(shownMessages(), QStringList{"Info: Ort ist schon vorhanden!"});
        QCOMPARE(storedPlaces(), QStringList{"Köln|-"});
    }

    void samePlaceInOtherLettersIsAnotherPlace() {
        // Lower-case köln already exists, and saving Köln must add a row, so the duplicate check
        // tells letter case apart.
        addPlaces({"'köln', 1", "'München', NULL"});
        fx().open();
        search(QStringLiteral("Köln"));
        fx().click("SaveBtn");
        QVERIFY(shownMessages().isEmpty());
        QCOMPARE(storedPlaces(), (QStringList{"Köln|-", "München|-", "köln|1"}));
        // The new row is the current one, in the grid too.
        QCOMPARE(orte().AsString(QStringLiteral("Orte")), QStringLiteral("Köln"));
        QCOMPARE(grid()->model()->index(gridRow(), 0).data().toString(), QStringLiteral("Köln"));
    }

    void savingWithoutASelectedPlaceDoesNothing() {
        fx().open();
        // Before any search there is nothing to save, and after a search with the list selection
        // cleared there is still nothing.
        fx().click("SaveBtn"); // before any search
        search(QStringLiteral("Frankfurt"));
        places()->clearSelection();
        fx().click("SaveBtn");
        QVERIFY(storedPlaces().isEmpty());
        QVERIFY(shownMessages().isEmpty());
    }

    void pickingASavedPlaceSearchesIt_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("searched");
        QTest::addColumn<int>("listed");
        QTest::addColumn<QString>("shown"); // lLoc: only a single place shows its weather
        QTest::newRow("one place") << "Köln"
                                   << "Koeln" << 1 << "Köln, DE";
        QTest::newRow("several places") << "Frankfurt"
                                        << "Frankfurt" << 2 << "";
        // With no saved places, AuswahlBtn searches the empty text and lists nothing.
        QTest::newRow("empty list") << ""
                                    << "" << 0 << "";
    }

    void pickingASavedPlaceSearchesIt() {
        QFETCH(QString, stored);
        QFETCH(QString, searched);
        QFETCH(int, listed);
        QFETCH(QString, shown);
        if (!stored.isEmpty()) {
            // Sorted by name, Bad Ems is row 0 and the test's place is row 1, which clickCell(1,
            // 0) picks.
            addPlaces({QStringLiteral("'Bad Ems', NULL"), QStringLiteral("'%1', NULL").arg(stored)});
        }
        fx().open();
        // A wrong key typed beforehand; picking a place must restore the built-in key in the box
        // and send it as APPID.
        fx().control<QLineEdit>("eKey")->setText(QStringLiteral("falsch"));
        fx().click("ListeBtn");
        if (!stored.isEmpty()) {
            clickCell(1, 0);
        }
        // Cleared so only the requests caused by AuswahlBtn are read.
        m_standIn.clearRequestLines();

        fx().click("AuswahlBtn");
        QCOMPARE(searchedTexts().value(0), searched);
        QCOMPARE(fx().control<QLineEdit>("eLoc")->text(), searched);
        QCOMPARE(fx().control<QLineEdit>("eKey")->text(), weather::BuiltInApiKey());
        QCOMPARE(StandIn::queryValue(m_standIn.requestLines().value(0), QStringLiteral("APPID")),
                 weather::BuiltInApiKey());
        QCOMPARE(places()->topLevelItemCount(), listed);
        QCOMPARE(fx().control<QLabel>("lLoc")->text(), shown);
        QVERIFY(!fx().control("OrtePanel")->isVisible());
        QCOMPARE(app::CurrentPlace, searched);
        QVERIFY(shownMessages().isEmpty());
    }

    void archivingTwiceStoresTwoReadings() {
        fx().open();
        search(QStringLiteral("Koblenz"));
        fx().click("ArchivBtn");
        // The clock moves on 30 seconds, as the stored times 06:59:00 and 06:59:30 show; both
        // readings are kept with equal values.
        fx().clock().setNow(testTime("06:59:30"));
        fx().click("ArchivBtn");
        QCOMPARE(fx().raw().column(QStringLiteral("SELECT Ort || ' ' || Datum || ' ' || Uhrzeit || ' ' || "
                                                  "Temperatur || ' ' || Wind FROM WetterHist "
                                                  "ORDER BY WetterHistID")),
                 (QStringList{"Koblenz, DE 2024-05-01 06:59:00 18,4 °C schwache Brise",
                              "Koblenz, DE 2024-05-01 06:59:30 18,4 °C schwache Brise"}));
        QVERIFY(shownMessages().isEmpty());
    }

    void refusedReadingIsDroppedSilently() {
        fx().open();
        // The trigger aborts every insert into WetterHist, so the database rejects the reading.
        QVERIFY(fx().raw().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON WetterHist "
                                               "BEGIN SELECT RAISE(ABORT, 'voll'); END")));
        fx().click("ArchivBtn");
        // The rejected insert shows no message and leaves the table empty.
        QVERIFY(shownMessages().isEmpty());
        QCOMPARE(fx().raw().scalar(QStringLiteral("SELECT COUNT(*) FROM WetterHist")).toInt(), 0);
    }
};

SKYLOOM_APP_TEST_MAIN(TestPlacesPanel)
#include "tst_places_panel.moc"
