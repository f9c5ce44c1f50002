// The About dialog: closing by keyboard, the web and mail lines, and the maker's details.

#include "about/About.h"
#include "about/Maker.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// Stands in for the desktop's browser and mail program.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    // URLs the dialog asked the desktop to open, in order.
    QList<QUrl> urls;

public slots:
    // The slot is called by the name "openUrl" that initTestCase registers, so renaming it breaks
    // the routing.
    void openUrl(const QUrl& url) { urls.append(url); }
};

const QUrl WebUrl(QString::fromUtf16(about::Maker::WebUrl));
// The mail line is expected to open the maker's address with a "mailto:" prefix.
const QUrl MailUrl(QStringLiteral("mailto:") + QString::fromUtf16(about::Maker::MailAddress));

} // namespace

class TestAboutDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void closesWithKey_data();
    void closesWithKey();
    void linkLines_data();
    void linkLines();
    void showsMakerDetails();
    void textsFitTheirLabels_data();
    void textsFitTheirLabels();
    void showsLogo();

private:
    UrlRecorder m_recorder;
};

void TestAboutDialog::initTestCase() {
    // Routes every http, https and mailto open to the recorder for the whole test case, so clicks
    // launch nothing real; cleanupTestCase removes the handlers again.
    for (const QString scheme : {"http", "https", "mailto"})
        QDesktopServices::setUrlHandler(scheme, &m_recorder, "openUrl");
}

void TestAboutDialog::cleanupTestCase() {
    for (const QString scheme : {"http", "https", "mailto"})
        QDesktopServices::unsetUrlHandler(scheme);
}

void TestAboutDialog::init() {
    // Runs before every test row, so each row's comparison sees only its own clicks.
    m_recorder.urls.clear();
}

void TestAboutDialog::closesWithKey_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    QTest::newRow("Enter") << Qt::Key_Return << Qt::KeyboardModifiers();
    // The keypad Enter key arrives with KeypadModifier, as it does from a real keyboard.
    QTest::newRow("Enter on the keypad") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("Esc") << Qt::Key_Escape << Qt::KeyboardModifiers();
}

void TestAboutDialog::closesWithKey() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QWidget owner;
    // The dialog is created on the heap with an owner, so the owner deletes it when the test ends.
    auto* dialog = new about::TAboutDlgForm(&owner);
    bool closedByKey = false;
    // The timer fires inside exec()'s event loop once the dialog is showing. The key press must
    // hide the dialog at once; otherwise done(-1) ends exec so the test fails instead of hanging.
    QTimer::singleShot(0, dialog, [&] {
        QTest::keyClick(dialog, key, modifiers);
        closedByKey = !dialog->isVisible();
        if (!closedByKey)
            dialog->done(-1);
    });
    const int result = dialog->exec();
    QVERIFY(closedByKey);
    // Every key, Esc included, is expected to end the dialog as accepted.
    QCOMPARE(result, int(QDialog::Accepted));
}

void TestAboutDialog::linkLines_data() {
    QTest::addColumn<QString>("widget");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QList<QUrl>>("opened");

    QTest::newRow("web line") << "Label2" << 1 << QList<QUrl>{WebUrl};
    // Each click opens the page again; repeated clicks are not merged.
    QTest::newRow("web line twice") << "Label2" << 2 << QList<QUrl>{WebUrl, WebUrl};
    QTest::newRow("mail line") << "Label3" << 1 << QList<QUrl>{MailUrl};
    // The other lines and the logo must open nothing.
    for (const char* name : {"Label7", "Label5", "Label4", "Label9", "Label8", "ProgramIcon"})
        QTest::newRow(name) << name << 1 << QList<QUrl>{};
}

void TestAboutDialog::linkLines() {
    QFETCH(QString, widget);
    QFETCH(int, clicks);
    QFETCH(QList<QUrl>, opened);
    about::TAboutDlgForm dialog;
    dialog.show();
    auto* label = dialog.findChild<QLabel*>(widget);
    QVERIFY(label);
    for (int i = 0; i < clicks; ++i)
        QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(m_recorder.urls, opened);
    // Following a link must leave the dialog open.
    QVERIFY(dialog.isVisible());
}

void TestAboutDialog::showsMakerDetails() {
    about::TAboutDlgForm dialog;
    const auto label = [&](const char* name) { return dialog.findChild<QLabel*>(name); };
    QCOMPARE(dialog.windowTitle(), QString::fromUtf16(about::Maker::CompanyName));
    // The dialog has a fixed size of 462 × 375 pixels.
    QCOMPARE(dialog.size(), QSize(462, 375));
    QCOMPARE(label("Label7")->text(), QStringLiteral("Fon  ") + QString::fromUtf16(about::Maker::Telephone));
    QCOMPARE(label("Label5")->text(), QStringLiteral("Funk : ") + QString::fromUtf16(about::Maker::Mobile));
    QCOMPARE(label("Label2")->text(), QStringLiteral("URL  ") + QString::fromUtf16(about::Maker::WebAddress));
    QCOMPARE(label("Label3")->text(),
             QStringLiteral("Email   ") + QString::fromUtf16(about::Maker::MailAddress));
    QCOMPARE(label("Label2")->toolTip(),
             QStringLiteral("Webseite ") + QString::fromUtf16(about::Maker::CompanyName));
    QCOMPARE(label("Label3")->toolTip(), QStringLiteral("Email an ") +
                                             QString::fromUtf16(about::Maker::ShortName) +
                                             QStringLiteral(" schicken"));
    QCOMPARE(label("ProgramIcon")->toolTip(), QStringLiteral("Über die Programmierer"));
    auto* ok = dialog.findChild<QPushButton*>("OkBtn");
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QVERIFY(ok->isDefault());
}

// The layout's fonts are not installed here; whatever Qt substitutes must still fit.
void TestAboutDialog::textsFitTheirLabels_data() {
    QTest::addColumn<QString>("widget");
    for (const char* name : {"Label7", "Label5", "Label2", "Label3", "Label4", "Label9", "Label8"})
        QTest::newRow(name) << name;
}

void TestAboutDialog::textsFitTheirLabels() {
    QFETCH(QString, widget);
    about::TAboutDlgForm dialog;
    const auto* label = dialog.findChild<QLabel*>(widget);
    QVERIFY(label);
    QVERIFY(!label->text().isEmpty());
    // tightBoundingRect measures the inked pixels in the label's actual font, so the check follows
    // whichever font was substituted.
    const QRect needed = label->fontMetrics().tightBoundingRect(label->text());
    QVERIFY2(needed.width() <= label->width(),
             qPrintable(QStringLiteral("%1 of %2 pixels").arg(needed.width()).arg(label->width())));
    QVERIFY2(needed.height() <= label->height(),
             qPrintable(QStringLiteral("%1 of %2 pixels").arg(needed.height()).arg(label->height())));
}

void TestAboutDialog::showsLogo() {
    about::TAboutDlgForm dialog;
    const QPixmap logo = dialog.findChild<QLabel*>("ProgramIcon")->pixmap();
    // The logo has a fixed size of 200 × 119 pixels.
    QCOMPARE(logo.size(), QSize(200, 119));
    // Drawn transparent: the background colour of the picture lets the panel show through.
    const QImage image = logo.toImage();
    // The bottom-left pixel is fully transparent and the centre is fully opaque.
    QCOMPARE(qAlpha(image.pixel(0, image.height() - 1)), 0);
    QCOMPARE(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255);
}

QTEST_MAIN(TestAboutDialog)
#include "tst_aboutdialog.moc"
