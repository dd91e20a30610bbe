// print_document.cpp: a print job of several pages (print_document.h).
#include "platform/print/print_document.h"

#include "platform/text/cp949.h"

#include <QPrinter>

namespace platform {

// Runs a print job of several pages with one printer and one painter held between calls. Open
// prepares the printer, Begin starts painting on it, NewPage moves on, and End or Abort closes the
// job. Calls made out of that order fail or do nothing, because the methods test the printer, the
// painter or both.
PrintDocument::PrintDocument() = default;

PrintDocument::~PrintDocument() {
    // A document still open here is finished, not cancelled; call Abort beforehand to drop it.
    if (painter_.isActive()) {
        painter_.end();
    }
}

bool PrintDocument::Open(const PrintSetup& setup, const std::string& documentName, int dotsPerInch) {
    // Replaces an earlier printer, so Open must not be called while the painter is still active on
    // that one.
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setDocName(FromCp949(documentName));
    if (!setup.outputFile.empty()) {
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(FromCp949(setup.outputFile));
    } else if (!setup.printerName.empty()) {
        printer_->setPrinterName(FromCp949(setup.printerName));
    }
    printer_->setPageOrientation(setup.orientation);
    printer_->setResolution(dotsPerInch);
    if (!printer_->isValid()) {
        // Dropping the printer makes Begin fail and the page sizes 0 after a failed Open.
        printer_.reset();
        return false;
    }
    return true;
}

bool PrintDocument::Begin() {
    return printer_ && painter_.begin(printer_.get());
}

int PrintDocument::PageWidth() const {
    return printer_ ? printer_->width() : 0;
}

int PrintDocument::PageHeight() const {
    return printer_ ? printer_->height() : 0;
}

bool PrintDocument::NewPage() {
    return printer_ && painter_.isActive() && printer_->newPage();
}

bool PrintDocument::End() {
    return painter_.isActive() && painter_.end();
}

void PrintDocument::Abort() {
    if (printer_ && painter_.isActive()) {
        // The abort has to come before the painter ends, since ending the painter would complete
        // the job.
        printer_->abort();
        painter_.end();
    }
}

} // namespace platform
