/*
 * Routes each file, print and modal request to an installed hook, or to the real Qt dialog when
 * none is set. Each hook lives in a function-local static created on first use. Its setter
 * replaces it, and setting an empty function brings the real dialog back.
 */
#include "ReportDialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace ReportDialogs {
namespace {

SaveFileHook& saveHook() {
    static SaveFileHook hook;
    return hook;
}

OpenFileHook& openHook() {
    static OpenFileHook hook;
    return hook;
}

PrintHook& printHook() {
    static PrintHook hook;
    return hook;
}

ModalHook& modalHook() {
    static ModalHook hook;
    return hook;
}

} // namespace

void setModalHook(ModalHook hook) {
    modalHook() = std::move(hook);
}

int execModal(QDialog& dialog) {
    if (modalHook())
        return modalHook()(dialog);
    return dialog.exec();
}

void setSaveFileHook(SaveFileHook hook) {
    saveHook() = std::move(hook);
}

void setOpenFileHook(OpenFileHook hook) {
    openHook() = std::move(hook);
}

void setPrintHook(PrintHook hook) {
    printHook() = std::move(hook);
}

QString saveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                     const QString& filter) {
    if (saveHook())
        return saveHook()(parent, caption, suggested, filter);
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

QString openFileName(QWidget* parent, const QString& caption, const QString& filter) {
    if (openHook())
        return openHook()(parent, caption, filter);
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

bool askPrinter(QPrinter& printer, QWidget* parent) {
    if (printHook())
        return printHook()(printer, parent);
    // Offers page-range and current-page choices. Returns true only when the user accepts; the
    // chosen settings go into printer.
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace ReportDialogs
