/*
 * Drives the main window TSDIAppForm as a user would and checks what it does on its own: start-up
 * globals and date format, fixed size and system menu, centring, the two hidden panels and their
 * buttons, closing, and the service pages it opens. init gives each test a fresh ProgramFolder and
 * a shown window, and cleanup destroys the window before the folder it was built from. URL
 * handlers installed once in initTestCase send every https, http and file address to UrlRecorder,
 * so tests read back exactly which addresses were opened. SystemDialogs records each box shown,
 * which lets tests assert that none appeared.
 */
#include "app/Globals.h"
#include "app/SDIMain.h"
#include "archive/Clock.h"
#include "tests/support/AppTestMain.h"
#include "tests/support/ArchiveFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/ShowMainWindow.h"
#include "weather/ServiceSettings.h"
#include "widgets/ShortDate.h"

#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

#include <memory>

// Stands in for the browser.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Every URL passed to the slot, in call order; init clears it so each test starts with an
    // empty list.
    QList<QUrl> opened;
public slots:
    // setUrlHandler in initTestCase refers to this slot by the name "open" through the
    // meta-object, so renaming it stops the recording.
    void open(const QUrl& url) { opened << url; }
};

// What the main window does by itself: panels, closing, the service pages, start-up.
class TestMainWindowShell : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> m_folder;
    // Declared after m_folder, so member order destroys it first; cleanup resets both explicitly
    // in the same order.
    std::unique_ptr<app::TSDIAppForm> m_window;
    // A plain member, so it lives as long as the test object and outlasts the handler
    // registrations made in initTestCase.
    UrlRecorder m_browser;

    // Looks the named widget up under the current window; it is only usable between init and
    // cleanup.
    QWidget* control(const char* name) const { return child(*m_window, name); }
    // Gives null if the named control is not a QPushButton.
    QPushButton* button(const char* name) const { return qobject_cast<QPushButton*>(control(name)); }

private slots:
    void initTestCase() {
        // Set before any window is built; the dd.MM.yyyy short date checked in the first test is
        // the German form.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // With all three schemes registered, a service page test cannot open an address without it
        // landing in m_browser, refused schemes included.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_browser, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_browser, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_browser, "open");
    }

    // Unregisters all three schemes so no handler still points at m_browser once the test object
    // is gone.
    void cleanupTestCase() {
        for (const char* scheme : {"https", "http", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    void init() {
        // Reset before the window exists, so dialogs raised while building or showing it are
        // counted by the test that caused them.
        widgets::SystemDialogs::reset();
        m_browser.opened.clear();
        m_folder = std::make_unique<ProgramFolder>();
        m_window = std::make_unique<app::TSDIAppForm>(m_folder->programFile(), archive::systemClock());
        // Panels are built only after the window is drawn, so each test starts from a window that
        // showMainWindow has really shown.
        QVERIFY(showMainWindow(*m_window));
    }

    void cleanup() {
        // Window first, because it was built from the folder's program file.
        m_window.reset();
        m_folder.reset();
    }

    void startsWithTheProgramFolderAndTheShortDateFormat() {
        QCOMPARE(app::AppPath, m_folder->appPath());
        QVERIFY(app::CurrentPlace.isEmpty());
        // Every one of the ForecastSlots entries starts with no date and with all three values at
        // 0.0.
        for (int i = 0; i < app::ForecastSlots; ++i) {
            QVERIFY(app::ForecastBuffer.ForecastDates[i].isEmpty());
            QCOMPARE(app::ForecastBuffer.ForecastMinTemp[i], 0.0);
            QCOMPARE(app::ForecastBuffer.ForecastMaxTemp[i], 0.0);
            QCOMPARE(app::ForecastBuffer.ForecastPrecip[i], 0.0);
        }
        // The hours of the archive's Setup row.
        QCOMPARE((QList<int>{app::PollHour1, app::PollHour2, app::PollHour3}), (QList<int>{7, 12, 18}));
        QCOMPARE(widgets::programShortDateFormat(), QStringLiteral("dd.MM.yyyy"));
        // Start-up must raise no dialog.
        QVERIFY(widgets::SystemDialogs::shown().isEmpty());
    }

    void windowHasAFixedSizeAndOnlyTheSystemMenu() {
        // Size, minimum and maximum are all 854x556, which is what keeps the size fixed.
        QCOMPARE(m_window->size(), QSize(854, 556));
        QCOMPARE(m_window->minimumSize(), QSize(854, 556));
        QCOMPARE(m_window->maximumSize(), QSize(854, 556));
        const Qt::WindowFlags flags = m_window->windowFlags();
        QVERIFY(flags & Qt::WindowSystemMenuHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    }

    void opensCentredOnTheScreen() {
        const QPoint screenCentre = m_window->screen()->availableGeometry().center();
        // Difference of the two centres: a frame that pushes the window 15 down and 4 right gives
        // a Manhattan length of 19, within the 40 allowed.
        const QPoint offset = m_window->geometry().center() - screenCentre;
        // Window frames may shift it a little.
        QVERIFY2(offset.manhattanLength() <= 40,
                 qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
    }

    void panelsAreHiddenAtStart() {
        // After showMainWindow the panels exist but are hidden, so visibility is checked rather
        // than existence.
        QVERIFY(!control("SetupPanel")->isVisible());
        QVERIFY(!control("OrtePanel")->isVisible());
    }

    // Hidden at first, they wait until the window is drawn; a window never shown builds them when
    // it first needs one, with the key in its box.
    void panelsAreBuiltOnceTheWindowIsDrawnOrNeeded() {
        QVERIFY(control("SetupPanel"));
        QVERIFY(control("OrtePanel"));
        // A second window from the same program file, never shown; nothing draws it, so no panel
        // or key box is built yet.
        app::TSDIAppForm unshown(m_folder->programFile(), archive::systemClock());
        QVERIFY(!unshown.findChild<QWidget*>(QStringLiteral("SetupPanel")));
        QVERIFY(!unshown.findChild<QWidget*>(QStringLiteral("eKey")));
        QVERIFY(!unshown.findChild<QWidget*>(QStringLiteral("OrtePanel")));
        // Only the click makes it build the panels: the settings panel shows with the built-in key
        // filled in, and the places panel is built but stays hidden.
        QTest::mouseClick(child<QPushButton>(unshown, "SetupBtn"), Qt::LeftButton);
        // isVisibleTo, because the unshown window itself is not visible and isVisible would always
        // be false here.
        QVERIFY(child(unshown, "SetupPanel")->isVisibleTo(&unshown));
        QCOMPARE(child<QLineEdit>(unshown, "eKey")->text(), weather::BuiltInApiKey());
        QVERIFY(!child(unshown, "OrtePanel")->isVisibleTo(&unshown));
    }

    void settingsButtonTogglesThePanel() {
        QWidget* panel = control("SetupPanel");
        // Same button twice: the first click shows the panel, the second hides it again.
        QTest::mouseClick(button("SetupBtn"), Qt::LeftButton);
        QVERIFY(panel->isVisible());
        QTest::mouseClick(button("SetupBtn"), Qt::LeftButton);
        QVERIFY(!panel->isVisible());
    }

    void panelExitButtonHidesThePanel() {
        QWidget* panel = control("SetupPanel");
        QTest::mouseClick(button("SetupBtn"), Qt::LeftButton);
        // The panel's own exit button hides it, and SetupBtn still shows it again on the next
        // click.
        QTest::mouseClick(button("SetUpPanelExitBtn"), Qt::LeftButton);
        QVERIFY(!panel->isVisible());
        QTest::mouseClick(button("SetupBtn"), Qt::LeftButton);
        QVERIFY(panel->isVisible());
    }

    void placesPanelLiesAboveTheSettingsPanel() {
        QWidget* setup = control("SetupPanel");
        QWidget* places = control("OrtePanel");
        // Both are shown at once to find which one takes clicks where they overlap.
        setup->show();
        places->show();
        const QRect overlap = setup->geometry() & places->geometry();
        QVERIFY(!overlap.isEmpty());
        // childAt returns the deepest widget, so any child of OrtePanel at the overlap centre
        // still means the places panel is on top.
        const QWidget* top = m_window->childAt(overlap.center());
        QVERIFY(top == places || places->isAncestorOf(top));
        // Over the lists in the middle of the window.
        const QWidget* overList = m_window->childAt(setup->geometry().topLeft() + QPoint(5, 5));
        QVERIFY(overList == setup || setup->isAncestorOf(overList));
    }

    void exitClosesTheWindowWhichEndsTheProgram() {
        QTest::mouseClick(button("ExitBtn"), Qt::LeftButton);
        // The exit button closes the whole window, not just a panel.
        QVERIFY(!m_window->isVisible());
        // Closing the last window quits the message loop.
        QVERIFY(m_window->testAttribute(Qt::WA_QuitOnClose));
        // With both true, closing this last window ends the event loop.
        QVERIFY(QGuiApplication::quitOnLastWindowClosed());
        QVERIFY(widgets::SystemDialogs::shown().isEmpty());
    }

    void servicePagesOpenInTheBrowser_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("expected");
        // Each row pairs a control with the environment variable that overrides its page; an empty
        // value must still give the built-in page.
        QTest::newRow("logo, default") << "OWM" << QByteArray("SKYLOOM_SERVICE_PAGE") << ""
                                       << "https://openweathermap.org";
        QTest::newRow("logo, set") << "OWM" << QByteArray("SKYLOOM_SERVICE_PAGE") << "http://127.0.0.1:8080/"
                                   << "http://127.0.0.1:8080/";
        QTest::newRow("key page, default") << "Button2" << QByteArray("SKYLOOM_API_KEY_PAGE") << ""
                                           << "https://home.openweathermap.org/api_keys";
        QTest::newRow("key page, set")
            << "Button2" << QByteArray("SKYLOOM_API_KEY_PAGE") << "http://127.0.0.1:8080/keys"
            << "http://127.0.0.1:8080/keys";
    }

    void servicePagesOpenInTheBrowser() {
        QFETCH(QString, control);
        QFETCH(QByteArray, variable);
        QFETCH(QString, setting);
        QFETCH(QString, expected);
        // Set only for the click and removed right after, so the variable cannot leak into later
        // rows or tests.
        qputenv(variable.constData(), setting.toUtf8());
        clickPageControl(control);
        qunsetenv(variable.constData());
        // Exactly one address was opened, and it equals the expected one.
        QCOMPARE(m_browser.opened, QList<QUrl>{QUrl(expected)});
        QVERIFY(widgets::SystemDialogs::shown().isEmpty());
    }

    void otherAddressesAreRefused_data() {
        QTest::addColumn<QString>("setting");
        // A file address with and without a host, a host with no scheme, and two other schemes;
        // the window must refuse each.
        QTest::newRow("local file") << "file:///etc/passwd";
        QTest::newRow("no scheme") << "openweathermap.org";
        QTest::newRow("other program") << "mailto:someone@example.org";
        QTest::newRow("other protocol") << "ftp://127.0.0.1/";
        QTest::newRow("file on a host") << "file://127.0.0.1/etc/passwd";
    }

    void otherAddressesAreRefused() {
        QFETCH(QString, setting);
        qputenv("SKYLOOM_SERVICE_PAGE", setting.toUtf8());
        clickPageControl(QStringLiteral("OWM"));
        qunsetenv("SKYLOOM_SERVICE_PAGE");
        QVERIFY(m_browser.opened.isEmpty());
        // One error box, whose text is the German prefix followed by the raw setting.
        QCOMPARE(widgets::SystemDialogs::shown().size(), 1);
        QCOMPARE(widgets::SystemDialogs::shown().first().kind, widgets::SystemDialogs::Kind::Error);
        QCOMPARE(widgets::SystemDialogs::shown().first().text,
                 QStringLiteral("Ungültige Webadresse: ") + setting);
    }

private:
    void clickPageControl(const QString& name) {
        // Button2 lies on the settings panel, so the panel is opened first; the logo can be
        // clicked on the window directly.
        if (name == QLatin1String("Button2"))
            QTest::mouseClick(button("SetupBtn"), Qt::LeftButton);
        // name is a QString, so the widget is looked up here by findChild instead of the const
        // char* helpers.
        QTest::mouseClick(m_window->findChild<QWidget*>(name), Qt::LeftButton);
    }
};

SKYLOOM_APP_TEST_MAIN(TestMainWindowShell)
#include "tst_mainwindow_shell.moc"
