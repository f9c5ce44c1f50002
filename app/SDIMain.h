#pragma once

#include <QWidget>

#include <memory>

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

public slots:
    void SetupBtnClick();
    void SetUpPanelExitBtnClick();
    void ExitBtnClick();
    void OWMClick();
    void Button2Click();

private slots:
    // The creation steps, in their order; an error ends them where it happens.
    void FormCreate();

private:
    void setUpWindow();
    void setUpLists();
    void setUpPlacesNavigator();
    void connectHandlers();

    // Creation step: the program-wide short date format.
    void applyShortDateFormat();

    std::unique_ptr<Ui::SDIAppForm> ui;
};
