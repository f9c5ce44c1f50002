// The printing part of SystemDialogs, apart so that only what prints links Qt Print Support.
#include "widgets/SystemDialogs.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

namespace widgets {

bool SystemDialogs::printerInstalled() {
    if (const auto& hook = hooks().printerInstalled)
        return hook();
    return !QPrinterInfo::availablePrinters().isEmpty();
}

bool SystemDialogs::askPrinter(QPrinter& printer, QWidget* parent) {
    if (const auto& hook = hooks().askPrinter)
        return hook(printer, parent);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
    return dialog.exec() == QDialog::Accepted;
}

void SystemDialogs::printerSetup(QPrinter& printer, QWidget* parent) {
    if (const auto& hook = hooks().printerSetup) {
        hook(printer, parent);
        return;
    }
    QPrintDialog dialog(&printer, parent);
    // Only printer and paper are chosen here: no page range, and no file output, as a window
    // that prints several jobs would write them all into one file, each over the one before.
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

} // namespace widgets
