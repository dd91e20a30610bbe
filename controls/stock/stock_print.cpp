// stock_print.cpp: printing and saving a screen's lines.
#include "controls/stock/stock_print.h"

#include "controls/stock/stock_fonts.h"
#include "controls/stock/stock_message.h"
#include "controls/stock/stock_texts.h"
#include "platform/files/atomic_file.h"
#include "platform/print/print_device.h"

#include <QtGlobal>
#include <algorithm>

// Prints a screen's lines or saves them to a file, both fetching the texts by index through the
// same kind of callback. Printing makes its device first, then runs a whole job per copy and
// fetches the lines again for each. A true result means that the device was made; a skipped copy
// does not change it.
bool PrintStockLines(QWidget* parent, const std::string& device, const std::string& driver,
                     const std::string& port, int copies, int linesPerPage, int count,
                     const StockLineSource& line, const StockPageDrawer& lastPage) {
    std::unique_ptr<platform::PrintDevice> printer = platform::PrintDevice::Create(driver, device, port);
    if (!printer) {
        StockMessageBox(parent, stock_text::kNoPrintDevice);
        return false;
    }
    // Keeps the divisor of the remainder below from being zero; 0 or a negative value prints one
    // line a page.
    linesPerPage = std::max(1, linesPerPage);
    if (copies <= 0) {
        qInfo("stock print: %d copies, nothing printed", copies);
    }
    for (int copy = 0; copy < copies; ++copy) {
        if (!printer->StartDoc(stock_text::kPrintJobName)) {
            qWarning("stock print: the job of copy %d could not start; skipped", copy + 1);
            continue;
        }
        printer->SelectPointFont(StockFace(), 12);
        const int height = printer->LineHeight();
        printer->StartPage();
        for (int i = 0; i < count; ++i) {
            const int row = i % linesPerPage;
            if (i > 0 && row == 0) {
                printer->EndPage();
                printer->StartPage();
            }
            printer->TextOut(20, height * 2 + row * height, line(i));
        }
        if (lastPage) {
            printer->EndPage();
            printer->StartPage();
            lastPage(*printer);
        }
        printer->EndPage();
        printer->EndDoc();
    }
    return true;
}

// The whole text is gathered before the single write; a count of 0 asks for an empty file.
bool SaveStockLines(QWidget* parent, const std::string& path, int count, const StockLineSource& line) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += line(i);
        text += "\r\n";
    }
    if (!platform::WriteFileAtomically(path, text)) {
        StockMessageBox(parent, stock_text::kSaveFailed);
        return false;
    }
    return true;
}
