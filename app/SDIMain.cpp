#include "SDIMain.h"

#include "ui_SDIMAIN.h"

#include "About.h"
#include "CEVersionInfo.h"
#include "DisplayTexts.h"
#include "Globals.h"
#include "Handler.h"
#include "Protocol.h"
#include "ReportList.h"
#include "SearchText.h"
#include "ServicePages.h"
#include "ServiceSettings.h"
#include "ShortDate.h"
#include "Skin.h"
#include "SkyloomApplication.h"
#include "WaitCursor.h"
#include "WeatherForecast.h"
#include "WetterGraph.h"

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPixmap>
#include <QScreen>

namespace {

TLanguage languageAt(int index) {
    return index >= 0 && index < LanguageCount ? static_cast<TLanguage>(index) : TLanguage::English;
}

TUnits unitsAt(int index) {
    return index == 1 ? TUnits::Imperial : TUnits::Metric;
}

} // namespace

TSDIAppForm::TSDIAppForm(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::SDIAppForm>()) {
    createWeatherForecast();
    CEVersionInfo1 = new TCEVersionInfo(this);
    ui->setupUi(this);
    inheritLayoutFonts(this);
    setUpWindow();
    setUpLists();
    setUpPlacesNavigator();
    connectHandlers();
    FormCreate();
}

TSDIAppForm::~TSDIAppForm() = default;

void TSDIAppForm::createWeatherForecast() {
    m_weatherForecast = new TWeatherForecast(this);
    // The stored settings, in their stored order: the writes of Location, Units and Language
    // already ask the service about the default place before the window shows.
    runGuarded([this] {
        m_weatherForecast->SetActive(true);
        m_weatherForecast->SetAPIKey(weather::BuiltInApiKey());
        m_weatherForecast->SetLocation(QStringLiteral("Coblenz, Germany"));
        m_weatherForecast->SetUnits(TUnits::Metric);
        m_weatherForecast->SetNumberOfDays(16);
        m_weatherForecast->SetLanguage(TLanguage::German);
    });
}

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
    connectHandler(ui->cxButton1, &QPushButton::clicked, this, &TSDIAppForm::cxButton1Click);
    connectHandler(ui->GraphBtn, &QPushButton::clicked, this, &TSDIAppForm::GraphBtnClick);
    connectHandler(ui->OpenBtn, &QPushButton::clicked, this, &TSDIAppForm::OpenBtnClick);
    connectHandler(ui->LocList, &QTreeWidget::itemDoubleClicked, this, &TSDIAppForm::ShowWeather);
    ui->eLoc->installEventFilter(this);
}

bool TSDIAppForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->eLoc && event->type() == QEvent::KeyRelease) {
        runGuarded([this, event] { eLocKeyUp(static_cast<QKeyEvent*>(event)); });
    }
    return QWidget::eventFilter(watched, event);
}

void TSDIAppForm::FormCreate() {
    // An error ends the steps where it happens; the window opens all the same.
    runGuarded([this] {
        showVersionInCaption();
        showApiKey();
        applyShortDateFormat();
    });
}

void TSDIAppForm::showVersionInCaption() {
    setWindowTitle(QStringLiteral("Skyloom    Version  ") + CEVersionInfo1->FileVersion());
}

void TSDIAppForm::showApiKey() {
    ui->eKey->setText(m_weatherForecast->APIKey());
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

void TSDIAppForm::cxButton1Click() {
    TAboutDlgForm dialog(this);
    dialog.exec();
}

void TSDIAppForm::GraphBtnClick() {
    TGraphForm::showModal(ForecastBuffer, CurrentPlace, this);
}

void TSDIAppForm::restoreBuiltInKey() {
    m_weatherForecast->SetAPIKey(weather::BuiltInApiKey());
    ui->eKey->setText(m_weatherForecast->APIKey());
}

void TSDIAppForm::eLocKeyUp(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers held =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // A held key repeats its presses but is released once, at the end.
    if (!enter || event->isAutoRepeat() || held != Qt::NoModifier ||
        QApplication::mouseButtons() != Qt::NoButton) {
        return;
    }
    restoreBuiltInKey();
    m_weatherForecast->SetActive(true);
    SearchPlaces();
    CurrentPlace = ui->eLoc->text();
}

void TSDIAppForm::OpenBtnClick() {
    restoreBuiltInKey();
    m_weatherForecast->SetActive(true);
    SearchPlaces();
}

void TSDIAppForm::SearchPlaces() {
    WaitCursor wait;
    ui->LocList->clear();
    ui->eLoc->setText(weather::SearchTextFromInput(ui->eLoc->text()));

    // The order of these writes decides which requests go out, and for which place.
    m_weatherForecast->SetLocation(ui->eLoc->text());
    m_weatherForecast->SetAPIKey(ui->eKey->text());
    m_weatherForecast->SetLanguage(languageAt(ui->cbLang->currentIndex()));
    m_weatherForecast->SetUnits(unitsAt(ui->cbUnits->currentIndex()));
    if (!m_weatherForecast->FindLocations()) {
        return;
    }
    for (quint32 i = 0; i < m_weatherForecast->LocationCount(); ++i) {
        appendReportRow(ui->LocList, weather::PlaceRow(m_weatherForecast->Locations(i)));
    }
    if (ui->LocList->topLevelItemCount() > 0) {
        ui->LocList->setCurrentItem(ui->LocList->topLevelItem(0));
    }
    wait.restore();
    ui->LocList->setFocus();
    if (ui->LocList->topLevelItemCount() == 1) {
        ShowWeather();
    }
}

void TSDIAppForm::ShowWeather() {
    const QTreeWidgetItem* row = ui->LocList->currentItem();
    if (!row) {
        return;
    }
    WaitCursor wait;
    ui->WFList->clear();
    ui->lLoc->setText(row->text(0) + QStringLiteral(", ") + row->text(1));

    m_weatherForecast->SetAPIKey(ui->eKey->text());
    m_weatherForecast->SetLanguage(languageAt(ui->cbLang->currentIndex()));
    m_weatherForecast->SetUnits(unitsAt(ui->cbUnits->currentIndex()));
    m_weatherForecast->SetLocation(ui->lLoc->text());

    // Only a failed forecast after failed requests stops the display.
    const QString earlierError = m_weatherForecast->GetLastError();
    const bool forecastRead = m_weatherForecast->RefreshForecast();
    if (!earlierError.isEmpty() && !forecastRead) {
        return;
    }
    m_weatherForecast->DownloadIcons(QString());
    showCurrentWeather();
    showForecast();
    wait.restore();
    ui->eLoc->setFocus();
}

void TSDIAppForm::showCurrentWeather() {
    const TWeatherConditions& now = m_weatherForecast->CurrentWeather();
    const QString icon = now.WeatherIcon();
    if (weather::IsPlainIconName(icon) && QFileInfo::exists(icon)) {
        const QPixmap picture(icon);
        if (!picture.isNull()) {
            ui->Image->setPixmap(picture);
        }
    }
    const weather::CurrentWeatherTexts texts = weather::CurrentWeatherLabels(now);
    ui->lDesc->setText(texts.description);
    ui->lTemp->setText(texts.temperature);
    ui->lPress->setText(texts.pressure);
    ui->lWind->setText(texts.wind);
    ui->lPrec->setText(texts.precipitation);
    ui->lHum->setText(texts.humidity);
    ui->lCloud->setText(texts.cloudiness);
}

void TSDIAppForm::showForecast() {
    const QDate today = QDate::currentDate();
    const int daysHeld = m_weatherForecast->forecastDayCount();
    for (int day = 0; day < m_weatherForecast->NumberOfDays(); ++day) {
        const QString date = formatShortDate(today.addDays(day));
        const TWeatherConditions& conditions = m_weatherForecast->Forecast(static_cast<quint8>(day));
        // A day the service did not send shows as empty texts and zero values.
        const QStringList columns = day < daysHeld ? weather::ForecastColumns(conditions) : QStringList(7);
        appendReportRow(ui->WFList, QStringList{date} + columns);
        const auto slot = static_cast<size_t>(day);
        ForecastBuffer.ForecastDates[slot] = date;
        ForecastBuffer.ForecastMinTemp[slot] = conditions.Temperature().Min();
        ForecastBuffer.ForecastMaxTemp[slot] = conditions.Temperature().Max();
        ForecastBuffer.ForecastPrecip[slot] = conditions.Precipitations().Value();
    }
}
