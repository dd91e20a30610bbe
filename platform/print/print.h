// print.h: printing for the client's windows. A print job goes to a printer named by the member in
// the print dialog, or to a PDF file (what tests and a machine without printers use). The dialog
// goes through a hook like every prompt, so tests answer it and nothing pops up on a test machine.
// Texts are CP949. User-interface thread only.
#pragma once

#include <QPageLayout>
#include <functional>
#include <optional>
#include <string>

class QPainter;
class QWidget;

namespace platform {

struct PrintSetup {
    std::string printerName; // CP949; empty: the system's default printer
    std::string outputFile;  // CP949; not empty: a PDF file instead of a printer
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
};

// What the print dialog was asked for; the answer is the setup, or nothing when the member cancels.
using PrintDialogHook =
    std::function<std::optional<PrintSetup>(QWidget* parent, const std::string& documentName)>;

// Installs hook (an empty one restores the real dialog) and returns the one it replaces.
PrintDialogHook SetPrintDialogHook(PrintDialogHook hook);

// The print dialog over parent.
std::optional<PrintSetup> ChoosePrinter(QWidget* parent, const std::string& documentName);

// Opens the printer (or the PDF file) and lets drawPage paint one page; false when the printer
// cannot be opened, and then nothing is printed.
bool PrintPage(const PrintSetup& setup, const std::string& documentName,
               const std::function<void(QPainter&)>& drawPage);

} // namespace platform
