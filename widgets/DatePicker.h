#pragma once

#include <QDateEdit>

namespace widgets {

// A date edit with a calendar drop-down that reads a two-digit year typed in as a year of
// the hundred years starting at the epoch (1950: "49" is 2049, "50" is 1950).
class DatePicker : public QDateEdit {
    Q_OBJECT
    Q_PROPERTY(int twoDigitYearEpoch READ twoDigitYearEpoch WRITE setTwoDigitYearEpoch)

public:
    explicit DatePicker(QWidget* parent = nullptr);

    int twoDigitYearEpoch() const { return m_epoch; }
    void setTwoDigitYearEpoch(int year) { m_epoch = year; }

    // The year a two-digit year stands for.
    int fullYear(int twoDigitYear) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Writes out a two-digit year of the text being typed before the edit takes it.
    void expandTwoDigitYear();

    int m_epoch = 1950;
};

} // namespace widgets
