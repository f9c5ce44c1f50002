#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TAboutDlgForm;
}

namespace about {

// The About dialog: the maker's logo and contact details, with the web and mail lines
// opening the desktop's browser and mail program. OK is both the default and the cancel
// button, so Enter and Esc close the dialog with the result Accepted.
class TAboutDlgForm : public QDialog {
    Q_OBJECT

public:
    explicit TAboutDlgForm(QWidget* AOwner = nullptr);
    ~TAboutDlgForm() override;

public slots:
    void Label2Click();
    void Label3Click();
    void OpenWebSite();
    void OpenMailClient();

private:
    void showMakerDetails();
    void showLogo();

    std::unique_ptr<Ui::TAboutDlgForm> ui;
};

} // namespace about
