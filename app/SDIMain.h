#pragma once

#include <QWidget>

#include <memory>

class QKeyEvent;
class TCEVersionInfo;
class TWeatherForecast;

namespace Ui {
class SDIAppForm;
}

// The main window: place search, current weather, forecast, and the settings and
// saved places panels that lie over its middle.
class TSDIAppForm : public QWidget {
    Q_OBJECT
public:
    explicit TSDIAppForm(QWidget* parent = nullptr);
    ~TSDIAppForm() override;

    TWeatherForecast* WeatherForecast() const { return m_weatherForecast; }

public slots:
    void SetupBtnClick();
    void SetUpPanelExitBtnClick();
    void ExitBtnClick();
    void OWMClick();
    void Button2Click();
    void cxButton1Click();
    void GraphBtnClick();
    void OpenBtnClick();
    void eLocKeyUp(QKeyEvent* event);

    // Lists the places the service finds for the text of eLoc; shows the weather of a single one.
    void SearchPlaces();
    // Shows the current weather and the forecast of the place selected in LocList.
    void ShowWeather();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    // The creation steps, in their order; an error ends them where it happens.
    void FormCreate();

private:
    void createWeatherForecast();
    void setUpWindow();
    void setUpLists();
    void setUpPlacesNavigator();
    void connectHandlers();

    // Creation steps.
    void showVersionInCaption();
    void showApiKey();
    void applyShortDateFormat();

    // Puts the built-in key back into the component and shows it; the user's searches and the
    // poll always ask with it.
    void restoreBuiltInKey();
    void showCurrentWeather();
    void showForecast();

    std::unique_ptr<Ui::SDIAppForm> ui;
    TWeatherForecast* m_weatherForecast = nullptr;
    TCEVersionInfo* CEVersionInfo1 = nullptr;
};
