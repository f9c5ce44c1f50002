// The settings panel and the automatic poll of the main window, against the stand-in and a
// clock the test moves: what the panel stores, when a pass runs, and what a pass changes.
#include "app/Globals.h"
#include "archive/ArchiveDatabase.h"
#include "archive/PollSchedule.h"
#include "tests/support/AppTestMain.h"
#include "tests/support/ArchiveWindowFixture.h"
#include "tests/support/ServiceFixture.h"
#include "tools/standin/StandIn.h"
#include "weather/ServiceSettings.h"
#include "widgets/DataNavigator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QTreeWidget>

using standin::StandIn;

class TestPollingWindow : public QObject {
    Q_OBJECT
    ServiceFixture m_service;
    StandIn& m_standIn = m_service.standIn();
    // Held by pointer so init can build a new window fixture for each test and cleanup can destroy
    // it before the next.
    std::unique_ptr<ArchiveWindowFixture> m_fixture;

    ArchiveWindowFixture& fx() { return *m_fixture; }
    QLineEdit* hourEdit(int number) {
        // Hour edits are named by appending the number, so hourEdit(2) looks up "wwDBEdit62".
        const QByteArray name = "wwDBEdit6" + QByteArray::number(number);
        return fx().control<QLineEdit>(name.constData());
    }
    QCheckBox* switchBox() { return fx().control<QCheckBox>("cxDBCheckBox29"); }
    // The table object behind the panel. It already holds edited values that are not yet stored,
    // unlike setupRow, which reads the stored row through the raw connection.
    archive::ArchiveTable& setup() { return fx().window().Database().SetUpTable(); }

    // The marked places Koblenz and Köln, Bad Ems unmarked, Frankfurt explicitly not.
    void addPlaces() {
        for (const char* row : {"'Koblenz', 1", "'Bad Ems', NULL", "'Köln', 1", "'Frankfurt', 0"}) {
            QVERIFY(
                fx().raw().exec(QStringLiteral("INSERT INTO Orte (Orte, IsAbfrage) VALUES (%1)").arg(row)));
        }
    }
    QStringList readings() {
        // One string per archived reading in insertion order, e.g. "Koblenz, DE 2024-05-01
        // 07:00:00", so a test sees both which places were polled and at what time.
        return fx().raw().column(
            QStringLiteral("SELECT Ort || ' ' || Datum || ' ' || Uhrzeit FROM WetterHist "
                           "ORDER BY WetterHistID"));
    }
    QString setupRow() {
        return fx()
            .raw()
            .column(QStringLiteral("SELECT IFNULL(Zeit1, '-') || ' ' || IFNULL(Zeit2, '-') || ' ' || "
                                   "IFNULL(Zeit3, '-') || ' ' || IFNULL(IsWetterArchiv, '-') FROM Setup"))
            .join(QLatin1Char('/'));
    }
    // The poll timer's tick, a quarter second into each minute from "from" to "to", both included.
    void tick(const QDateTime& from, const QDateTime& to) {
        const qint64 offset = archive::PollSchedule::kTickOffsetMs;
        // Both ends are included: from 06:59 to 07:01 gives three ticks, at 06:59, 07:00 and
        // 07:01, each shifted by the offset.
        for (QDateTime at = from.addMSecs(offset); at <= to.addMSecs(offset); at = at.addSecs(60)) {
            fx().clock().setNow(at);
            // Calls Tick directly at the clock just set, instead of waiting on a real timer.
            fx().window().WetterTimer().Tick();
        }
    }
    void typeHour(int number, const QString& text) {
        QLineEdit* edit = hourEdit(number);
        edit->selectAll();
        // Select-all followed by Backspace empties the edit through key input, so an empty text
        // leaves the hour cleared.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    void clickSwitch() {
        QStyleOptionButton option;
        option.initFrom(switchBox());
        // The click goes to the centre of the check-box indicator as the current style draws it,
        // where a user would click.
        const QRect box =
            switchBox()->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, switchBox());
        QTest::mouseClick(switchBox(), Qt::LeftButton, {}, box.center());
    }
    void post() {
        QTest::mouseClick(
            fx().control<widgets::DataNavigator>("cxDBNavigator2")->button(widgets::DataNavigator::Post),
            Qt::LeftButton);
    }

private slots:
    void initTestCase() { QVERIFY(m_service.start()); }

    void init() {
        QVERIFY(m_service.reset());
        m_fixture = std::make_unique<ArchiveWindowFixture>();
        // Cleared so a place left behind by an earlier test cannot satisfy the CurrentPlace check.
        app::CurrentPlace.clear();
    }

    void cleanup() { m_fixture.reset(); }

    void eachSetHourArchivesTheMarkedPlacesOnce() {
        addPlaces();
        fx().open();
        // What the user looked at last stays on screen.
        searchPlace(fx().window(), QStringLiteral("München"));
        // Sets a language, units and a wrong key on screen. The checks below show that the poll's
        // requests ignore these and that the poll puts the key field back to the built-in key.
        fx().control<QComboBox>("cbLang")->setCurrentIndex(0);
        fx().control<QComboBox>("cbUnits")->setCurrentIndex(1);
        fx().control<QLineEdit>("eKey")->setText(QStringLiteral("falsch"));
        const QString shownPlace = fx().control<QLabel>("lLoc")->text();
        const QString shownTemperature = fx().control<QLabel>("lTemp")->text();
        const int forecastDays = fx().control<QTreeWidget>("WFList")->topLevelItemCount();
        // Drops the requests of the search above, so only the requests of the poll passes are
        // inspected.
        m_standIn.clearRequestLines();

        // Covers all three set hours of the day: 7, 12 and 18. The two marked places give six
        // readings; Bad Ems (NULL) and Frankfurt (0) are skipped.
        tick(testTime("06:59:00"), testTime("23:59:00"));

        QCOMPARE(readings(),
                 (QStringList{"Koblenz, DE 2024-05-01 07:00:00", "Köln, DE 2024-05-01 07:00:00",
                              "Koblenz, DE 2024-05-01 12:00:00", "Köln, DE 2024-05-01 12:00:00",
                              "Koblenz, DE 2024-05-01 18:00:00", "Köln, DE 2024-05-01 18:00:00"}));
        QStringList asked;
        for (const QString& line : m_standIn.requestLines()) {
            QCOMPARE(StandIn::queryValue(line, QStringLiteral("APPID")), weather::BuiltInApiKey());
            QVERIFY(StandIn::queryValue(line, QStringLiteral("lang")) == QLatin1String("de"));
            if (line.contains(QLatin1String("/find?"))) {
                // Only search requests are collected. In each pass each place is asked for twice,
                // first by its stored name and then with the country suffix.
                asked << StandIn::queryValue(line, QStringLiteral("q"));
            }
        }
        QCOMPARE(asked.mid(0, 4), (QStringList{"Koblenz", "Koblenz, DE", "Köln", "Köln, DE"}));
        // 12 is two queries for each of two places in each of three passes.
        QCOMPARE(asked.size(), 12);

        // Köln, the last place polled, is left as the current place.
        QCOMPARE(app::CurrentPlace, QStringLiteral("Köln"));
        QCOMPARE(fx().control<QLineEdit>("eKey")->text(), weather::BuiltInApiKey());
        // The labels, the place list and the forecast still show the München search after all
        // passes.
        QCOMPARE(fx().control<QLabel>("lLoc")->text(), shownPlace);
        QCOMPARE(fx().control<QLabel>("lTemp")->text(), shownTemperature);
        QCOMPARE(fx().control<QTreeWidget>("LocList")->topLevelItemCount(), 1);
        QCOMPARE(fx().control<QTreeWidget>("LocList")->topLevelItem(0)->text(0), QStringLiteral("München"));
        QCOMPARE(fx().control<QTreeWidget>("WFList")->topLevelItemCount(), forecastDays);
        QCOMPARE(fx().control<QComboBox>("cbLang")->currentIndex(), 0);
        QCOMPARE(fx().control<QComboBox>("cbUnits")->currentIndex(), 1);
        QVERIFY(shownMessages().isEmpty());
    }

    void stopHoldsThePollUntilStart() {
        addPlaces();
        fx().open();
        fx().click("AbfrageStopBtn");
        // Stop disarms the timer, so the 07:00 hour passes with nothing stored.
        tick(testTime("06:59:00"), testTime("07:30:00"));
        QVERIFY(readings().isEmpty());
        QVERIFY(!fx().window().WetterTimer().IsArmed());

        fx().click("AbfrageStartBtn");
        // Start does not catch up the missed 07:00 pass; the next reading is at 12:00.
        tick(testTime("07:31:00"), testTime("12:00:00"));
        QCOMPARE(readings(),
                 (QStringList{"Koblenz, DE 2024-05-01 12:00:00", "Köln, DE 2024-05-01 12:00:00"}));
    }

    void secondWindowOnTheArchiveLeavesThePollToTheFirst() {
        addPlaces();
        fx().open();
        // Uses the same program file and clock as the first window, so both windows share one
        // archive and one time.
        app::TSDIAppForm second(fx().folder().programFile(), fx().clock());
        QVERIFY(showMainWindow(second));
        auto* notice = second.findChild<QLabel*>(QStringLiteral("lNotice"));
        QVERIFY(notice);
        QVERIFY(fx().window().WetterTimer().IsArmed());
        QVERIFY(!second.WetterTimer().IsArmed());
        QCOMPARE(notice->text(), QStringLiteral("Keine automatische Abfrage: ein anderes laufendes Skyloom "
                                                "fragt für dieses Archiv schon ab"));
        // Its Start button does not arm it either while the first one polls.
        QTest::mouseClick(second.findChild<QAbstractButton*>(QStringLiteral("AbfrageStartBtn")),
                          Qt::LeftButton);
        QVERIFY(!second.WetterTimer().IsArmed());

        const qint64 offset = archive::PollSchedule::kTickOffsetMs;
        const auto tickBoth = [&](const QDateTime& from, const QDateTime& to) {
            for (QDateTime at = from.addMSecs(offset); at <= to.addMSecs(offset); at = at.addSecs(60)) {
                fx().clock().setNow(at);
                fx().window().WetterTimer().Tick();
                // Both windows tick every minute, so a pass run by both would show up as duplicate
                // rows.
                second.WetterTimer().Tick();
            }
        };
        tickBoth(testTime("06:59:00"), testTime("07:01:00"));
        QCOMPARE(readings(),
                 (QStringList{"Koblenz, DE 2024-05-01 07:00:00", "Köln, DE 2024-05-01 07:00:00"}));

        // The first one stops: now the second may take the poll over.
        fx().click("AbfrageStopBtn");
        QTest::mouseClick(second.findChild<QAbstractButton*>(QStringLiteral("AbfrageStartBtn")),
                          Qt::LeftButton);
        // Once the first window has stopped, the second window's Start arms it, and its notice
        // lists the set hours.
        QVERIFY(second.WetterTimer().IsArmed());
        QVERIFY(notice->text().startsWith(QLatin1String("Automatische Abfrage aktiv: 7, 12, 18 Uhr")));
        // The roles are now reversed: the first window's Start is refused while the second window
        // polls.
        fx().click("AbfrageStartBtn");
        QVERIFY(!fx().window().WetterTimer().IsArmed());
        tickBoth(testTime("07:02:00"), testTime("12:01:00"));
        // Four rows, not six: the 12:00 pass ran once even though both windows ticked.
        QCOMPARE(readings().size(), 4);
        QCOMPARE(readings().mid(2),
                 (QStringList{"Koblenz, DE 2024-05-01 12:00:00", "Köln, DE 2024-05-01 12:00:00"}));
        QVERIFY(shownMessages().isEmpty());
    }

    void changedHoursCountFromStart() {
        addPlaces();
        fx().open();
        fx().click("SetupBtn");
        typeHour(1, QStringLiteral("8"));
        post();
        // Post stores 8 at once, but the running poll keeps hour 7 until Start reads the settings.
        QCOMPARE(setupRow(), QStringLiteral("8 12 18 1"));
        QCOMPARE(app::PollHour1, qint16(7));

        // The old hour 7 still polls, and 08:00 does not.
        tick(testTime("06:59:00"), testTime("08:30:00"));
        QCOMPARE(readings(),
                 (QStringList{"Koblenz, DE 2024-05-01 07:00:00", "Köln, DE 2024-05-01 07:00:00"}));

        fx().click("AbfrageStartBtn");
        QCOMPARE(app::PollHour1, qint16(8));
        // These ticks fall on the next day, as the dates 2024-05-02 show, and its 8 o'clock now
        // polls.
        tick(testTime("06:59:00", 2), testTime("08:01:00", 2));
        QCOMPARE(readings().mid(2),
                 (QStringList{"Koblenz, DE 2024-05-02 08:00:00", "Köln, DE 2024-05-02 08:00:00"}));
    }

    void startStoresAndUsesTheHoursBeingEdited() {
        fx().open();
        fx().click("SetupBtn");
        typeHour(2, QStringLiteral("9"));
        // Start without Post: the typed 9 is stored first and then used, so the timer's hours
        // become 7, 9 and 18.
        fx().click("AbfrageStartBtn");
        QCOMPARE(setupRow(), QStringLiteral("7 9 18 1"));
        QCOMPARE(app::PollHour2, qint16(9));
        QCOMPARE(fx().window().WetterTimer().Hours(), (QList<int>{7, 9, 18}));
    }

    void switchedOffThereIsNoPass() {
        addPlaces();
        fx().open();
        fx().click("SetupBtn");
        clickSwitch();
        QVERIFY(!switchBox()->isChecked());
        post();
        // The switch is the fourth value, IsWetterArchiv, and is stored as 0.
        QCOMPARE(setupRow(), QStringLiteral("7 12 18 0"));

        tick(testTime("06:59:00"), testTime("11:00:00"));
        QVERIFY(readings().isEmpty());

        // Read at each set hour: switched on again, the next hour polls without Start.
        clickSwitch();
        post();
        tick(testTime("11:01:00"), testTime("12:00:00"));
        QCOMPARE(readings(),
                 (QStringList{"Koblenz, DE 2024-05-01 12:00:00", "Köln, DE 2024-05-01 12:00:00"}));
    }

    void errorInAPassIsShownAndPollingGoesOn() {
        // Kaputtzahl is the only marked place, so every pass ends in the error message checked
        // below.
        QVERIFY(
            fx().raw().exec(QStringLiteral("INSERT INTO Orte (Orte, IsAbfrage) VALUES ('Kaputtzahl', 1)")));
        fx().open();
        tick(testTime("06:59:00"), testTime("12:00:00"));
        const QStringList boxes = shownMessages();
        QCOMPARE(boxes.size(), 2); // at 07:00 and at 12:00
        QVERIFY(boxes[0].startsWith(QLatin1String("Fehler: ")) && boxes[0].contains(QLatin1String("warm")));
        // A failing pass leaves the timer armed, which is why the 12:00 pass still ran.
        QVERIFY(fx().window().WetterTimer().IsArmed());
    }

    void settingsAreStored_data() {
        QTest::addColumn<QString>("store");
        QTest::addColumn<bool>("panelStaysOpen");
        // Post is the only way of storing that keeps the panel open.
        QTest::newRow("navigator Post") << "Post" << true;
        QTest::newRow("panel exit button") << "SetUpPanelExitBtn" << false;
        QTest::newRow("settings button") << "SetupBtn" << false;
        QTest::newRow("closing the window") << "close" << false;
    }

    void settingsAreStored() {
        QFETCH(QString, store);
        QFETCH(bool, panelStaysOpen);
        fx().open();
        fx().click("SetupBtn");
        auto* postButton =
            fx().control<widgets::DataNavigator>("cxDBNavigator2")->button(widgets::DataNavigator::Post);
        // Post stays disabled until something has been edited.
        QVERIFY(!postButton->isEnabled());

        typeHour(2, QStringLiteral("9"));
        typeHour(3, QString());
        clickSwitch();
        QVERIFY(postButton->isEnabled());
        // The edits are still pending: the stored row is unchanged until one of the four ways
        // stores it.
        QCOMPARE(setupRow(), QStringLiteral("7 12 18 1"));

        if (store == QLatin1String("close")) {
            fx().window().close();
        } else if (store == QLatin1String("Post")) {
            post();
        } else {
            fx().click(store.toLatin1().constData());
        }
        // Every way stores the same row: hour 2 as 9, the cleared hour 3 as NULL, and the switch
        // off.
        QCOMPARE(setupRow(), QStringLiteral("7 9 - 0"));
        QVERIFY(shownMessages().isEmpty());
        // After the window is closed, its panel controls are no longer inspected.
        if (store != QLatin1String("close")) {
            QCOMPARE(fx().control("SetupPanel")->isVisible(), panelStaysOpen);
            QVERIFY(!postButton->isEnabled());
            // The cleared hour stays empty after storing instead of showing a zero.
            QCOMPARE(hourEdit(3)->text(), QString());
        }
    }

    void hourEditsTakeHoursOfTheDay_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one digit") << "7"
                                   << "7";
        QTest::newRow("last hour") << "23"
                                   << "23";
        QTest::newRow("leading zero") << "07"
                                      << "07";
        // The edit refuses a key that would push the hour past 23, so typing 2 then 4 keeps only
        // 2; in the same way "123" stops at 12.
        QTest::newRow("past the day") << "24"
                                      << "2";
        QTest::newRow("three digits") << "123"
                                      << "12";
        // Signs and letters are dropped; only digits reach the edit.
        QTest::newRow("sign") << "-5"
                              << "5";
        QTest::newRow("letters") << "x1y"
                                 << "1";
    }

    void hourEditsTakeHoursOfTheDay() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        fx().open();
        fx().click("SetupBtn");
        typeHour(1, typed);
        QCOMPARE(hourEdit(1)->text(), shown);
        // The typed value reaches the panel's table before any store, and "07" reads as 7.
        QCOMPARE(setup().AsInteger(QStringLiteral("Zeit1")), shown.toInt());
    }

    void refusedSettingsStayPendingAndSayWhy() {
        fx().open();
        // This trigger makes every update of Setup fail with the text the message is checked for
        // below.
        QVERIFY(fx().raw().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Setup "
                                               "BEGIN SELECT RAISE(ABORT, 'Setup gesperrt'); END")));
        fx().click("SetupBtn");
        typeHour(1, QStringLiteral("9"));

        fx().click("SetUpPanelExitBtn");
        QCOMPARE(shownMessages().size(), 1);
        QVERIFY(shownMessages()[0].startsWith(QLatin1String("Fehler: ")));
        QVERIFY(shownMessages()[0].contains(QLatin1String("Setup gesperrt")));
        QVERIFY(fx().control("SetupPanel")->isVisible());
        QCOMPARE(hourEdit(1)->text(), QStringLiteral("9"));
        // The table stays in edit state with the refused value, so a later attempt can still store
        // it.
        QCOMPARE(setup().State(), archive::TableState::Edit);

        QVERIFY(fx().raw().exec(QStringLiteral("DROP TRIGGER refuse")));
        // The same button again, now without the trigger: the pending 9 is stored and the panel
        // closes.
        fx().click("SetUpPanelExitBtn");
        QCOMPARE(setupRow(), QStringLiteral("9 12 18 1"));
        QVERIFY(!fx().control("SetupPanel")->isVisible());
    }
};

SKYLOOM_APP_TEST_MAIN(TestPollingWindow)
#include "tst_polling_window.moc"
