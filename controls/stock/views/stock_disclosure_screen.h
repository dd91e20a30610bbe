// stock_disclosure_screen.h: the record rules and text lines of the disclosure screens 73 (one
// company's disclosures) and 74 (the day's disclosures), without windows. The same record code
// brings a page of titles (number, date, title; "0000" ends the page) or a page of a disclosure's
// text (date, title and lines); the view says which is due. Texts are CP949.
#pragma once

#include "controls/stock/views/stock_screen_sink.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct StockDisclosureRecord {
    bool more = false;
    std::vector<std::string> header;
    // Field 3 was present.
    bool present = false;
    // A page of titles: rows of number, date and title.
    std::vector<StockRow> titles;
    // A page of text: the pieces appended to the pane in turn, each with its line breaks and cut to
    // 255 bytes; the first page starts with the date and title captions.
    std::vector<std::string> pieces;
};

bool IsDisclosureScreen(int screen);
// titlesDue: the last paging command asked for titles; firstText: the text page number was 1.
StockDisclosureRecord ParseDisclosureRecord(int screen, std::string_view record, bool titlesDue,
                                            bool firstText, const std::string& companyLine);

std::string FormatDisclosureHeader(int screen, const std::vector<std::string>& texts);
int DisclosureHeaderCount(int screen);

// What the printed and saved lines read of the view.
struct StockDisclosureLineSource {
    std::function<std::string()> headerLine0;
    std::function<std::string(int row, int column)> cell;
    std::function<std::string(int line)> paneLine;
    int rows = 0;
    int paneLines = 0;
};
constexpr int kDisclosureLinesPerPage = 45;
int DisclosureLineCount(int screen, int rows, int paneLines);
std::string FormatDisclosureLine(int screen, int i, const StockDisclosureLineSource& view);
