// stock_quote_parse.h: the record rules of list view A's screens 42 to 45, 51, 56 to 58, 62, 75
// and 79, without windows: a record is read within its screen's bounds (fields, sub-fields and cells
// cut on whole CP949 characters) and what it changes goes into a screen sink: paging, header texts,
// rows and the lists' flags.
#pragma once

#include "controls/stock/views/stock_screen_sink.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What a screen's parse reads besides the record: the codes the member last chose in the input bar,
// and the sector code file's names.
struct StockScreenInput {
    int screen = 0;
    std::string companyCode; // input kind 1
    std::string kosdaqCode;  // input kind 8
    std::string sectorCode;  // input kind 9
    // The name of a sector code ("" when none); may be empty.
    std::function<std::string(std::string_view code)> sectorName;
};

// Field n of text split at separator, cut to bound - 1 bytes on a whole character; ended tells
// whether the separator followed within the bound.
std::string BoundedField(std::string_view text, int n, char separator, int bound, bool* ended = nullptr);
// A count read with bounds: digits only, and never more than limit (anything else reads as limit).
int BoundedCount(std::string_view text, int limit);

// "계속" or "끝".
std::string MorePagesMark(bool more);
// How many of n new rows go to the left list.
inline int LeftShare(int n) {
    return (n + 1) / 2;
}

// True for the screens whose records are parsed here.
bool IsQuoteParseScreen(int screen);
// One record of the input's screen into sink. balanced holds the rows of screens 42 and 43 so far,
// in reading order (the view empties it with its reset); each page re-deals all of them.
void ParseQuoteScreen(const StockScreenInput& input, std::string_view record, CStockScreenSink& sink,
                      std::vector<StockRow>& balanced);

// Header line 2 of screens 44 and 45 with the count of all rows.
std::string LimitCountLine(int screen, int count);
