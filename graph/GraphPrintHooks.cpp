#include "GraphPrintHooks.h"

#include "Messages.h"
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

namespace {

bool anyPrinterInstalled() {
    return !QPrinterInfo::availablePrinters().isEmpty();
}

void runPrinterSetup(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    // Only printer and paper are chosen here: no page range, and no file output, as both
    // charts would go into one file, the second over the first.
    dialog.setOptions(QAbstractPrintDialog::PrintDialogOptions());
    dialog.setWindowTitle(QStringLiteral("Drucker Setup"));
    // Qt's own dialog names its confirm button "Drucken"; here it only confirms the choice.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    }
    // Confirmed or cancelled does not matter: a confirmed choice is already in the printer.
    dialog.exec();
}

void showMessageBox(QWidget* parent, const QString& text) {
    Messages::information(parent, text);
}

} // namespace

GraphPrintHooks GraphPrintHooks::system() {
    return GraphPrintHooks{anyPrinterInstalled, runPrinterSetup, showMessageBox, {}};
}

GraphPrintHooks& defaultGraphPrintHooks() {
    static GraphPrintHooks hooks = GraphPrintHooks::system();
    return hooks;
}
