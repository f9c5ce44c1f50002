#pragma once

#include <QObject>

#include <memory>

namespace widgets {

class WaitCursor;

// Holds off the user while the program waits for something it cannot hurry: the application
// then ignores keys, mouse, wheel, touch, shortcuts and drops, and shows the wait cursor, while
// its windows keep painting. Esc, or closing a window, interrupts the wait instead.
class InputHold : public QObject {
    Q_OBJECT
public:
    explicit InputHold(QObject* parent = nullptr);
    ~InputHold() override;

    void setHolding(bool holding);
    bool isHolding() const { return m_cursor != nullptr; }

signals:
    // Esc was pressed, or a window is being closed, while holding.
    void interrupted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<WaitCursor> m_cursor;
};

} // namespace widgets
