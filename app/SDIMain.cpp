/*
 * Runs the main window: it ties the weather component, the archive database, the poll schedule and
 * the poll lock to the controls. The constructor builds the main layout and connects its handlers,
 * then FormCreate opens the tables and starts polling. The first show or paint moves m_startUp
 * from Waiting through Shown and Queued to Done, so applyStoredSettings, which builds the panels
 * and loads the stored key and settings, runs once from the event loop. A search runs
 * SearchPlaces, then ShowWeather for the chosen place; the poll timer runs PollPlaces once the
 * service is idle.
 */
#include "app/SDIMain.h"

#include "ui_OrtePanel.h"
#include "ui_SDIMAIN.h"
#include "ui_SetupPanel.h"

#include "about/About.h"
#include "about/CEVersionInfo.h"
#include "app/EnterKey.h"
#include "app/Globals.h"
#include "app/Notices.h"
#include "app/Pictures.h"
#include "app/PlacesGrid.h"
#include "app/RecordBinding.h"
#include "app/ReportList.h"
#include "app/ServicePages.h"
#include "app/Skin.h"
#include "app/SkyloomApplication.h"
#include "app/TableNavigation.h"
#include "app/WeatherDisplay.h"
#include "app/WeatherService.h"
#include "archive/ArchiveDatabase.h"
#include "archive/ArchiveReading.h"
#include "archive/Clock.h"
#include "archive/PollLock.h"
#include "archive/PollPass.h"
#include "archive/PollSchedule.h"
#include "archive/SavedPlaces.h"
#include "graph/GraphWindows.h"
#include "history/HistoryWindows.h"
#include "weather/ApiKeyStore.h"
#include "weather/DisplayTexts.h"
#include "weather/Protocol.h"
#include "weather/SearchText.h"
#include "weather/ServiceAction.h"
#include "weather/ServiceNotice.h"
#include "weather/ServiceSettings.h"
#include "weather/WeatherForecast.h"
#include "widgets/GuardedHandler.h"
#include "widgets/ShortDate.h"
#include "widgets/SystemDialogs.h"
#include "widgets/WaitCursor.h"
#include "widgets/WindowSetup.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QTimer>

#include <limits>

namespace app {

using widgets::callGuarded;
using widgets::ClickableLabel;
using widgets::connectGuarded;

namespace {

// Field names in the archive tables, shared by the grid, the record binding and the reads below,
// so each is spelled once.
const QString kPlaceField = QStringLiteral("Orte");
const QString kPollField = QStringLiteral("IsAbfrage");
const QString kSwitchField = QStringLiteral("IsWetterArchiv");

// A stored hour that does not fit the 16-bit hour must not wrap round into a real one.
qint16 pollHour(int stored) {
    // Example: a stored 70000 lies above 32767 and becomes -1 instead of wrapping to 4464; a
    // stored 7 stays 7.
    return stored < std::numeric_limits<qint16>::min() || stored > std::numeric_limits<qint16>::max()
               ? qint16(-1)
               : static_cast<qint16>(stored);
}

} // namespace

// Delegates to the full constructor with the running program's path and the system clock.
TSDIAppForm::TSDIAppForm(QWidget* parent)
    : TSDIAppForm(QCoreApplication::applicationFilePath(), archive::systemClock(), parent) {}

// The poll schedule is given the same clock as the window, so polling and archiving read one time
// source.
TSDIAppForm::TSDIAppForm(const QString& programFilePath, const archive::Clock& clock, QWidget* parent)
    : QWidget(parent), m_programFilePath(programFilePath), m_clock(clock),
      ui(std::make_unique<Ui::SDIAppForm>()), m_database(std::make_unique<archive::ArchiveDatabase>()),
      m_wetterTimer(std::make_unique<archive::PollSchedule>(clock)),
      m_pollLock(std::make_unique<archive::PollLock>()) {
    // Before the controls exist: set later, the window flags would make every control polish again.
    setUpWindow();
    // Made before FormCreate, whose StartPolling sets the component's key and switches it on.
    createWeatherForecast();
    holdInputWhileWaiting(this);
    CEVersionInfo1 = new about::TCEVersionInfo(this);
    // This builds the main layout only; the settings and places panels come later from
    // buildPanels.
    ui->setupUi(this);
    widgets::inheritLayoutFonts(this);
    showMainWindowPictures(*ui);
    setUpLists();
    connectHandlers();
    // Runs last, once the controls and handlers exist, since its steps write to the notice line
    // and show boxes.
    FormCreate();
}

TSDIAppForm::~TSDIAppForm() {
    // No poll may start while the window is taken down.
    m_wetterTimer->Stop();
}

void TSDIAppForm::createWeatherForecast() {
    m_weatherForecast = new TWeatherForecast(this);
    // The settings that ask nothing; the rest follow once the window shows.
    m_weatherForecast->SetActive(true);
    m_weatherForecast->SetAPIKey(weather::BuiltInApiKey());
}

void TSDIAppForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Later shows find the state past Waiting and do nothing, so stored settings are applied at
    // most once.
    if (m_startUp == StartUp::Waiting) {
        m_startUp = StartUp::Shown;
        QTimer::singleShot(250, this, &TSDIAppForm::queueStoredSettings);
    }
}

void TSDIAppForm::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // Every paint calls this, but only the first one after the first show finds the state Shown.
    queueStoredSettings();
}

void TSDIAppForm::queueStoredSettings() {
    // A service that is slow or hangs must not keep the window from showing, nor may setting up
    // the network delay its first drawing.
    if (m_startUp == StartUp::Shown) {
        m_startUp = StartUp::Queued;
        // The Queued state stops the timer and a paint from both queuing the call; queued, it runs
        // from the event loop after the current paint or timer returns.
        QMetaObject::invokeMethod(this, &TSDIAppForm::applyStoredSettings, Qt::QueuedConnection);
    }
}

void TSDIAppForm::applyStoredSettings() {
    callGuarded([this] {
        buildPanels();
        loadStoredUserApiKey(*m_weatherForecast);
        showApiKey();
        applyStoredWeatherSettings(*m_weatherForecast);
    });
    // Done is set even when a step fails inside callGuarded, so startUpPending() turns false and
    // nothing is retried.
    m_startUp = StartUp::Done;
}

void TSDIAppForm::setUpWindow() {
    // Fixed single border with the system menu and close button only.
    widgets::setFixedWindowFrame(this, Qt::Window, QSize(854, 556));
    widgets::placeInScreenCentre(this);
}

void TSDIAppForm::setUpLists() {
    // Four widths for the places list and eight for the forecast list; setUpReportList resizes
    // only as many sections as widths are given.
    setUpReportList(ui->LocList, {220, 220, 100, 100});
    setUpReportList(ui->WFList, {80, 200, 80, 100, 80, 80, 80, 80});
}

void TSDIAppForm::buildPanels() {
    // settingsPanel(), placesPanel() and the start-up path all call this, so every call after the
    // first returns here.
    if (m_settingsUi) {
        return;
    }
    m_settingsUi = std::make_unique<Ui::SetupPanelForm>();
    m_settingsUi->setupUi(this);
    m_placesUi = std::make_unique<Ui::OrtePanelForm>();
    m_placesUi->setupUi(this);
    // Before the grid is bound: its columns are measured in characters of its font.
    widgets::inheritLayoutFonts(this);
    showPanelPictures(*m_settingsUi, *m_placesUi);
    setUpPlacesNavigator();
    setUpPlacesGrid();
    setUpSettingsPanel();
    connectPanelHandlers();
    // showApiKey did nothing at creation, when no panel existed; this puts the key into eKey now.
    showApiKey();
}

Ui::SetupPanelForm& TSDIAppForm::settingsPanel() {
    buildPanels();
    return *m_settingsUi;
}

Ui::OrtePanelForm& TSDIAppForm::placesPanel() {
    buildPanels();
    return *m_placesUi;
}

void TSDIAppForm::setUpPlacesNavigator() {
    bindPlacesNavigator(m_placesUi->cxDBNavigator1, m_database->OrteTable(), this);
}

void TSDIAppForm::setUpPlacesGrid() {
    QTableView* grid = m_placesUi->OrteGrid;
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    keepSelectionVisible(grid);
    // The grid shows the Orte table with the place and poll flag fields; AuswahlBtnClick reads the
    // same place field.
    bindPlacesGrid(grid, m_database->OrteTable(), kPlaceField, kPollField);
}

void TSDIAppForm::setUpSettingsPanel() {
    archive::ArchiveTable& setup = m_database->SetUpTable();
    m_settingsUi->cxDBNavigator2->setDataSet(new TableNavigation(setup, this));
    // Parented to the window, the binding lasts as long as it does and keeps the check box and
    // hour edits in step with the Setup row.
    auto* binding = new RecordBinding(setup, this);
    binding->bindCheck(m_settingsUi->cxDBCheckBox29, kSwitchField);
    // Whole hours of the day, or empty; an hour that could never come round is not taken.
    const QRegularExpression hour(QStringLiteral("[01]?[0-9]|2[0-3]"));
    const QList<std::pair<QLineEdit*, QString>> hours{
        {m_settingsUi->wwDBEdit61, QStringLiteral("Zeit1")},
        {m_settingsUi->wwDBEdit62, QStringLiteral("Zeit2")},
        {m_settingsUi->wwDBEdit63, QStringLiteral("Zeit3")},
    };
    for (const auto& [edit, field] : hours) {
        edit->setValidator(new QRegularExpressionValidator(hour, edit));
        // Zeit1 to Zeit3 are the same fields StartPolling reads as poll hours.
        binding->bindNumber(edit, field);
    }
}

void TSDIAppForm::connectHandlers() {
    connectGuarded(ui->SetupBtn, &QPushButton::clicked, this, &TSDIAppForm::SetupBtnClick);
    connectGuarded(ui->ExitBtn, &QPushButton::clicked, this, &TSDIAppForm::ExitBtnClick);
    connectGuarded(ui->OWM, &ClickableLabel::clicked, this, &TSDIAppForm::OWMClick);
    connectGuarded(ui->cxButton1, &QPushButton::clicked, this, &TSDIAppForm::cxButton1Click);
    connectGuarded(ui->GraphBtn, &QPushButton::clicked, this, &TSDIAppForm::GraphBtnClick);
    connectGuarded(ui->HistorieBtn, &QPushButton::clicked, this, &TSDIAppForm::HistorieBtnClick);
    connectGuarded(ui->OpenBtn, &QPushButton::clicked, this, &TSDIAppForm::OpenBtnClick);
    // A double click shows the weather of that place; SearchPlaces calls ShowWeather itself when
    // one place is found.
    connectGuarded(ui->LocList, &QTreeWidget::itemDoubleClicked, this, &TSDIAppForm::ShowWeather);
    connectGuarded(ui->ListeBtn, &QPushButton::clicked, this, &TSDIAppForm::ListeBtnClick);
    connectGuarded(ui->SaveBtn, &QPushButton::clicked, this, &TSDIAppForm::SaveBtnClick);
    connectGuarded(ui->ArchivBtn, &QPushButton::clicked, this, &TSDIAppForm::ArchivBtnClick);
    connectGuarded(ui->AbfrageStartBtn, &QPushButton::clicked, this, &TSDIAppForm::AbfrageStartBtnClick);
    connectGuarded(ui->AbfrageStopBtn, &QPushButton::clicked, this, &TSDIAppForm::AbfrageStopBtnClick);
    // The schedule signals pollDue at its hours; the handler defers the pass until the service is
    // idle.
    connectGuarded(m_wetterTimer.get(), &archive::PollSchedule::pollDue, this,
                   &TSDIAppForm::WetterTimerTimer);
    // eLoc's key releases reach eventFilter, which hands them to eLocKeyUp.
    ui->eLoc->installEventFilter(this);
}

void TSDIAppForm::connectPanelHandlers() {
    connectGuarded(m_settingsUi->SetUpPanelExitBtn, &QPushButton::clicked, this,
                   &TSDIAppForm::SetUpPanelExitBtnClick);
    connectGuarded(m_settingsUi->Button2, &QPushButton::clicked, this, &TSDIAppForm::Button2Click);
    connectGuarded(m_placesUi->ListeExitBtn, &QPushButton::clicked, this, &TSDIAppForm::ListeExitBtnClick);
    connectGuarded(m_placesUi->AuswahlBtn, &QPushButton::clicked, this, &TSDIAppForm::AuswahlBtnClick);
    // eKey exists only once the panel is built, so its filter is installed here rather than in
    // connectHandlers.
    m_settingsUi->eKey->installEventFilter(this);
}

bool TSDIAppForm::eventFilter(QObject* watched, QEvent* event) {
    // eLoc's releases all go to eLocKeyUp, which checks for Enter itself; for eKey the check is
    // made here, and m_settingsUi is tested first since the panel may not exist yet.
    if (watched == ui->eLoc && event->type() == QEvent::KeyRelease) {
        callGuarded([this, event] { eLocKeyUp(static_cast<QKeyEvent*>(event)); });
    } else if (m_settingsUi && watched == m_settingsUi->eKey && event->type() == QEvent::KeyRelease &&
               isPlainEnterRelease(static_cast<QKeyEvent*>(event))) {
        callGuarded([this] { eKeyKeyUp(); });
    }
    // The base call does not stop the event, so the edit still handles the key.
    return QWidget::eventFilter(watched, event);
}

void TSDIAppForm::FormCreate() {
    // An error ends the steps where it happens; the window opens all the same.
    callGuarded([this] {
        // OpenTables opens Setup, which StartPolling reads; a failure there skips StartPolling.
        showVersionInCaption();
        showApiKey();
        applyShortDateFormat();
        OpenTables();
        StartPolling();
    });
}

void TSDIAppForm::closeEvent(QCloseEvent* event) {
    // Each table is stored under its own guard, so a failure with Setup still lets Orte be stored,
    // and the window closes either way.
    callGuarded([this] { storePendingChange(m_database->SetUpTable()); });
    callGuarded([this] { storePendingChange(m_database->OrteTable()); });
    QWidget::closeEvent(event);
}

void TSDIAppForm::showVersionInCaption() {
    setWindowTitle(QStringLiteral("Skyloom    Version  ") + CEVersionInfo1->FileVersion());
}

void TSDIAppForm::showApiKey() {
    // The settings panel shows it once built.
    if (m_settingsUi) {
        m_settingsUi->eKey->setText(m_weatherForecast->APIKey());
    }
}

void TSDIAppForm::applyShortDateFormat() {
    widgets::setProgramShortDateFormat();
}

void TSDIAppForm::OpenTables() {
    QStringList messages;
    try {
        // Problems that need no stop come back as messages, each shown in a box once the tables
        // are open.
        messages = m_database->OpenTables(m_programFilePath);
    } catch (...) {
        // The program folder is known before connecting can fail.
        AppPath = m_database->AppPath();
        // The error still leaves, ending FormCreate's steps before StartPolling.
        throw;
    }
    AppPath = m_database->AppPath();
    for (const QString& message : messages) {
        widgets::SystemDialogs::information(this, message);
    }
}

void TSDIAppForm::storePendingChange(archive::ArchiveTable& table) {
    // Only a row in edit state is posted; any other state is left alone, and a failing Post throws
    // to the caller.
    if (table.State() == archive::TableState::Edit) {
        table.Post();
    }
}

void TSDIAppForm::SetupBtnClick() {
    // The button toggles; a visible panel is closed through the exit handler, so its pending
    // change is stored first.
    if (settingsPanel().SetupPanel->isVisible()) {
        SetUpPanelExitBtnClick();
    } else {
        settingsPanel().SetupPanel->show();
    }
}

void TSDIAppForm::SetUpPanelExitBtnClick() {
    // A change that cannot be stored keeps the panel open, with the change still in it.
    storePendingChange(m_database->SetUpTable());
    settingsPanel().SetupPanel->hide();
}

void TSDIAppForm::ExitBtnClick() {
    close();
}

void TSDIAppForm::OWMClick() {
    // openServicePage checks the address and throws for a bad one or a browser that will not
    // start.
    openServicePage(servicePage());
}

void TSDIAppForm::Button2Click() {
    openServicePage(apiKeyPage());
}

void TSDIAppForm::cxButton1Click() {
    about::TAboutDlgForm dialog(this);
    widgets::SystemDialogs::runModal(dialog);
}

void TSDIAppForm::GraphBtnClick() {
    // The graph draws the buffer last given to showForecast, in its temperature units, for
    // CurrentPlace.
    windows::showGraph(ForecastBuffer, CurrentPlace, this,
                       graph::ForecastUnits{ForecastBuffer.TemperatureUnits});
}

void TSDIAppForm::HistorieBtnClick() {
    windows::showHistory(*m_database, this);
}

void TSDIAppForm::restoreBuiltInKey() {
    m_weatherForecast->SetAPIKey(weather::BuiltInApiKey());
    // settingsPanel() builds the panels if needed, so this works before the first paint as well.
    settingsPanel().eKey->setText(m_weatherForecast->APIKey());
}

void TSDIAppForm::eKeyKeyUp() {
    const QString typed = settingsPanel().eKey->text().trimmed();
    notify(weather::EnterApiKey(typed));
    // An empty or well-formed entry puts the built-in key back into the component and box; a
    // malformed one stays in the box as typed.
    if (typed.isEmpty() || weather::IsWellFormedApiKey(typed)) {
        restoreBuiltInKey();
    }
}

void TSDIAppForm::notify(const QString& text) {
    ui->lNotice->setText(text);
}

void TSDIAppForm::eLocKeyUp(QKeyEvent* event) {
    if (!isPlainEnterRelease(event)) {
        return;
    }
    restoreBuiltInKey();
    m_weatherForecast->SetActive(true);
    SearchPlaces();
    // Read after SearchPlaces rewrote eLoc, so CurrentPlace holds the search text as sent.
    CurrentPlace = ui->eLoc->text();
}

void TSDIAppForm::OpenBtnClick() {
    restoreBuiltInKey();
    m_weatherForecast->SetActive(true);
    SearchPlaces();
}

void TSDIAppForm::SearchPlaces() {
    weather::ServiceAction action;
    widgets::WaitCursor wait;
    // The old results go first, so a failed search leaves the list empty.
    ui->LocList->clear();
    // eLoc is rewritten with the prepared search text, and every later use reads it back from
    // eLoc.
    ui->eLoc->setText(weather::SearchTextFromInput(ui->eLoc->text()));

    // The order of these writes decides which requests go out, and for which place.
    m_weatherForecast->SetLocation(ui->eLoc->text());
    // The key sent is eKey's text, which each caller shown sets through restoreBuiltInKey just
    // before.
    m_weatherForecast->SetAPIKey(settingsPanel().eKey->text());
    m_weatherForecast->SetLanguage(languageAt(settingsPanel().cbLang->currentIndex()));
    m_weatherForecast->SetUnits(unitsAt(settingsPanel().cbUnits->currentIndex()));
    // On failure the notice names the search text and the list stays empty.
    if (!m_weatherForecast->FindLocations()) {
        notify(weather::FailureNotice(*m_weatherForecast, ui->eLoc->text()));
        return;
    }
    // No place found is reported; any result clears the notice line.
    notify(m_weatherForecast->LocationCount() == 0 ? weather::PlaceNotFoundNotice(ui->eLoc->text())
                                                   : QString());
    // LocationCount is unsigned, hence the quint32 index.
    for (quint32 i = 0; i < m_weatherForecast->LocationCount(); ++i) {
        appendReportRow(ui->LocList, weather::PlaceRow(m_weatherForecast->Locations(i)));
    }
    if (ui->LocList->topLevelItemCount() > 0) {
        // The first place is made current, so ShowWeather and SaveBtnClick find a row without a
        // click.
        ui->LocList->setCurrentItem(ui->LocList->topLevelItem(0));
    }
    // The cursor comes back before focus moves and before ShowWeather, which sets its own.
    wait.restore();
    ui->LocList->setFocus();
    // With several places the user picks one by double click.
    if (ui->LocList->topLevelItemCount() == 1) {
        ShowWeather();
    }
}

void TSDIAppForm::ShowWeather() {
    const QTreeWidgetItem* row = ui->LocList->currentItem();
    // With no current row, as after an empty search, nothing is asked.
    if (!row) {
        return;
    }
    weather::ServiceAction action;
    widgets::WaitCursor wait;
    ui->WFList->clear();
    // The first two cells joined by ", " become lLoc's text, and that text is sent as the
    // location.
    ui->lLoc->setText(row->text(0) + QStringLiteral(", ") + row->text(1));

    m_weatherForecast->SetAPIKey(settingsPanel().eKey->text());
    m_weatherForecast->SetLanguage(languageAt(settingsPanel().cbLang->currentIndex()));
    m_weatherForecast->SetUnits(unitsAt(settingsPanel().cbUnits->currentIndex()));
    m_weatherForecast->SetLocation(ui->lLoc->text());

    // Only a failed forecast after failed requests stops the display.
    const QString earlierError = m_weatherForecast->GetLastError();
    const QString earlierNotice = weather::FailureNotice(*m_weatherForecast, ui->lLoc->text());
    // earlierError and earlierNotice are taken before the refresh, so they describe requests
    // already made; the display stops only when such an error exists and the forecast also failed.
    // Example: an earlier error with a forecast read still shows the weather.
    const bool forecastRead = m_weatherForecast->RefreshForecast();
    notify(weather::DisplayNotice(*m_weatherForecast, forecastRead, earlierNotice, ui->lLoc->text()));
    if (!earlierError.isEmpty() && !forecastRead) {
        return;
    }
    const archive::DataFolders& folders = m_database->Folders();
    // A folder that cannot be made shows as the icon file's own error, in German, below.
    folders.makeIconFolder();
    // Icons are fetched into the folder before the current weather and forecast are shown from it.
    m_weatherForecast->DownloadIcons(folders.iconFolder());
    showCurrentWeather(*ui, m_weatherForecast->CurrentWeather(), folders.iconFolder());
    // ForecastBuffer is the same buffer GraphBtnClick draws.
    showForecast(*ui, *m_weatherForecast, ForecastBuffer);
    wait.restore();
    ui->eLoc->setFocus();
}

void TSDIAppForm::ListeBtnClick() {
    placesPanel().OrtePanel->show();
}

void TSDIAppForm::ListeExitBtnClick() {
    // A change that fails to store throws before the hide, so the panel stays open.
    storePendingChange(m_database->OrteTable());
    placesPanel().OrtePanel->hide();
}

void TSDIAppForm::AuswahlBtnClick() {
    archive::ArchiveTable& orte = m_database->OrteTable();
    // The pending edit is stored first, so the place read next is the stored one.
    storePendingChange(orte);
    restoreBuiltInKey();
    ui->eLoc->setText(orte.AsString(kPlaceField));
    m_weatherForecast->SetActive(true);
    SearchPlaces();
    placesPanel().OrtePanel->hide();
    // As in eLocKeyUp, CurrentPlace takes the prepared text; the panel hides only if the search
    // returned without throwing.
    CurrentPlace = ui->eLoc->text();
}

void TSDIAppForm::SaveBtnClick() {
    const QTreeWidgetItem* row = ui->LocList->currentItem();
    // A current row that is not selected is not saved.
    if (!row || !row->isSelected()) {
        return;
    }
    // The name as the service spells it, without the country.
    const archive::SavePlaceResult saved = archive::SavePlace(m_database->OrteTable(), row->text(0));
    // Only these two outcomes are reported; any other shows nothing.
    if (saved == archive::SavePlaceResult::AlreadyThere) {
        widgets::SystemDialogs::information(this, QStringLiteral("Ort ist schon vorhanden!"));
    } else if (saved == archive::SavePlaceResult::Saved) {
        notify(Notices::PlaceSaved());
    }
}

void TSDIAppForm::ArchivBtnClick() {
    // Only a reading fetched for the place shown is stored: a failure is no measurement.
    QDateTime at;
    const archive::ArchiveOutcome outcome =
        archive::ArchiveCurrentReading(m_database->WetterHistTable(), *m_weatherForecast, m_clock, &at);
    notify(Notices::Archiving(outcome, m_weatherForecast->Location(), at));
}

void TSDIAppForm::StartPolling() {
    archive::ArchiveTable& setup = m_database->SetUpTable();
    // The hours that run are the hours stored.
    storePendingChange(setup);
    // Each hour goes through pollHour, so a stored value out of the 16-bit range becomes -1 rather
    // than a wrapped hour.
    PollHour1 = pollHour(setup.AsInteger(QStringLiteral("Zeit1")));
    PollHour2 = pollHour(setup.AsInteger(QStringLiteral("Zeit2")));
    PollHour3 = pollHour(setup.AsInteger(QStringLiteral("Zeit3")));
    // The poll asks with the built-in key, whatever eKey holds.
    m_weatherForecast->SetAPIKey(weather::BuiltInApiKey());
    m_weatherForecast->SetActive(true);
    if (!m_pollLock->Acquire(m_database->DatabaseFolder())) {
        // When another program holds the lock, a timer armed earlier is stopped as well.
        m_wetterTimer->Stop();
        notify(Notices::PollingElsewhere());
        return;
    }
    // The switch is passed as a callback, so the schedule can read the Setup check box again later
    // instead of taking its value now.
    m_wetterTimer->Start(PollHour1, PollHour2, PollHour3, [this] { return pollingSwitchedOn(); });
    notify(Notices::PollingActive(m_wetterTimer->Hours(), pollingSwitchedOn()));
}

bool TSDIAppForm::pollingSwitchedOn() const noexcept {
    try {
        const archive::ArchiveTable& setup = m_database->SetUpTable();
        // A closed table counts as off; any exception becomes false, keeping the noexcept promise.
        return setup.IsOpen() && setup.AsBoolean(kSwitchField);
    } catch (...) {
        return false;
    }
}

void TSDIAppForm::AbfrageStartBtnClick() {
    StartPolling();
}

void TSDIAppForm::AbfrageStopBtnClick() {
    m_wetterTimer->Stop();
    // The lock goes with the timer, so another program may then take up polling.
    m_pollLock->Release();
    notify(Notices::PollingStopped());
}

void TSDIAppForm::WetterTimerTimer() {
    // The pass waits for an idle service and then runs guarded.
    runWhenServiceIdle(this, [this] { callGuarded([this] { PollPlaces(); }); });
}

void TSDIAppForm::PollPlaces() {
    // The start comes from the injected clock for the notice.
    const QTime started = m_clock.now().time();
    const archive::PollPassResult result =
        archive::PollPlaces(*m_weatherForecast, m_database->OrteTable(), m_database->WetterHistTable(),
                            m_clock, [this](const QString& place) {
                                // For each place polled, eKey shows the key in use and
                                // CurrentPlace follows that place.
                                settingsPanel().eKey->setText(m_weatherForecast->APIKey());
                                CurrentPlace = place;
                            });
    // An incomplete pass adds the failure notice for the place where it stopped; a complete one
    // passes an empty text.
    notify(Notices::PollPass(
        started, result,
        result.complete ? QString() : weather::FailureNotice(*m_weatherForecast, result.failedPlace)));
}

} // namespace app
