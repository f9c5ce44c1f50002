#pragma once

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

// What the graph window asks of the system around printing, replaceable so that tests
// print to files and never open a real dialog or box.
struct GraphPrintHooks {
    // Whether any printer is installed.
    std::function<bool()> printerInstalled;
    // The system's printer setup for the window's printer; the choice stays in the printer.
    std::function<void(QPrinter& printer, QWidget* parent)> printerSetup;
    // Tells the user why nothing was printed.
    std::function<void(QWidget* parent, const QString& text)> showMessage;
    // Called before each print job with its number from 0, after the job has its name.
    std::function<void(QPrinter& printer, int job)> jobStarting;

    // The real system: installed printers, the print dialog and a message box.
    static GraphPrintHooks system();
};

// The hooks that every new graph window starts with; the system's unless replaced.
GraphPrintHooks& defaultGraphPrintHooks();
