// print.cpp: print jobs over QPrinter and the print dialog with its hook (print.h).
#include "platform/print/print.h"

#include "platform/text/cp949.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <utility>

namespace platform {
namespace {

// Lets the member choose a printer and prints a single page on it. ChoosePrinter reduces the
// answer to a PrintSetup, and PrintPage builds a fresh QPrinter from that setup, so nothing but
// the setup passes between them. The hook lives in a function-local static that SetPrintDialogHook
// swaps and ChoosePrinter asks first.
PrintDialogHook& PrintHook() {
    static PrintDialogHook hook;
    return hook;
}

} // namespace

PrintDialogHook SetPrintDialogHook(PrintDialogHook hook) {
    return std::exchange(PrintHook(), std::move(hook));
}

std::optional<PrintSetup> ChoosePrinter(QWidget* parent, const std::string& documentName) {
    // The hook is asked before any QPrinter or dialog is built, so an answered prompt touches
    // neither.
    if (PrintHook()) {
        return PrintHook()(parent, documentName);
    }
    QPrinter printer;
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(FromCp949(documentName));
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    PrintSetup setup;
    setup.printerName = ToCp949(printer.printerName());
    setup.outputFile = ToCp949(printer.outputFileName());
    setup.orientation = printer.pageLayout().orientation();
    return setup;
}

bool PrintPage(const PrintSetup& setup, const std::string& documentName,
               const std::function<void(QPainter&)>& drawPage) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(FromCp949(documentName));
    // The output file wins when both names are set; with neither, the QPrinter keeps its default.
    if (!setup.outputFile.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(FromCp949(setup.outputFile));
    } else if (!setup.printerName.empty()) {
        printer.setPrinterName(FromCp949(setup.printerName));
    }
    printer.setPageOrientation(setup.orientation);
    if (!printer.isValid()) {
        return false;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    // Runs only once the painter has begun, so drawPage is not called for a printer that failed to
    // open.
    drawPage(painter);
    return painter.end();
}

} // namespace platform
