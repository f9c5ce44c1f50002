/*
 * Runs inside the program's application object and checks how it behaves. An exception leaving an
 * event handler, delivered directly or through the posted-event queue, is expected to end as an
 * error box while delivery goes on. A guarded button connection does the same. Qt's standard
 * button texts come in German, a real question box offers Ja and Nein, the user's locale is kept
 * and the skin is loaded. init() clears the recorded boxes, so each test counts only its own.
 */
#include "tests/support/AppTestMain.h"
#include "widgets/GuardedHandler.h"

#include <QAbstractButton>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <stdexcept>

namespace {

// Like the program's own errors: German text carried as UTF-8.
class GermanError : public std::runtime_error {
public:
    // what() holds the UTF-8 bytes, and message() decodes them again so that umlauts survive.
    explicit GermanError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

// The three cases are a plain std::runtime_error, a class derived from it, and a thrown value that
// is not an exception.
enum class Thrown { RuntimeError, DerivedError, NotAnException };

// Throws from its event handler, as a failing button handler would.
class Thrower : public QObject {
public:
    Thrown what = Thrown::RuntimeError;
    int handled = 0;

    // Only QEvent::User throws; every other event goes the normal way.
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        ++handled;
        switch (what) {
        case Thrown::RuntimeError:
            throw std::runtime_error(QStringLiteral("Datei nicht gefunden: Köln").toStdString());
        case Thrown::DerivedError:
            throw GermanError(QStringLiteral("Kein Index für die Felder 'Ort' vorhanden"));
        case Thrown::NotAnException:
            throw 42;
        }
        // Every case throws, so this line is reached only for a value outside the enum.
        return true;
    }
};

// A window's handler that fails.
class Counter : public QObject {
public:
    int clicks = 0;
    // The count rises before the throw, so it shows how often the handler was entered.
    void failingClick() {
        ++clicks;
        throw std::runtime_error("Abfrage fehlgeschlagen");
    }
};

} // namespace

// Needed so that Thrown can be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Thrown)

class TestApplication : public QObject {
    Q_OBJECT
private slots:
    void init() { widgets::SystemDialogs::reset(); }

    void errorLeavingAHandlerIsShownAndTheProgramGoesOn_data() {
        QTest::addColumn<Thrown>("thrown");
        QTest::addColumn<QString>("shown");
        QTest::newRow("runtime_error") << Thrown::RuntimeError << "Datei nicht gefunden: Köln";
        QTest::newRow("our error class")
            << Thrown::DerivedError << "Kein Index für die Felder 'Ort' vorhanden";
        QTest::newRow("not an exception") << Thrown::NotAnException << "Unbekannter Fehler.";
    }

    void errorLeavingAHandlerIsShownAndTheProgramGoesOn() {
        QFETCH(Thrown, thrown);
        QFETCH(QString, shown);
        Thrower thrower;
        thrower.what = thrown;

        // Delivered once directly, then once through the posted queue; postEvent takes ownership
        // of the heap event.
        QEvent direct(QEvent::User);
        QCoreApplication::sendEvent(&thrower, &direct);
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        QCoreApplication::sendPostedEvents(&thrower, QEvent::User);

        // Two calls prove that the first throw did not stop the second delivery.
        QCOMPARE(thrower.handled, 2);
        const QList<widgets::SystemDialogs::Record> boxes = widgets::SystemDialogs::shown();
        QCOMPARE(boxes.size(), 2);
        for (const widgets::SystemDialogs::Record& box : boxes) {
            QCOMPARE(box.kind, widgets::SystemDialogs::Kind::Error);
            QCOMPARE(box.text, shown);
        }
    }

    void failingButtonHandlerShowsTheErrorAndStaysUsable() {
        QPushButton button(QStringLiteral("Historie"));
        Counter counter;
        widgets::connectGuarded(&button, &QPushButton::clicked, &counter, &Counter::failingClick);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QTest::mouseClick(&button, Qt::LeftButton);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(counter.clicks, 2);
        // The button must not be left held down after its handler threw.
        QVERIFY(!button.isDown());
        QCOMPARE(widgets::SystemDialogs::shown().size(), 2);
        QCOMPARE(widgets::SystemDialogs::shown().last().kind, widgets::SystemDialogs::Kind::Error);
        QCOMPARE(widgets::SystemDialogs::shown().last().text, QStringLiteral("Abfrage fehlgeschlagen"));
    }

    void standardDialogsSpeakGerman_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("german");
        QTest::newRow("Yes") << "&Yes"
                             << "&Ja";
        QTest::newRow("No") << "&No"
                            << "&Nein";
        QTest::newRow("Cancel") << "Cancel"
                                << "Abbrechen";
    }

    void standardDialogsSpeakGerman() {
        QFETCH(QString, source);
        QFETCH(QString, german);
        // Qt looks up its standard button texts under the QPlatformTheme context, so the installed
        // German translation is what answers here.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", source.toUtf8().constData()), german);
    }

    void questionBoxOffersJaAndNein() {
        // Test mode is turned off so that a real modal box is shown; it is turned back on before
        // any comparison.
        widgets::SystemDialogs::setTestMode(false);
        QStringList texts;
        // The zero timer fires inside the box's modal loop, reads the buttons and answers No,
        // which closes the box.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            for (const QAbstractButton* b : box->buttons())
                texts << b->text();
            box->button(QMessageBox::No)->click();
        });
        const auto answer = widgets::SystemDialogs::question(nullptr, QStringLiteral("Report speichern?"));
        widgets::SystemDialogs::setTestMode(true);
        QCOMPARE(answer, widgets::SystemDialogs::Answer::No);
        // Sorted, because the button order depends on the platform's layout.
        texts.sort();
        QCOMPARE(texts, (QStringList{"&Ja", "&Nein"}));
    }

    // The program must not force a default locale of its own.
    void numbersAndDatesKeepTheUsersLocale() { QCOMPARE(QLocale().name(), QLocale::system().name()); }

    // The #Panel3 selector in the application style sheet shows that the skin was applied.
    void skinIsLoaded() { QVERIFY(qApp->styleSheet().contains(QLatin1String("#Panel3"))); }
};

SKYLOOM_APP_TEST_MAIN(TestApplication)
#include "tst_application.moc"
