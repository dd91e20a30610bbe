// stock_quote_parse.h: the record rules of list view A, without windows (screens 21 to 35 are in
// screens/stock_quote_screens): a record is read within its screen's bounds (fields, sub-fields and
// cells cut on whole CP949 characters) and what it changes goes into a screen sink: paging, header
// texts, rows and the lists' flags.
#pragma once

#include "controls/stock/views/stock_screen_sink.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What a screen's parse reads besides the record: the codes the member last chose in the input bar,
// and the sector code file's names.
struct StockScreenInput {
    int screen = 0;
    int page = 1;            // the control's page number before the record
    std::string companyLine; // input kind 1: the chosen code-file line
    std::string sectorLine;  // input kind 3: the chosen code-file line
    std::string companyCode; // input kind 1
    std::string kosdaqCode;  // input kind 8
    std::string sectorCode;  // input kind 9
    // The name of a sector code ("" when none); may be empty.
    std::function<std::string(std::string_view code)> sectorName;
    // The sector code file's names, in the file's order.
    std::vector<std::string> sectorNames;
};

// Field n of text split at separator, cut to bound - 1 bytes on a whole character; ended tells
// whether the separator followed within the bound.
std::string BoundedField(std::string_view text, int n, char separator, int bound, bool* ended = nullptr);
// A count read with bounds: digits only, and never more than limit (anything else reads as limit).
int BoundedCount(std::string_view text, int limit);

// "계속" or "끝".
std::string MorePagesMark(bool more);
// A time cell of the index screens: "AM", "PM" and "YM" (any case) as their session names, the
// closing one for "PM" when closing is set; any other text unchanged.
std::string SessionTimeText(const std::string& time, bool closing);
// A record body's fields 1 and 2 (field 2 a 14-digit stamp, formatted) and its table in field 3,
// each within bound; present tells whether the table's separator followed within the bound.
struct StockRecordFields {
    std::string text;
    std::string stamp;
    std::string table;
    bool present = false;
};
StockRecordFields ReadRecordFields(std::string_view body, int bound);
// A value of two parts "a|b" as its parts ("a" and an empty part without a bar).
std::pair<std::string, std::string> TwoParts(const std::string& value);
// A remark as the lists show it: in parentheses, padded as a field.
std::string Bracketed(const std::string& text);
// How many of n new rows go to the left list.
inline int LeftShare(int n) {
    return (n + 1) / 2;
}

// True for the screens whose records are parsed here.
bool IsQuoteParseScreen(int screen);
// One record of the input's screen into sink. balanced holds the rows of screens 36, 42 and 43 so far,
// in reading order (the view empties it with its reset); each page re-deals all of them.
void ParseQuoteScreen(const StockScreenInput& input, std::string_view record, CStockScreenSink& sink,
                      std::vector<StockRow>& balanced);

// Header line 2 of screens 44 and 45 with the count of all rows.
std::string LimitCountLine(int screen, int count);
