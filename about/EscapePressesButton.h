#pragma once

#include <QObject>

class QAbstractButton;
class QDialog;

namespace about {

// Makes Esc press a dialog's button, so that button is also the cancel button and the
// dialog ends with that button's result instead of being rejected.
class EscapePressesButton : public QObject {
    Q_OBJECT

public:
    EscapePressesButton(QDialog* dialog, QAbstractButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractButton* m_button;
};

} // namespace about
