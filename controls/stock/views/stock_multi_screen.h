// stock_multi_screen.h: the record rules and text lines of the multi-company view (view D, screens
// 25 and 53), without windows: one list per chosen company with one labelled item a row (twelve or
// sixteen), the company code taken from the chosen code-file line and not from the record; the
// printed and saved form of one block per company (16 or 20 lines), printed with an empty slot
// between blocks. CP949.
#pragma once

#include "controls/stock/views/stock_screen_sink.h"

#include <string>
#include <string_view>
#include <vector>

// True for screens 25 and 53.
bool IsMultiScreen(int screen);
// Lines of one company's block, and line slots of a printed page.
int MultiBlockSize(int screen);
int MultiSlotsPerPage(int screen);

// One record into sink: companyLines are the chosen code-file lines (1 to 4), list i for company i.
void ParseMultiScreen(int screen, std::string_view record, const std::vector<std::string>& companyLines,
                      CStockScreenSink& sink);

// Line j of company c's block (FormatPriceLine on screen 25, FormatQuoteLine on 53).
std::string FormatMultiBlockLine(int screen, int j, int company, const CStockScreenSink& view);
// The saved form: the blocks one after another.
int MultiLineCount(int screen, int companies);
std::string FormatMultiLine(int screen, int i, const CStockScreenSink& view);
// The printed form: the blocks with an empty slot before each block but the first.
int MultiSlotCount(int screen, int companies);
std::string FormatMultiSlot(int screen, int slot, const CStockScreenSink& view);
