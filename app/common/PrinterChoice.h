#pragma once
// What the print windows share about their printer: the print dialog that chooses it
// (it always offers printing to a PDF file, so a machine without printers can print),
// the printer's name as the windows show it, and the error of a print that cannot start.

#include <PlatformError.h>

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

// Lets the user choose printer, paper and pages; true when the choice was confirmed.
using PrinterChooser = std::function<bool(QPrinter &)>;
PrinterChooser printDialogChooser(QWidget *parent);

// The printer's name; the file printer is "PDF", followed by its file once chosen.
QString printerLabel(const QPrinter &printer);

// The runtime's printer error (482) naming the printer, raised by source.
zelmor::PlatformError printerError(const QPrinter &printer, const QString &source);
