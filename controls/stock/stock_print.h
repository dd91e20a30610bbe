// stock_print.h: how every stock screen prints and saves its lines. Printing: a device made from
// the print dialog's driver, device and port names, the face "굴림체" at 12 points, lines from x = 20
// starting two line heights down, one line height apart, a fixed number of lines a page, and one
// job "Veskaro 98 프린트" per copy (none for 0 copies; a copy whose job cannot start is skipped).
// A copy whose job cannot start and a print of no copies are logged. Saving: the lines, each
// followed by CR LF, into a temporary file renamed into place. CP949.
#pragma once

#include <functional>
#include <string>

class QWidget;
namespace platform {
class PrintDevice;
}

// Line i of a screen, for i from 0 to count - 1.
using StockLineSource = std::function<std::string(int index)>;

// Draws a page of its own after the lines (the chart view's chart).
using StockPageDrawer = std::function<void(platform::PrintDevice& printer)>;

// false (after the warning box over parent) when the device cannot be made; nothing is printed then.
// With lastPage, each copy ends with one more page that it draws.
bool PrintStockLines(QWidget* parent, const std::string& device, const std::string& driver,
                     const std::string& port, int copies, int linesPerPage, int count,
                     const StockLineSource& line, const StockPageDrawer& lastPage = {});

// false (after a warning box over parent) when the file cannot be written; the old file is kept.
bool SaveStockLines(QWidget* parent, const std::string& path, int count, const StockLineSource& line);
