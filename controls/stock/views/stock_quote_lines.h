// stock_quote_lines.h: the numbered text lines that list view A's screens 42 to 45, 51, 56 to 58, 62,
// 75 and 79 print and save: a caption, header lines, fixed column lines, rules and the list rows in
// each screen's byte-counted formats, read from what the view shows. The one-minute screens put a
// rule after every eleventh row and keep their place in that layout between calls. CP949.
#pragma once

#include "controls/stock/views/stock_screen_sink.h"

#include <string>

// Where the one-minute screens' next rule falls (counted from the first row line) and whether the
// line before was a rule. Asked in ascending order from line 0; set back after each pass.
struct StockMinuteLayout {
    int nextRule = 11;
    bool ruled = false;
};

// The number of lines of the screen as it now stands (0 for a screen without lines here).
int QuoteLineCount(int screen, const CStockScreenSink& view);
// How many lines a printed page holds.
int QuoteLinesPerPage(int screen, int count);
// Row of list filled into format with its first cells (empty texts past the list's rows).
std::string ListRowText(const char* format, const CStockScreenSink& view, int list, int row, int cells);
// The rows of both lists together.
int AllRows(const CStockScreenSink& view);
// Row k of both lists in reading order (the left list's rows, then the right list's) filled into format.
std::string ReadingRow(const char* format, const CStockScreenSink& view, int k, int cells);
// Line i of the screen (FormatScreenLine).
std::string FormatQuoteLine(int screen, int i, const CStockScreenSink& view, StockMinuteLayout& layout);
