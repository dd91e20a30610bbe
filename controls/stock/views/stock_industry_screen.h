// stock_industry_screen.h: the record rule and text lines of the industry-index view (view C,
// screen 31), without windows: the sectors of a record spread over three lists (rows 0 to 13, 14 to
// 27, the rest), named from the sector code file and not from the record; the header's time, bracket
// and market-period texts; the printed and saved form of six lines around the rows. CP949.
#pragma once

#include "controls/stock/views/stock_screen_sink.h"

#include <string>
#include <string_view>
#include <vector>

// The three lists of the view.
constexpr int kIndustryLeftList = 0;
constexpr int kIndustryMiddleList = 1;
constexpr int kIndustryRightList = 2;
constexpr int kIndustryLinesPerPage = 47;

// The list that shows sector row i.
int IndustryListOf(int row);
// Sector row i (name, index, change) appended to the list that shows it.
void AddIndexRow(CStockScreenSink& sink, int row, const std::string& name, const std::string& index,
                 const std::string& change);

// One "S-T31" record into sink; names are the sector code file's names in file order (one row each).
void ParseIndustryScreen(std::string_view record, const std::vector<std::string>& names,
                         CStockScreenSink& sink);

// The header from the current time, the bracket text and the period text, and its texts after a reset.
std::string FormatIndustryHeader(const std::vector<std::string>& texts);
std::vector<std::string> IndustryResetTexts();

int IndustryLineCount(const CStockScreenSink& view);
// Line i of the printed and saved form (FormatIndustryLine); "" outside it.
std::string FormatIndustryLine(int i, const CStockScreenSink& view);
