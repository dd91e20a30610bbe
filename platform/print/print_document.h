// print_document.h: a print job of several pages at a fixed resolution, for windows that lay out
// their pages in device units themselves. The job goes to the printer or PDF file of a PrintSetup
// (print.h). User-interface thread only.
#pragma once

#include "platform/print/print.h"

#include <QPainter>
#include <memory>
#include <string>

class QPrinter;

namespace platform {

class PrintDocument {
public:
    PrintDocument();
    ~PrintDocument();
    PrintDocument(const PrintDocument&) = delete;
    PrintDocument& operator=(const PrintDocument&) = delete;

    // Prepares the printer (or PDF file) at dotsPerInch; false when it cannot be had.
    bool Open(const PrintSetup& setup, const std::string& documentName, int dotsPerInch);
    // Starts the document on the first page; false when the device refuses it.
    bool Begin();
    QPainter& Painter() { return painter_; }
    // The printable page in device units.
    int PageWidth() const;
    int PageHeight() const;
    // Ends the page and starts the next; false when the device fails.
    bool NewPage();
    // Ends the document; false when it could not be finished.
    bool End();
    // Drops the document: a printer job is cancelled; a PDF file is left as far as it came.
    void Abort();

private:
    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
};

} // namespace platform
