/*
 * Every message box goes through show(), which records the box in the shared State before deciding
 * how to answer. A question takes a queued preset answer first; failing that, test mode returns
 * the default button; only otherwise does a real modal QMessageBox appear. The public functions
 * just pick the kind, and the test controls read and change the same State.
 */
#include "Messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QQueue>

namespace {

// The platform's usual narrowest button; the skin's slim padding alone would leave "Ja" a sliver.
constexpr int kMinimumButtonWidth = 75;

struct State {
    bool testMode = false;
    QQueue<QMessageBox::StandardButton> answers;
    QList<Messages::Record> shown;
};

// A function-local static, created on first use, so every call shares one answer queue and one
// record list.
State& state() {
    static State s;
    return s;
}

QMessageBox::Icon iconFor(Messages::Kind kind) {
    switch (kind) {
    case Messages::Kind::Question:
        return QMessageBox::Question;
    case Messages::Kind::Error:
        return QMessageBox::Critical;
    case Messages::Kind::Information:
        break;
    }
    return QMessageBox::Information;
}

} // namespace

void Messages::information(QWidget* parent, const QString& text) {
    show(parent, Kind::Information, text);
}

QMessageBox::StandardButton Messages::question(QWidget* parent, const QString& text) {
    return show(parent, Kind::Question, text);
}

void Messages::error(QWidget* parent, const QString& text) {
    show(parent, Kind::Error, text);
}

void Messages::setTestMode(bool on) {
    state().testMode = on;
}

bool Messages::testMode() {
    return state().testMode;
}

void Messages::setNextAnswer(QMessageBox::StandardButton answer) {
    state().answers.enqueue(answer);
}

QList<Messages::Record> Messages::shown() {
    return state().shown;
}

void Messages::reset() {
    state().answers.clear();
    state().shown.clear();
}

QMessageBox::StandardButton Messages::show(QWidget* parent, Kind kind, const QString& text) {
    State& s = state();
    // The box is recorded before any early return, so preset and test-mode answers still appear in
    // shown().
    s.shown.append({kind, text});

    const bool isQuestion = kind == Kind::Question;
    const auto buttons =
        isQuestion ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::StandardButtons(QMessageBox::Ok);
    const auto defaultButton = isQuestion ? QMessageBox::Yes : QMessageBox::Ok;

    // Preset answers belong to questions; the other boxes only ever say OK.
    if (isQuestion && !s.answers.isEmpty())
        return s.answers.dequeue();
    // Test mode returns the default: Yes for a question with no answer left, Ok for the other
    // kinds.
    if (s.testMode)
        return defaultButton;

    // Without a parent the box goes over the active window, and stays parentless when no window is
    // active.
    if (!parent)
        parent = QApplication::activeWindow();
    QMessageBox box(iconFor(kind), QGuiApplication::applicationDisplayName(), text, buttons, parent);
    box.setDefaultButton(defaultButton);
    for (QAbstractButton* button : box.buttons())
        button->setMinimumWidth(kMinimumButtonWidth);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}
