#include "SDIMain.h"

#include "ui_SDIMAIN.h"

#include "Handler.h"
#include "ReportList.h"
#include "ServicePages.h"
#include "ShortDate.h"
#include "Skin.h"
#include "SkyloomApplication.h"

#include <QHeaderView>
#include <QScreen>

TSDIAppForm::TSDIAppForm(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::SDIAppForm>()) {
    ui->setupUi(this);
    inheritLayoutFonts(this);
    setUpWindow();
    setUpLists();
    setUpPlacesNavigator();
    connectHandlers();
    FormCreate();
}

TSDIAppForm::~TSDIAppForm() = default;

void TSDIAppForm::setUpWindow() {
    // Fixed single border with the system menu and close button only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(854, 556);
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void TSDIAppForm::setUpLists() {
    setUpReportList(ui->LocList, {220, 220, 100, 100});
    setUpReportList(ui->WFList, {80, 200, 80, 100, 80, 80, 80, 80});

    ui->OrteGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    keepSelectionVisible(ui->OrteGrid);
}

void TSDIAppForm::setUpPlacesNavigator() {
    DataNavigator* nav = ui->cxDBNavigator1;
    nav->setHint(DataNavigator::First, QStringLiteral("Gehe zum ersten Datensatz."));
    nav->setHint(DataNavigator::Prior, QStringLiteral("Gehe zum vorherigen Datensatz."));
    nav->setHint(DataNavigator::Next, QStringLiteral("Gehe zum nächsten Datensatz."));
    nav->setHint(DataNavigator::Last, QStringLiteral("Gehe zum letzten Datensatz."));
    nav->setHint(DataNavigator::Delete, QStringLiteral("Aktuellen Datensatz löschen."));
    nav->setHint(DataNavigator::Edit, QStringLiteral("Aktuellen Datensatz bearbeiten."));
    nav->setHint(DataNavigator::Post, QStringLiteral("Änderuen speichern."));
    nav->setHint(DataNavigator::Cancel, QStringLiteral("Bearbeitung abbrechen"));
    nav->setHint(DataNavigator::Refresh, QStringLiteral("Datensätze neu abrufen."));
    // Each bookmark button is described by what it does.
    nav->setHint(DataNavigator::SaveBookmark, QStringLiteral("Lesezeichen auf aktuellem Datensatz setzen."));
    nav->setHint(DataNavigator::GotoBookmark, QStringLiteral("Zum Datensatz mit Lesezeichen gehen."));
}

void TSDIAppForm::connectHandlers() {
    connectHandler(ui->SetupBtn, &QPushButton::clicked, this, &TSDIAppForm::SetupBtnClick);
    connectHandler(ui->SetUpPanelExitBtn, &QPushButton::clicked, this, &TSDIAppForm::SetUpPanelExitBtnClick);
    connectHandler(ui->ExitBtn, &QPushButton::clicked, this, &TSDIAppForm::ExitBtnClick);
    connectHandler(ui->OWM, &ClickableLabel::clicked, this, &TSDIAppForm::OWMClick);
    connectHandler(ui->Button2, &QPushButton::clicked, this, &TSDIAppForm::Button2Click);
}

void TSDIAppForm::FormCreate() {
    // An error ends the steps where it happens; the window opens all the same.
    runGuarded([this] { applyShortDateFormat(); });
}

void TSDIAppForm::applyShortDateFormat() {
    setProgramShortDateFormat();
}

void TSDIAppForm::SetupBtnClick() {
    ui->SetupPanel->setVisible(!ui->SetupPanel->isVisible());
}

void TSDIAppForm::SetUpPanelExitBtnClick() {
    ui->SetupPanel->hide();
}

void TSDIAppForm::ExitBtnClick() {
    close();
}

void TSDIAppForm::OWMClick() {
    openServicePage(servicePage());
}

void TSDIAppForm::Button2Click() {
    openServicePage(apiKeyPage());
}
