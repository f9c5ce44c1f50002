#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>

class QWidget;

// The only way the program shows message boxes. Every box is recorded, and tests
// can preset answers or switch real boxes off entirely.
class Messages {
public:
    enum class Kind { Information, Question, Error };

    struct Record {
        Kind kind;
        QString text;
    };

    // A plain box with an OK button.
    static void information(QWidget* parent, const QString& text);
    // A yes/no question; returns QMessageBox::Yes or QMessageBox::No.
    static QMessageBox::StandardButton question(QWidget* parent, const QString& text);
    // The application's standard error box.
    static void error(QWidget* parent, const QString& text);

    // In test mode no real box is shown: a question takes the next preset answer,
    // or its default button (Yes) when none is left.
    static void setTestMode(bool on);
    static bool testMode();
    // Answers for the next questions, in order. A preset answer is used without
    // showing a box, in test mode or not.
    static void setNextAnswer(QMessageBox::StandardButton answer);
    // Every box shown since the last reset, oldest first.
    static QList<Record> shown();
    // Forgets the shown boxes and any answers not used yet.
    static void reset();

private:
    static QMessageBox::StandardButton show(QWidget* parent, Kind kind, const QString& text);
};
