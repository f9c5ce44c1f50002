/*
 * Tests widgets::WaitCursor, a guard that puts the wait cursor on the application's override stack
 * while alive. It takes its own entry off when destroyed, on normal exit or during exception
 * unwinding, or earlier through restore(). cleanup() pops any override left behind, so one failing
 * slot cannot affect the next.
 */
#include "widgets/WaitCursor.h"

#include <QApplication>
#include <QTest>

#include <stdexcept>

namespace {

// True only when an override cursor exists and has the wait shape.
bool showsWaitCursor() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

} // namespace

class TestWaitCursor : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }

    void showsTheHourglassWhileAlive() {
        {
            widgets::WaitCursor busy;
            QVERIFY(showsWaitCursor());
        }
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void restoresWhenAnExceptionPasses() {
        try {
            widgets::WaitCursor busy;
            throw std::runtime_error("Abbruch");
        } catch (const std::runtime_error&) {
        }
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // Calling restore() twice and then destroying the guard must pop only the guard's own entry,
    // leaving the I-beam set before it in place.
    void earlyRestoreDoesNotTouchSomeoneElsesCursor() {
        QApplication::setOverrideCursor(Qt::IBeamCursor);
        {
            widgets::WaitCursor busy;
            busy.restore();
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::IBeamCursor);
            busy.restore();
        }
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::IBeamCursor);
    }

    // Each guard pushes its own entry, so the outer one still shows the wait cursor after the
    // inner one is gone.
    void nestedGuardsUnwindInOrder() {
        {
            widgets::WaitCursor outer;
            {
                widgets::WaitCursor inner;
                QVERIFY(showsWaitCursor());
            }
            QVERIFY(showsWaitCursor());
        }
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }
};

QTEST_MAIN(TestWaitCursor)
#include "tst_waitcursor.moc"
