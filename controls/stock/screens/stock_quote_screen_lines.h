// stock_quote_screen_lines.h: the numbered text lines that list view A's screens 21, 23 (80), 29,
// 33, 35 and 37 to 41 print and save: a caption, header lines, rules, column captions and the rows
// of both lists in each screen's byte-counted formats, read from what the view shows. CP949.
#pragma once

#include "controls/stock/views/stock_screen_sink.h"

#include <string>

// True for the screens whose lines are made here.
bool IsValueLineScreen(int screen);
// The number of lines of the screen as it now stands.
int ValueLineCount(int screen, const CStockScreenSink& view);
// How many lines a printed page holds.
int ValueLinesPerPage(int screen, int count);
// Line i of the screen; "" outside its lines.
std::string FormatValueLine(int screen, int i, const CStockScreenSink& view);
