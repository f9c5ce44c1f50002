#pragma once

#include <QObject>

class QWidget;

// Gives a widget without a click signal (a label) one: clicked() follows a left-button
// release inside the widget, as a button would.
class ClickNotifier : public QObject {
    Q_OBJECT

public:
    explicit ClickNotifier(QWidget* watched);

signals:
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
