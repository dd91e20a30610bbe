// stock_quote_screens.h: the record rules of list view A's screens 21 (current price), 23 (company
// information, stored as 80), 29 and 33 (an index by time of day, one page in each list) and 35
// (advancing and declining issues by sector), without windows. Each reads its record within the
// screen's bounds and writes what it changes into a screen sink; the paging flag has been given to
// the sink already. Texts are CP949.
#pragma once

#include "controls/stock/views/stock_quote_parse.h"

#include <string_view>

// True for 21, 80, 29, 33 and 35.
bool IsValueScreen(int screen);
// One record of the input's screen: body is the record from its more-pages flag on.
void ParseValueScreen(const StockScreenInput& input, std::string_view body, bool more,
                      CStockScreenSink& sink);
