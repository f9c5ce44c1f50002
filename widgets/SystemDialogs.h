#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <functional>

class QDialog;
class QPrinter;
class QWidget;

namespace widgets {

// The only way the program opens a system dialog or a message box, or runs a window modally,
// so that tests can answer each of them without a real one. Message boxes are recorded.
class SystemDialogs {
public:
    enum class Kind { Information, Question, Error };
    enum class Answer { Yes, No };

    struct Record {
        Kind kind;
        QString text;
    };

    // A plain box with an OK button.
    static void information(QWidget* parent, const QString& text);
    // A yes/no question.
    static Answer question(QWidget* parent, const QString& text);
    // The application's standard error box.
    static void error(QWidget* parent, const QString& text);

    // The chosen file name, or an empty text when the user cancels. The save dialog asks before
    // it lets an existing file be chosen.
    static QString saveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                                const QString& filter);
    static QString openFileName(QWidget* parent, const QString& caption, const QString& filter);

    // The colour the user picks, starting from initial; an invalid colour when the user cancels.
    static QColor colour(QWidget* parent, const QColor& initial, const QString& caption);

    // Shows a window modally and returns its result.
    static int runModal(QDialog& dialog);

    // Printing lives in the library skyloom_print_dialogs, so that only what prints links Qt
    // Print Support.
    static bool printerInstalled();
    // The print dialog with page ranges; false when the user cancels.
    static bool askPrinter(QPrinter& printer, QWidget* parent);
    // Printer and paper only; a confirmed choice stays in the printer.
    static void printerSetup(QPrinter& printer, QWidget* parent);

    // What a test puts in place of the real dialogs; a member left empty opens the real one.
    struct Hooks {
        std::function<QString(QWidget* parent, const QString& caption, const QString& suggested,
                              const QString& filter)>
            saveFileName;
        std::function<QString(QWidget* parent, const QString& caption, const QString& filter)> openFileName;
        std::function<QColor(QWidget* parent, const QColor& initial, const QString& caption)> colour;
        std::function<int(QDialog& dialog)> runModal;
        std::function<bool()> printerInstalled;
        std::function<bool(QPrinter& printer, QWidget* parent)> askPrinter;
        std::function<void(QPrinter& printer, QWidget* parent)> printerSetup;
    };
    static Hooks& hooks();

    // In test mode no real message box is shown: a question takes the next preset answer, or
    // Yes when none is left.
    static void setTestMode(bool on);
    // Answers for the next questions, in order. A preset answer is used without showing a box,
    // in test mode or not.
    static void setNextAnswer(Answer answer);
    // Every message box shown since the last reset, oldest first.
    static QList<Record> shown();
    // Forgets the shown boxes, the answers not used yet and every hook; test mode stays.
    static void reset();

private:
    static Answer show(QWidget* parent, Kind kind, const QString& text);
};

} // namespace widgets
