/*
 * Tests the message-box helper Messages, which records each information, question or error box
 * with its kind and text in shown(). Questions take answers queued with setNextAnswer in order,
 * and default to Yes once the queue is empty. Before each test, init clears the record and the
 * queue and turns test mode on. Tests that switch test mode off answer the real modal box from a
 * zero-delay timer, which fires inside the box's own event loop while the call blocks. They then
 * check the text, icon, button widths or returned button.
 */
#include "Messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

// Lets QTest data columns hold a Messages::Kind.
Q_DECLARE_METATYPE(Messages::Kind)

using Answers = QList<QMessageBox::StandardButton>;

class TestMessages : public QObject {
    Q_OBJECT
private slots:
    // Every test starts with nothing recorded, no answers queued and test mode on; tests that need
    // a real box switch it off themselves.
    void init() {
        Messages::reset();
        Messages::setTestMode(true);
    }

    void everyBoxIsRecordedInOrder() {
        Messages::information(nullptr, QStringLiteral("Datei nicht gefunden :   Orte"));
        Messages::question(nullptr, QStringLiteral("Report speichern?"));
        Messages::error(nullptr, QStringLiteral("Kein Index"));

        const QList<Messages::Record> shown = Messages::shown();
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown[0].kind, Messages::Kind::Information);
        QCOMPARE(shown[0].text, QStringLiteral("Datei nicht gefunden :   Orte"));
        QCOMPARE(shown[1].kind, Messages::Kind::Question);
        QCOMPARE(shown[1].text, QStringLiteral("Report speichern?"));
        QCOMPARE(shown[2].kind, Messages::Kind::Error);
        QCOMPARE(shown[2].text, QStringLiteral("Kein Index"));
    }

    // Answers are taken first in, first out; once the preset ones run out each question gets Yes,
    // so each expected list is one longer and ends with Yes.
    void questionsTakePresetAnswersInOrder_data() {
        QTest::addColumn<Answers>("preset");
        QTest::addColumn<Answers>("expected");
        QTest::newRow("none left: default Yes") << Answers{} << Answers{QMessageBox::Yes};
        QTest::newRow("one No") << Answers{QMessageBox::No} << Answers{QMessageBox::No, QMessageBox::Yes};
        QTest::newRow("No then Yes then No")
            << Answers{QMessageBox::No, QMessageBox::Yes, QMessageBox::No}
            << Answers{QMessageBox::No, QMessageBox::Yes, QMessageBox::No, QMessageBox::Yes};
    }

    void questionsTakePresetAnswersInOrder() {
        QFETCH(Answers, preset);
        QFETCH(Answers, expected);
        for (const auto answer : preset)
            Messages::setNextAnswer(answer);
        for (const auto answer : expected)
            QCOMPARE(Messages::question(nullptr, QStringLiteral("?")), answer);
    }

    // Information and error boxes don't use up the queued No; it stays for the next question.
    void otherBoxesLeavePresetAnswersForTheQuestion() {
        Messages::setNextAnswer(QMessageBox::No);
        Messages::information(nullptr, QStringLiteral("Hinweis"));
        Messages::error(nullptr, QStringLiteral("Fehler"));
        QCOMPARE(Messages::question(nullptr, QStringLiteral("Report speichern?")), QMessageBox::No);
    }

    // reset drops both recorded boxes and queued answers, so the question falls back to Yes.
    void resetForgetsBoxesAndAnswers() {
        Messages::setNextAnswer(QMessageBox::No);
        Messages::error(nullptr, QStringLiteral("Fehler"));
        Messages::reset();
        QVERIFY(Messages::shown().isEmpty());
        QCOMPARE(Messages::question(nullptr, QStringLiteral("?")), QMessageBox::Yes);
    }

    // Outside test mode a queued answer is still returned without a box, and the question is
    // recorded all the same.
    void presetAnswerIsUsedWithoutABoxOutsideTestMode() {
        Messages::setTestMode(false);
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
        // A zero timeout can only fire once an event loop runs, which here happens only if a modal
        // box starts one.
        watchdog.start(0);
        Messages::setNextAnswer(QMessageBox::No);
        QCOMPARE(Messages::question(nullptr, QStringLiteral("Report speichern?")), QMessageBox::No);
        QVERIFY(!boxShown);
        QCOMPARE(Messages::shown().size(), 1);
    }

    void realBoxShowsTextAndReturnsTheButtonPressed_data() {
        QTest::addColumn<QMessageBox::StandardButton>("pressed");
        QTest::newRow("Yes") << QMessageBox::Yes;
        QTest::newRow("No") << QMessageBox::No;
    }

    void realBoxShowsTextAndReturnsTheButtonPressed() {
        QFETCH(QMessageBox::StandardButton, pressed);
        Messages::setTestMode(false);
        QString seenText;
        QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
        // question blocks in the box's event loop, so this zero-delay shot runs while the box is
        // open and presses the button under test.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            seenText = box->text();
            seenIcon = box->icon();
            box->button(pressed)->click();
        });
        QCOMPARE(Messages::question(nullptr, QStringLiteral("Report speichern?")), pressed);
        QCOMPARE(seenText, QStringLiteral("Report speichern?"));
        QCOMPARE(seenIcon, QMessageBox::Question);
    }

    // Even under a skin whose buttons are as narrow as their text.
    void buttonsAreAtLeastTheUsualWidth_data() {
        QTest::addColumn<Messages::Kind>("kind");
        QTest::newRow("information") << Messages::Kind::Information;
        QTest::newRow("question") << Messages::Kind::Question;
        QTest::newRow("error") << Messages::Kind::Error;
    }

    void buttonsAreAtLeastTheUsualWidth() {
        QFETCH(Messages::Kind, kind);
        Messages::setTestMode(false);
        // The sheet's small padding would make buttons only as wide as their text; the box must
        // still give each at least 75 pixels.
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
        if (kind == Messages::Kind::Question)
            Messages::question(nullptr, text);
        else if (kind == Messages::Kind::Error)
            Messages::error(nullptr, text);
        else
            Messages::information(nullptr, text);
        // The sheet is cleared before the checks because a failing QVERIFY returns at once and
        // would leave it applied to later tests.
        qApp->setStyleSheet({});
        QVERIFY(!widths.isEmpty());
        for (int width : std::as_const(widths))
            QVERIFY2(width >= 75, qPrintable(QString::number(width)));
    }

    void errorBoxCarriesTheErrorIcon() {
        Messages::setTestMode(false);
        QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            seenIcon = box->icon();
            // An error box offers Ok; pressing it ends the blocking error() call.
            box->button(QMessageBox::Ok)->click();
        });
        Messages::error(nullptr, QStringLiteral("Fehler"));
        QCOMPARE(seenIcon, QMessageBox::Critical);
    }
};

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
