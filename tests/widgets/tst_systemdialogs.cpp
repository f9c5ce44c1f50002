#include "SystemDialogs.h"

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

Q_DECLARE_METATYPE(SystemDialogs::Kind)
Q_DECLARE_METATYPE(SystemDialogs::Answer)

using Answer = SystemDialogs::Answer;
using Answers = QList<Answer>;

class TestSystemDialogs : public QObject {
    Q_OBJECT
private slots:
    void init() {
        SystemDialogs::reset();
        SystemDialogs::setTestMode(true);
    }

    void everyBoxIsRecordedInOrder() {
        SystemDialogs::information(nullptr, QStringLiteral("Datei nicht gefunden :   Orte"));
        SystemDialogs::question(nullptr, QStringLiteral("Report speichern?"));
        SystemDialogs::error(nullptr, QStringLiteral("Kein Index"));

        const QList<SystemDialogs::Record> shown = SystemDialogs::shown();
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown[0].kind, SystemDialogs::Kind::Information);
        QCOMPARE(shown[0].text, QStringLiteral("Datei nicht gefunden :   Orte"));
        QCOMPARE(shown[1].kind, SystemDialogs::Kind::Question);
        QCOMPARE(shown[1].text, QStringLiteral("Report speichern?"));
        QCOMPARE(shown[2].kind, SystemDialogs::Kind::Error);
        QCOMPARE(shown[2].text, QStringLiteral("Kein Index"));
    }

    void questionsTakePresetAnswersInOrder_data() {
        QTest::addColumn<Answers>("preset");
        QTest::addColumn<Answers>("expected");
        QTest::newRow("none left: default Yes") << Answers{} << Answers{Answer::Yes};
        QTest::newRow("one No") << Answers{Answer::No} << Answers{Answer::No, Answer::Yes};
        QTest::newRow("No then Yes then No") << Answers{Answer::No, Answer::Yes, Answer::No}
                                             << Answers{Answer::No, Answer::Yes, Answer::No, Answer::Yes};
    }

    void questionsTakePresetAnswersInOrder() {
        QFETCH(Answers, preset);
        QFETCH(Answers, expected);
        for (const auto answer : preset)
            SystemDialogs::setNextAnswer(answer);
        for (const auto answer : expected)
            QCOMPARE(SystemDialogs::question(nullptr, QStringLiteral("?")), answer);
    }

    void otherBoxesLeavePresetAnswersForTheQuestion() {
        SystemDialogs::setNextAnswer(Answer::No);
        SystemDialogs::information(nullptr, QStringLiteral("Hinweis"));
        SystemDialogs::error(nullptr, QStringLiteral("Fehler"));
        QCOMPARE(SystemDialogs::question(nullptr, QStringLiteral("Report speichern?")), Answer::No);
    }

    void resetForgetsBoxesAndAnswers() {
        SystemDialogs::setNextAnswer(Answer::No);
        SystemDialogs::error(nullptr, QStringLiteral("Fehler"));
        SystemDialogs::reset();
        QVERIFY(SystemDialogs::shown().isEmpty());
        QCOMPARE(SystemDialogs::question(nullptr, QStringLiteral("?")), Answer::Yes);
    }

    void presetAnswerIsUsedWithoutABoxOutsideTestMode() {
        SystemDialogs::setTestMode(false);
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
        watchdog.start(0);
        SystemDialogs::setNextAnswer(Answer::No);
        QCOMPARE(SystemDialogs::question(nullptr, QStringLiteral("Report speichern?")), Answer::No);
        QVERIFY(!boxShown);
        QCOMPARE(SystemDialogs::shown().size(), 1);
    }

    void realBoxShowsTextAndReturnsTheButtonPressed_data() {
        QTest::addColumn<QMessageBox::StandardButton>("pressed");
        QTest::addColumn<Answer>("answer");
        QTest::newRow("Yes") << QMessageBox::Yes << Answer::Yes;
        QTest::newRow("No") << QMessageBox::No << Answer::No;
        QTest::newRow("Esc") << QMessageBox::NoButton << Answer::No;
    }

    void realBoxShowsTextAndReturnsTheButtonPressed() {
        QFETCH(QMessageBox::StandardButton, pressed);
        QFETCH(Answer, answer);
        SystemDialogs::setTestMode(false);
        QString seenText;
        QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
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
        QCOMPARE(SystemDialogs::question(nullptr, QStringLiteral("Report speichern?")), answer);
        QCOMPARE(seenText, QStringLiteral("Report speichern?"));
        QCOMPARE(seenIcon, QMessageBox::Question);
    }

    // Even under a skin whose buttons are as narrow as their text.
    void buttonsAreAtLeastTheUsualWidth_data() {
        QTest::addColumn<SystemDialogs::Kind>("kind");
        QTest::newRow("information") << SystemDialogs::Kind::Information;
        QTest::newRow("question") << SystemDialogs::Kind::Question;
        QTest::newRow("error") << SystemDialogs::Kind::Error;
    }

    void buttonsAreAtLeastTheUsualWidth() {
        QFETCH(SystemDialogs::Kind, kind);
        SystemDialogs::setTestMode(false);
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
        if (kind == SystemDialogs::Kind::Question)
            SystemDialogs::question(nullptr, text);
        else if (kind == SystemDialogs::Kind::Error)
            SystemDialogs::error(nullptr, text);
        else
            SystemDialogs::information(nullptr, text);
        qApp->setStyleSheet({});
        QVERIFY(!widths.isEmpty());
        for (int width : std::as_const(widths))
            QVERIFY2(width >= 75, qPrintable(QString::number(width)));
    }

    void errorBoxCarriesTheErrorIcon() {
        SystemDialogs::setTestMode(false);
        QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            seenIcon = box->icon();
            box->button(QMessageBox::Ok)->click();
        });
        SystemDialogs::error(nullptr, QStringLiteral("Fehler"));
        QCOMPARE(seenIcon, QMessageBox::Critical);
    }
    // Each dialog reaches its stand-in with what the caller asked, and returns the stand-in's answer.
    void hooksAnswerInPlaceOfTheDialogs() {
        QWidget parent;
        QPrinter printer;
        QStringList calls;
        auto& hooks = SystemDialogs::hooks();
        hooks.saveFileName = [&](QWidget* p, const QString& caption, const QString& suggested,
                                 const QString& filter) {
            calls << QStringLiteral("save %1 %2 %3 %4").arg(p == &parent).arg(caption, suggested, filter);
            return QStringLiteral("/tmp/b.csv");
        };
        hooks.openFileName = [&](QWidget* p, const QString& caption, const QString& filter) {
            calls << QStringLiteral("open %1 %2 %3").arg(p == &parent).arg(caption, filter);
            return QStringLiteral("/tmp/a.rtm");
        };
        hooks.runModal = [&](QDialog& dialog) {
            calls << QStringLiteral("modal ") + dialog.objectName();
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

        QCOMPARE(SystemDialogs::saveFileName(&parent, QStringLiteral("Export"), QStringLiteral("a.csv"),
                                             QStringLiteral("CSV-Dateien (*.csv)")),
                 QStringLiteral("/tmp/b.csv"));
        QCOMPARE(
            SystemDialogs::openFileName(&parent, QStringLiteral("Vorlage öffnen"), QStringLiteral("*.rtm")),
            QStringLiteral("/tmp/a.rtm"));
        QDialog dialog;
        dialog.setObjectName(QStringLiteral("Vorschau"));
        QCOMPARE(SystemDialogs::runModal(dialog), 7);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(SystemDialogs::printerInstalled(), false);
        QCOMPARE(SystemDialogs::askPrinter(printer, &parent), true);
        SystemDialogs::printerSetup(printer, &parent);

        QCOMPARE(calls, (QStringList{"save 1 Export a.csv CSV-Dateien (*.csv)", "open 1 Vorlage öffnen *.rtm",
                                     "modal Vorschau", "installed", "print 1 1", "setup 1 1"}));
    }

    void resetForgetsHooksButKeepsTestMode() {
        auto& hooks = SystemDialogs::hooks();
        hooks.saveFileName = [](QWidget*, const QString&, const QString&, const QString&) {
            return QString();
        };
        hooks.openFileName = [](QWidget*, const QString&, const QString&) { return QString(); };
        hooks.runModal = [](QDialog&) { return 0; };
        hooks.printerInstalled = [] { return true; };
        hooks.askPrinter = [](QPrinter&, QWidget*) { return false; };
        hooks.printerSetup = [](QPrinter&, QWidget*) {};
        SystemDialogs::reset();
        QVERIFY(!hooks.saveFileName && !hooks.openFileName && !hooks.runModal);
        QVERIFY(!hooks.printerInstalled && !hooks.askPrinter && !hooks.printerSetup);

        bool boxShown = false;
        QTimer::singleShot(0, this, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxShown = true;
                box->done(QMessageBox::Yes);
            }
        });
        SystemDialogs::information(nullptr, QStringLiteral("Hinweis"));
        QVERIFY(!boxShown);
    }

    void withoutHookTheWindowRunsModally() {
        QDialog dialog;
        bool modal = false;
        QTimer::singleShot(0, &dialog, [&] {
            modal = dialog.isVisible() && QApplication::activeModalWidget() == &dialog;
            dialog.done(7);
        });
        QCOMPARE(SystemDialogs::runModal(dialog), 7);
        QVERIFY(modal);
    }

    void realPrintDialogs_data() {
        QTest::addColumn<bool>("setup");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("pagesAndFile");
        QTest::addColumn<QString>("confirm");
        QTest::newRow("print") << false << QString() << true << QString();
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
            SystemDialogs::printerSetup(printer, &parent);
        else
            QCOMPARE(SystemDialogs::askPrinter(printer, &parent), false);
        QVERIFY(seen);
        if (!title.isEmpty())
            QCOMPARE(seenTitle, title);
        QCOMPARE(seenOptions, QList<bool>(3, pagesAndFile));
        if (!confirm.isEmpty())
            QCOMPARE(seenConfirm, confirm);
    }
};

QTEST_MAIN(TestSystemDialogs)
#include "tst_systemdialogs.moc"
