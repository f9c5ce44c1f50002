/*
 * Routes message boxes, file and colour dialogs and modal runs through one static State. Each
 * dialog function first looks up its hook and calls it when set, opening the real Qt dialog only
 * otherwise. Message boxes go through show(), which records every box and answers a question from
 * the preset queue. In test mode it then answers every box with Yes, and only after that builds a
 * real QMessageBox. reset() clears the record, the queue and every hook, but leaves test mode as
 * it is.
 */
#include "widgets/SystemDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QQueue>

namespace widgets {

namespace {

// The platform's usual narrowest button; the skin's slim padding alone would leave "Ja" a sliver.
constexpr int kMinimumButtonWidth = 75;

struct State {
    bool testMode = false;
    QQueue<SystemDialogs::Answer> answers;
    QList<SystemDialogs::Record> shown;
    SystemDialogs::Hooks hooks;
};

// A function-local static, created on first use and shared by all calls, including the printing
// functions that reach it through hooks().
State& state() {
    static State s;
    return s;
}

QMessageBox::Icon iconFor(SystemDialogs::Kind kind) {
    switch (kind) {
    case SystemDialogs::Kind::Question:
        return QMessageBox::Question;
    case SystemDialogs::Kind::Error:
        return QMessageBox::Critical;
    case SystemDialogs::Kind::Information:
        break;
    }
    return QMessageBox::Information;
}

} // namespace

void SystemDialogs::information(QWidget* parent, const QString& text) {
    show(parent, Kind::Information, text);
}

SystemDialogs::Answer SystemDialogs::question(QWidget* parent, const QString& text) {
    return show(parent, Kind::Question, text);
}

void SystemDialogs::error(QWidget* parent, const QString& text) {
    show(parent, Kind::Error, text);
}

QString SystemDialogs::saveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                                    const QString& filter) {
    // An empty std::function tests false, so a default-constructed Hooks opens every real dialog.
    if (const auto& hook = hooks().saveFileName)
        return hook(parent, caption, suggested, filter);
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

QString SystemDialogs::openFileName(QWidget* parent, const QString& caption, const QString& filter) {
    if (const auto& hook = hooks().openFileName)
        return hook(parent, caption, filter);
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

QColor SystemDialogs::colour(QWidget* parent, const QColor& initial, const QString& caption) {
    if (const auto& hook = hooks().colour)
        return hook(parent, initial, caption);
    return QColorDialog::getColor(initial, parent, caption);
}

int SystemDialogs::runModal(QDialog& dialog) {
    if (const auto& hook = hooks().runModal)
        return hook(dialog);
    return dialog.exec();
}

SystemDialogs::Hooks& SystemDialogs::hooks() {
    return state().hooks;
}

void SystemDialogs::setTestMode(bool on) {
    state().testMode = on;
}

void SystemDialogs::setNextAnswer(Answer answer) {
    state().answers.enqueue(answer);
}

QList<SystemDialogs::Record> SystemDialogs::shown() {
    return state().shown;
}

void SystemDialogs::reset() {
    State& s = state();
    s.answers.clear();
    s.shown.clear();
    s.hooks = Hooks();
}

SystemDialogs::Answer SystemDialogs::show(QWidget* parent, Kind kind, const QString& text) {
    State& s = state();
    // The box is recorded before any early return, so boxes answered by a preset or by test mode
    // still appear in shown().
    s.shown.append({kind, text});

    // Preset answers belong to questions; the other boxes only ever say OK.
    const bool isQuestion = kind == Kind::Question;
    if (isQuestion && !s.answers.isEmpty())
        return s.answers.dequeue();
    // Information and error boxes get Yes here too; their public functions discard it.
    if (s.testMode)
        return Answer::Yes;

    const auto buttons =
        isQuestion ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::StandardButtons(QMessageBox::Ok);
    // A null parent falls back to the active window, and stays null when no window is active.
    if (!parent)
        parent = QApplication::activeWindow();
    QMessageBox box(iconFor(kind), QGuiApplication::applicationDisplayName(), text, buttons, parent);
    box.setDefaultButton(isQuestion ? QMessageBox::Yes : QMessageBox::Ok);
    for (QAbstractButton* button : box.buttons())
        button->setMinimumWidth(kMinimumButtonWidth);
    // A box closed any other way said no to the question.
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

} // namespace widgets
