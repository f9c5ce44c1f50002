#pragma once

#include <QWidget>

#include <memory>

class QCloseEvent;
class QKeyEvent;
class QPaintEvent;
class QShowEvent;
class TWeatherForecast;

namespace about {
class TCEVersionInfo;
}

namespace archive {
class ArchiveDatabase;
class ArchiveTable;
class Clock;
class PollLock;
class PollSchedule;
} // namespace archive

namespace Ui {
class OrtePanelForm;
class SDIAppForm;
class SetupPanelForm;
} // namespace Ui

namespace app {

// The main window: place search, current weather, forecast, and the settings and
// saved places panels that lie over its middle.
class TSDIAppForm : public QWidget {
    Q_OBJECT
public:
    // The archive beside the running program, the system clock.
    explicit TSDIAppForm(QWidget* parent = nullptr);
    // The archive beside programFilePath; polling and archiving read the time from clock,
    // which must outlive the window.
    TSDIAppForm(const QString& programFilePath, const archive::Clock& clock, QWidget* parent = nullptr);
    ~TSDIAppForm() override;

    TWeatherForecast* WeatherForecast() const { return m_weatherForecast; }
    // Whether the requests of the component's stored settings, which run right after the window
    // first shows, are still to come or under way.
    bool startUpPending() const { return m_startUp != StartUp::Done; }
    // The connection and table views the other windows share.
    archive::ArchiveDatabase& Database() const { return *m_database; }
    // The poll timer.
    archive::PollSchedule& WetterTimer() const { return *m_wetterTimer; }
    // Builds the settings and places panels, hidden, unless they are built already. The window
    // builds them right after it is first drawn, or when it first needs them.
    void buildPanels();

public slots:
    void SetupBtnClick();
    void SetUpPanelExitBtnClick();
    void ExitBtnClick();
    void OWMClick();
    void Button2Click();
    void cxButton1Click();
    void GraphBtnClick();
    void HistorieBtnClick();
    void OpenBtnClick();
    void eLocKeyUp(QKeyEvent* event);
    // Enter in the key box: stores the user's own key, or removes it when the box is empty.
    void eKeyKeyUp();

    // Places list and archive.
    void ListeBtnClick();
    void ListeExitBtnClick();
    void AuswahlBtnClick();
    void SaveBtnClick();
    void ArchivBtnClick();

    // Automatic polling.
    void AbfrageStartBtnClick();
    void AbfrageStopBtnClick();
    void WetterTimerTimer();
    // Archives a reading of every saved place marked for polling.
    void PollPlaces();
    // Reads the poll hours from Setup and arms the poll timer, unless another running program
    // polls the archive already.
    void StartPolling();

    // Lists the places the service finds for the text of eLoc; shows the weather of a single one.
    void SearchPlaces();
    // Shows the current weather and the forecast of the place selected in LocList.
    void ShowWeather();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Stores what is still pending in the settings and places panels: a change the user made
    // is not dropped on the way out.
    void closeEvent(QCloseEvent* event) override;

private slots:
    // The creation steps, in their order; an error ends them where it happens.
    void FormCreate();

private:
    void createWeatherForecast();
    // The stored settings of the component, whose writes ask the service about the default place,
    // after the user's own key: the keyring answers over D-Bus, which may take a while, so both
    // wait until the window is on screen.
    void applyStoredSettings();
    void setUpWindow();
    void setUpLists();
    void setUpPlacesNavigator();
    void setUpPlacesGrid();
    void setUpSettingsPanel();
    void connectHandlers();
    void connectPanelHandlers();
    // The panels, built first if need be.
    Ui::SetupPanelForm& settingsPanel();
    Ui::OrtePanelForm& placesPanel();

    // Creation steps.
    void showVersionInCaption();
    void showApiKey();
    void applyShortDateFormat();
    void OpenTables();

    // Stores the pending change of a table shown in a panel; throws the store's error.
    static void storePendingChange(archive::ArchiveTable& table);
    // Whether the Setup row lets the poll run; never throws, as the poll timer asks it.
    bool pollingSwitchedOn() const noexcept;

    // Puts the built-in key back into the component and shows it; the user's searches and the
    // poll always ask with it.
    void restoreBuiltInKey();
    // The notice line: one line of news, never a box.
    void notify(const QString& text);

    const QString m_programFilePath;
    const archive::Clock& m_clock;
    std::unique_ptr<Ui::SDIAppForm> ui;
    // Built by buildPanels(): hidden at first, they need not delay the window's first drawing.
    std::unique_ptr<Ui::SetupPanelForm> m_settingsUi;
    std::unique_ptr<Ui::OrtePanelForm> m_placesUi;
    TWeatherForecast* m_weatherForecast = nullptr;
    about::TCEVersionInfo* CEVersionInfo1 = nullptr;
    // Closed before the controls bound to its tables go.
    std::unique_ptr<archive::ArchiveDatabase> m_database;
    std::unique_ptr<archive::PollSchedule> m_wetterTimer;
    // Held while the poll timer is armed, so one running program polls an archive.
    std::unique_ptr<archive::PollLock> m_pollLock;
    // Stored settings are applied once the window is first drawn (or shortly after it is shown,
    // should it not be drawn, e.g. minimized).
    void queueStoredSettings();
    enum class StartUp { Waiting, Shown, Queued, Done } m_startUp = StartUp::Waiting;
};

} // namespace app
