// stock_table_lines.h: the numbered text lines that table view B's screens print and save: a title,
// header lines read back from the header, rules, column captions, one line per list row in the
// screen's byte-counted row format (two lines a row on screen 68), and a closing rule; screens 32, 63
// and 65 have fixed layouts of 16, 17 and 18 lines. CP949.
#pragma once

#include "controls/stock/views/stock_screen_sink.h"

#include <string>

// The number of lines of the screen as it now stands (0 for a screen without lines here).
int TableLineCount(int screen, const CStockScreenSink& view);
// How many lines a printed page holds (the fixed layouts print on one page).
int TableLinesPerPage(int screen, int count);
// Line i of the screen; "" outside its lines.
std::string FormatTableLine(int screen, int i, const CStockScreenSink& view);
