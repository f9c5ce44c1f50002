#include "about/About.h"

#include "about/EscapePressesButton.h"
#include "about/Maker.h"
#include "fonts/WindowsFonts.h"
#include "ui_About.h"
#include "widgets/WindowSetup.h"

#include <QDesktopServices>
#include <QImage>
#include <QPixmap>
#include <QUrl>

#include <cstdlib>

// Resources in a static library are registered only when something refers to them.
// Outside any namespace, as Q_INIT_RESOURCE requires.
static void initAboutResources() {
    Q_INIT_RESOURCE(about);
}

namespace about {

namespace {

QString text(const char16_t* value) {
    return QString::fromUtf16(value);
}

// Pictures are drawn transparent the classic way: the colour of the bottom-left pixel is
// the background. JPEG blurs that colour a little, so near matches count too.
QPixmap transparentPicture(QImage image) {
    if (image.isNull())
        return {};
    image = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = image.pixel(0, image.height() - 1);
    constexpr int tolerance = 12;
    const auto near = [](int a, int b) { return std::abs(a - b) <= tolerance; };
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            if (near(qRed(p), qRed(key)) && near(qGreen(p), qGreen(key)) && near(qBlue(p), qBlue(key)))
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return QPixmap::fromImage(image);
}

} // namespace

TAboutDlgForm::TAboutDlgForm(QWidget* AOwner) : QDialog(AOwner), ui(std::make_unique<Ui::TAboutDlgForm>()) {
    initAboutResources();
    fonts::install();
    ui->setupUi(this);

    widgets::setFixedWindowFrame(this, Qt::Dialog, size());

    // A panel keeps the button-face colour rather than taking the dialog's.
    QPalette panelPalette = ui->Panel1->palette();
    panelPalette.setColor(QPalette::Window, palette().color(QPalette::Button));
    ui->Panel1->setPalette(panelPalette);

    showMakerDetails();
    showLogo();

    connect(ui->OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    new EscapePressesButton(this, ui->OkBtn);
    connect(ui->Label2, &widgets::ClickableLabel::clicked, this, &TAboutDlgForm::Label2Click);
    connect(ui->Label3, &widgets::ClickableLabel::clicked, this, &TAboutDlgForm::Label3Click);

    widgets::placeInScreenCentre(this);
}

TAboutDlgForm::~TAboutDlgForm() = default;

void TAboutDlgForm::Label2Click() {
    OpenWebSite();
}

void TAboutDlgForm::Label3Click() {
    OpenMailClient();
}

// Whether the desktop found a program for the link is not shown: the dialog stays as it is.
void TAboutDlgForm::OpenWebSite() {
    QDesktopServices::openUrl(QUrl(text(Maker::WebUrl)));
}

void TAboutDlgForm::OpenMailClient() {
    QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + text(Maker::MailAddress)));
}

void TAboutDlgForm::showMakerDetails() {
    setWindowTitle(text(Maker::CompanyName));
    ui->Label7->setText(QStringLiteral("Fon  ") + text(Maker::Telephone));
    ui->Label5->setText(QStringLiteral("Funk : ") + text(Maker::Mobile));
    ui->Label2->setText(QStringLiteral("URL  ") + text(Maker::WebAddress));
    ui->Label2->setToolTip(QStringLiteral("Webseite ") + text(Maker::CompanyName));
    ui->Label3->setText(QStringLiteral("Email   ") + text(Maker::MailAddress));
    ui->Label3->setToolTip(QStringLiteral("Email an ") + text(Maker::ShortName) +
                           QStringLiteral(" schicken"));
    ui->Label4->setText(text(Maker::DetailsSign));
    ui->Label9->setText(text(Maker::DetailsLeft));
    ui->Label8->setText(text(Maker::DetailsRight));
}

void TAboutDlgForm::showLogo() {
    ui->ProgramIcon->setPixmap(transparentPicture(QImage(QString::fromLatin1(Maker::Logo))));
}

} // namespace about
