#pragma once

#include <QString>

#include <functional>

class QDialog;
class QPrinter;
class QWidget;

// The system dialogs the preview and designer open, behind hooks so tests can answer them
// without a window. A hook left empty opens the real dialog.
namespace ReportDialogs {

// Returns the chosen file name, or an empty text when the user cancels.
using SaveFileHook = std::function<QString(QWidget* parent, const QString& caption, const QString& suggested,
                                           const QString& filter)>;
using OpenFileHook = std::function<QString(QWidget* parent, const QString& caption, const QString& filter)>;
// Returns false when the user cancels.
using PrintHook = std::function<bool(QPrinter& printer, QWidget* parent)>;
// Stands in for exec() of the preview or designer; returns the dialog's result.
using ModalHook = std::function<int(QDialog& dialog)>;

void setSaveFileHook(SaveFileHook hook);
void setOpenFileHook(OpenFileHook hook);
void setPrintHook(PrintHook hook);
void setModalHook(ModalHook hook);

QString saveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                     const QString& filter);
QString openFileName(QWidget* parent, const QString& caption, const QString& filter);
bool askPrinter(QPrinter& printer, QWidget* parent);
// Shows a preview or designer modally; callers use this instead of exec() so tests can look
// into the window and close it without an event loop of its own.
int execModal(QDialog& dialog);

} // namespace ReportDialogs
