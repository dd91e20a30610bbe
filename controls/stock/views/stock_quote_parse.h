// stock_quote_parse.h: the record rules of list view A's screens, without windows: a record is read
// within its screen's bounds (cut on whole CP949 characters) into what it changes: the more-pages
// flag, the header texts and the rows it brings. The view applies that to its header and lists.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct StockScreenUpdate {
    bool morePages = false;
    // The texts of SetHeader, when the record sets the header.
    std::optional<std::vector<std::string>> header;
    // The record's table ended within its bound.
    bool tableFound = false;
    // Rows of four cells, in the order the record sends them.
    std::vector<std::vector<std::string>> rows;
};

// Field n of text split at separator, cut to bound - 1 bytes on a whole character; ended tells
// whether the separator followed within the bound.
std::string BoundedField(std::string_view text, int n, char separator, int bound, bool* ended = nullptr);
// A count read with bounds: digits only, and never more than limit (anything else reads as limit).
int BoundedCount(std::string_view text, int limit);

// "계속" or "끝".
std::string MorePagesMark(bool more);

// The limit screens 42 to 45: stamp, field 1 and mark into the header (44 and 45 also "0"), then the
// rows of the table up to the first empty name.
StockScreenUpdate ParseLimitScreen(int screen, std::string_view record);
// How many of n new rows go to the left list.
inline int LeftShare(int n) {
    return (n + 1) / 2;
}
// The broker screen 75: the company code, stamp and field 1 into the header; the trade summary as
// (caption, value) rows for the left list and the brokers as four-cell rows for the right list. A
// count larger than the rows present adds blank brokers with quantities "0".
struct StockBrokerUpdate : StockScreenUpdate {
    std::vector<std::vector<std::string>> summary;
};
StockBrokerUpdate ParseBrokerScreen(std::string_view record, const std::string& companyCode);

// Header line 2 of screens 44 and 45 with the count of all rows.
std::string LimitCountLine(int screen, int count);
