/*
 * Tests widgets::SystemDialogs, which shows message boxes, file and print dialogs and modal
 * windows through static calls sharing one state. Every box is recorded in shown(). In test mode
 * no box appears, and question() takes the answers queued by setNextAnswer in order, falling back
 * to Yes. Outside test mode a queued answer is still returned without a box. The hooks() table
 * lets each file, print and modal call be answered by a function instead. reset() clears records,
 * answers and hooks but keeps test mode. Real boxes are answered from zero-time timers, which fire
 * inside the box's own event loop.
 */
#include "widgets/SystemDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Registers the enums with the meta-type system so they can be columns in the data-driven slots.
Q_DECLARE_METATYPE(widgets::SystemDialogs::Kind)
Q_DECLARE_METATYPE(widgets::SystemDialogs::Answer)

using Answer = widgets::SystemDialogs::Answer;
using Answers = QList<Answer>;

class TestSystemDialogs : public QObject {
    Q_OBJECT
private slots:
    // Runs before every slot, so each slot starts with no records, no queued answers, no hooks and
    // test mode on, whatever the previous slot left.
    void init() {
        widgets::SystemDialogs::reset();
        widgets::SystemDialogs::setTestMode(true);
    }

    // Records keep the exact text, repeated blanks included, in the order the boxes were asked
    // for.
    void everyBoxIsRecordedInOrder() {
        widgets::SystemDialogs::information(nullptr, QStringLiteral("Datei nicht gefunden :   Orte"));
        widgets::SystemDialogs::question(nullptr, QStringLiteral("Report speichern?"));
        widgets::SystemDialogs::error(nullptr, QStringLiteral("Kein Index"));

        const QList<widgets::SystemDialogs::Record> shown = widgets::SystemDialogs::shown();
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown[0].kind, widgets::SystemDialogs::Kind::Information);
        QCOMPARE(shown[0].text, QStringLiteral("Datei nicht gefunden :   Orte"));
        QCOMPARE(shown[1].kind, widgets::SystemDialogs::Kind::Question);
        QCOMPARE(shown[1].text, QStringLiteral("Report speichern?"));
        QCOMPARE(shown[2].kind, widgets::SystemDialogs::Kind::Error);
        QCOMPARE(shown[2].text, QStringLiteral("Kein Index"));
    }

    void questionsTakePresetAnswersInOrder_data() {
        QTest::addColumn<Answers>("preset");
        QTest::addColumn<Answers>("expected");
        // Each row asks one more question than it queued, so the last expected answer is always
        // the Yes that an empty queue gives.
        QTest::newRow("none left: default Yes") << Answers{} << Answers{Answer::Yes};
        QTest::newRow("one No") << Answers{Answer::No} << Answers{Answer::No, Answer::Yes};
        QTest::newRow("No then Yes then No") << Answers{Answer::No, Answer::Yes, Answer::No}
                                             << Answers{Answer::No, Answer::Yes, Answer::No, Answer::Yes};
    }

    // Queues every preset answer first, then asks once per expected answer; the row No, Yes, No
    // gives No, Yes, No, and then Yes once the queue is empty.
    void questionsTakePresetAnswersInOrder() {
        QFETCH(Answers, preset);
        QFETCH(Answers, expected);
        for (const auto answer : preset)
            widgets::SystemDialogs::setNextAnswer(answer);
        for (const auto answer : expected)
            QCOMPARE(widgets::SystemDialogs::question(nullptr, QStringLiteral("?")), answer);
    }

    // Information and error boxes take nothing from the queue, so the No queued first still
    // reaches the later question.
    void otherBoxesLeavePresetAnswersForTheQuestion() {
        widgets::SystemDialogs::setNextAnswer(Answer::No);
        widgets::SystemDialogs::information(nullptr, QStringLiteral("Hinweis"));
        widgets::SystemDialogs::error(nullptr, QStringLiteral("Fehler"));
        QCOMPARE(widgets::SystemDialogs::question(nullptr, QStringLiteral("Report speichern?")), Answer::No);
    }

    void resetForgetsBoxesAndAnswers() {
        widgets::SystemDialogs::setNextAnswer(Answer::No);
        widgets::SystemDialogs::error(nullptr, QStringLiteral("Fehler"));
        widgets::SystemDialogs::reset();
        QVERIFY(widgets::SystemDialogs::shown().isEmpty());
        // After reset the earlier queued No is gone, so the question falls back to Yes.
        QCOMPARE(widgets::SystemDialogs::question(nullptr, QStringLiteral("?")), Answer::Yes);
    }

    // Leaves test mode so a real box could appear; the queued answer must still be returned
    // without one, and the question still recorded.
    void presetAnswerIsUsedWithoutABoxOutsideTestMode() {
        widgets::SystemDialogs::setTestMode(false);
        bool boxShown = false;
        // Should a box appear after all, answer it so the test does not hang.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, this, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxShown = true;
                box->done(QMessageBox::Yes);
            }
        });
        // A zero timeout fires only once an event loop runs, which is the box's own loop if
        // question() opens one; if no box opens, the lambda finds no modal widget and does
        // nothing.
        watchdog.start(0);
        widgets::SystemDialogs::setNextAnswer(Answer::No);
        QCOMPARE(widgets::SystemDialogs::question(nullptr, QStringLiteral("Report speichern?")), Answer::No);
        QVERIFY(!boxShown);
        // Outside test mode the question still goes into shown().
        QCOMPARE(widgets::SystemDialogs::shown().size(), 1);
    }

    void realBoxShowsTextAndReturnsTheButtonPressed_data() {
        QTest::addColumn<QMessageBox::StandardButton>("pressed");
        QTest::addColumn<Answer>("answer");
        QTest::newRow("Yes") << QMessageBox::Yes << Answer::Yes;
        QTest::newRow("No") << QMessageBox::No << Answer::No;
        // The table uses NoButton to stand for pressing Escape, which must count as No.
        QTest::newRow("Esc") << QMessageBox::NoButton << Answer::No;
    }

    void realBoxShowsTextAndReturnsTheButtonPressed() {
        QFETCH(QMessageBox::StandardButton, pressed);
        QFETCH(Answer, answer);
        widgets::SystemDialogs::setTestMode(false);
        QString seenText;
        QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
        // Runs inside the box's modal loop: it reads the text and icon, then presses the row's
        // button or Escape, which ends question().
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            seenText = box->text();
            seenIcon = box->icon();
            if (pressed == QMessageBox::NoButton)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(pressed)->click();
        });
        QCOMPARE(widgets::SystemDialogs::question(nullptr, QStringLiteral("Report speichern?")), answer);
        QCOMPARE(seenText, QStringLiteral("Report speichern?"));
        QCOMPARE(seenIcon, QMessageBox::Question);
    }

    // Even under a skin whose buttons are as narrow as their text.
    void buttonsAreAtLeastTheUsualWidth_data() {
        QTest::addColumn<widgets::SystemDialogs::Kind>("kind");
        QTest::newRow("information") << widgets::SystemDialogs::Kind::Information;
        QTest::newRow("question") << widgets::SystemDialogs::Kind::Question;
        QTest::newRow("error") << widgets::SystemDialogs::Kind::Error;
    }

    // The style sheet lets buttons shrink to their text. The box must still give every button at
    // least 75 pixels, measured in the lambda before it closes the box with its first button.
    void buttonsAreAtLeastTheUsualWidth() {
        QFETCH(widgets::SystemDialogs::Kind, kind);
        widgets::SystemDialogs::setTestMode(false);
        qApp->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid gray; padding: 1px 3px; }"));
        QList<int> widths;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            for (const QAbstractButton* button : box->buttons())
                widths << button->width();
            box->buttons().constFirst()->click();
        });
        const QString text = QStringLiteral("Report speichern?");
        if (kind == widgets::SystemDialogs::Kind::Question)
            widgets::SystemDialogs::question(nullptr, text);
        else if (kind == widgets::SystemDialogs::Kind::Error)
            widgets::SystemDialogs::error(nullptr, text);
        else
            widgets::SystemDialogs::information(nullptr, text);
        // Cleared before the checks because a failing QVERIFY returns at once and would leave the
        // style sheet on later slots.
        qApp->setStyleSheet({});
        QVERIFY(!widths.isEmpty());
        for (int width : std::as_const(widths))
            QVERIFY2(width >= 75, qPrintable(QString::number(width)));
    }

    // Error boxes carry the Critical icon and close with their Ok button.
    void errorBoxCarriesTheErrorIcon() {
        widgets::SystemDialogs::setTestMode(false);
        QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            seenIcon = box->icon();
            box->button(QMessageBox::Ok)->click();
        });
        widgets::SystemDialogs::error(nullptr, QStringLiteral("Fehler"));
        QCOMPARE(seenIcon, QMessageBox::Critical);
    }
    // Each dialog reaches its stand-in with what the caller asked, and returns the stand-in's answer.
    void hooksAnswerInPlaceOfTheDialogs() {
        QWidget parent;
        QPrinter printer;
        QStringList calls;
        // The hooks live in the shared state, so what this slot sets stays until init() calls
        // reset() before the next slot.
        auto& hooks = widgets::SystemDialogs::hooks();
        hooks.saveFileName = [&](QWidget* p, const QString& caption, const QString& suggested,
                                 const QString& filter) {
            // Each hook notes whether it got the caller's parent, as 1 or 0, then the arguments it
            // received.
            calls << QStringLiteral("save %1 %2 %3 %4").arg(p == &parent).arg(caption, suggested, filter);
            return QStringLiteral("/tmp/b.csv");
        };
        hooks.openFileName = [&](QWidget* p, const QString& caption, const QString& filter) {
            calls << QStringLiteral("open %1 %2 %3").arg(p == &parent).arg(caption, filter);
            return QStringLiteral("/tmp/a.rtm");
        };
        hooks.runModal = [&](QDialog& dialog) {
            calls << QStringLiteral("modal ") + dialog.objectName();
            // Whatever the hook returns becomes runModal's result, here 7.
            return 7;
        };
        hooks.printerInstalled = [&] {
            calls << QStringLiteral("installed");
            return false;
        };
        hooks.askPrinter = [&](QPrinter& p, QWidget* w) {
            calls << QStringLiteral("print %1 %2").arg(&p == &printer).arg(w == &parent);
            return true;
        };
        hooks.printerSetup = [&](QPrinter& p, QWidget* w) {
            calls << QStringLiteral("setup %1 %2").arg(&p == &printer).arg(w == &parent);
        };

        QCOMPARE(widgets::SystemDialogs::saveFileName(&parent, QStringLiteral("Export"),
                                                      QStringLiteral("a.csv"),
                                                      QStringLiteral("CSV-Dateien (*.csv)")),
                 QStringLiteral("/tmp/b.csv"));
        QCOMPARE(widgets::SystemDialogs::openFileName(&parent, QStringLiteral("Vorlage öffnen"),
                                                      QStringLiteral("*.rtm")),
                 QStringLiteral("/tmp/a.rtm"));
        QDialog dialog;
        dialog.setObjectName(QStringLiteral("Vorschau"));
        QCOMPARE(widgets::SystemDialogs::runModal(dialog), 7);
        // With a hook in place the dialog itself must not be shown.
        QVERIFY(!dialog.isVisible());
        QCOMPARE(widgets::SystemDialogs::printerInstalled(), false);
        QCOMPARE(widgets::SystemDialogs::askPrinter(printer, &parent), true);
        widgets::SystemDialogs::printerSetup(printer, &parent);

        // The calls came in the order asked, each with the caller's own printer, parent and texts.
        QCOMPARE(calls, (QStringList{"save 1 Export a.csv CSV-Dateien (*.csv)", "open 1 Vorlage öffnen *.rtm",
                                     "modal Vorschau", "installed", "print 1 1", "setup 1 1"}));
    }

    // reset() empties all six hooks. Test mode stays on from init(), so the later information box
    // is only recorded and the timer finds no modal widget.
    void resetForgetsHooksButKeepsTestMode() {
        auto& hooks = widgets::SystemDialogs::hooks();
        hooks.saveFileName = [](QWidget*, const QString&, const QString&, const QString&) {
            return QString();
        };
        hooks.openFileName = [](QWidget*, const QString&, const QString&) { return QString(); };
        hooks.runModal = [](QDialog&) { return 0; };
        hooks.printerInstalled = [] { return true; };
        hooks.askPrinter = [](QPrinter&, QWidget*) { return false; };
        hooks.printerSetup = [](QPrinter&, QWidget*) {};
        widgets::SystemDialogs::reset();
        QVERIFY(!hooks.saveFileName && !hooks.openFileName && !hooks.runModal);
        QVERIFY(!hooks.printerInstalled && !hooks.askPrinter && !hooks.printerSetup);

        bool boxShown = false;
        QTimer::singleShot(0, this, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxShown = true;
                box->done(QMessageBox::Yes);
            }
        });
        widgets::SystemDialogs::information(nullptr, QStringLiteral("Hinweis"));
        QVERIFY(!boxShown);
    }

    // With no runModal hook the dialog runs its own modal loop. The timer, parented to the dialog,
    // fires inside it, sees the dialog visible and modal, and ends it with 7, which runModal
    // returns.
    void withoutHookTheWindowRunsModally() {
        QDialog dialog;
        bool modal = false;
        QTimer::singleShot(0, &dialog, [&] {
            modal = dialog.isVisible() && QApplication::activeModalWidget() == &dialog;
            dialog.done(7);
        });
        QCOMPARE(widgets::SystemDialogs::runModal(dialog), 7);
        QVERIFY(modal);
    }

    void realPrintDialogs_data() {
        QTest::addColumn<bool>("setup");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("pagesAndFile");
        QTest::addColumn<QString>("confirm");
        // The print row checks no title or confirm text. It expects page range, current page and
        // print-to-file all offered, and askPrinter to return false once the dialog is rejected.
        QTest::newRow("print") << false << QString() << true << QString();
        // Printer setup expects its own title, none of the three options, and an Ok button
        // labelled OK.
        QTest::newRow("printer setup")
            << true << QStringLiteral("Drucker Setup") << false << QStringLiteral("OK");
    }

    // The print dialog offers page ranges and a file; the printer setup only printer and paper,
    // confirmed with "OK" rather than Qt's "Drucken".
    void realPrintDialogs() {
        QFETCH(bool, setup);
        QFETCH(QString, title);
        QFETCH(bool, pagesAndFile);
        QFETCH(QString, confirm);
        QPrinter printer;
        QWidget parent;
        QPrintDialog* seen = nullptr;
        QString seenTitle;
        QList<bool> seenOptions;
        QString seenConfirm;
        // Captures the dialog's title, the three options and the Ok button's text, then rejects
        // it, which ends the call below.
        QTimer::singleShot(0, this, [&] {
            seen = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!seen)
                return;
            seenTitle = seen->windowTitle();
            for (const auto option :
                 {QAbstractPrintDialog::PrintPageRange, QAbstractPrintDialog::PrintCurrentPage,
                  QAbstractPrintDialog::PrintToFile})
                seenOptions << seen->testOption(option);
            if (auto* buttons = seen->findChild<QDialogButtonBox*>())
                seenConfirm = buttons->button(QDialogButtonBox::Ok)->text();
            seen->reject();
        });
        if (setup)
            widgets::SystemDialogs::printerSetup(printer, &parent);
        else
            QCOMPARE(widgets::SystemDialogs::askPrinter(printer, &parent), false);
        // Fails if no print dialog was the active modal widget when the timer fired.
        QVERIFY(seen);
        if (!title.isEmpty())
            QCOMPARE(seenTitle, title);
        // QList<bool>(3, x) holds three copies of the row's flag, one for each option read in
        // order.
        QCOMPARE(seenOptions, QList<bool>(3, pagesAndFile));
        if (!confirm.isEmpty())
            QCOMPARE(seenConfirm, confirm);
    }
};

QTEST_MAIN(TestSystemDialogs)
#include "tst_systemdialogs.moc"
