/*
 * Reports a missing control by aborting the run, and clicks a button found by its name.
 */
#include "tests/support/Controls.h"

#include <QAbstractButton>
#include <QTest>

void missingChild(const QString& name) {
    qFatal("no control %s", qPrintable(name));
}

void click(const QObject& parent, const char* button) {
    QTest::mouseClick(child<QAbstractButton>(parent, button), Qt::LeftButton);
}
