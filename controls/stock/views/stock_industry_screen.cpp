// stock_industry_screen.cpp: the industry-index view's record rule and text lines.
#include "controls/stock/views/stock_industry_screen.h"

#include "controls/stock/stock_util.h"
#include "controls/stock/views/stock_quote_layout.h"
#include "controls/stock/views/stock_quote_parse.h"
#include "platform/text/cp949.h"

#include <algorithm>

namespace {

// Turns one record into header texts and rows for a sink, and later reads the rows back from the
// sink as text lines. Parsing empties the sink before filling it, and the row number alone decides
// the list a sector goes to. IndustryLineCount and FormatIndustryLine must agree on the same
// frame: five heading lines, the rows, one closing rule.
constexpr int kFieldBound = 1200;
constexpr int kRowBound = 100;
constexpr int kCellBound = 50;

std::string Cp(const char* utf8) {
    return platform::Utf8ToCp949(utf8);
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    return text;
}

std::string PeriodText(const std::string& flag) {
    const std::string upper = Upper(flag);
    if (upper == "AM") {
        return Cp("전장");
    }
    if (upper == "PM") {
        return Cp("후장");
    }
    if (upper == "YM") {
        return Cp("전일");
    }
    // A flag that matches no code is shown as received, in its own case; the upper-case copy
    // serves the comparison only.
    return flag;
}

} // namespace

int IndustryListOf(int row) {
    return row < 14 ? kIndustryLeftList : row < 28 ? kIndustryMiddleList : kIndustryRightList;
}

void AddIndexRow(CStockScreenSink& sink, int row, const std::string& name, const std::string& index,
                 const std::string& change) {
    // The row number picks just the list. The place inside it comes from appending, so rows must
    // be added in ascending order.
    sink.AddRow(IndustryListOf(row), {name, index, change});
}

void ParseIndustryScreen(std::string_view record, const std::vector<std::string>& names,
                         CStockScreenSink& sink) {
    const auto [more, body] = CStockUtil::ReadRecord(record);
    sink.SetMorePages(more);
    // The reset comes before the check for fields, so a record without them still leaves an empty
    // screen.
    sink.ResetScreen();
    const StockRecordFields f = ReadRecordFields(body, kFieldBound);
    if (!f.present) {
        return;
    }
    const std::string& table = f.table;
    sink.SetHeader({f.stamp, f.text, PeriodText(BoundedField(table, 0, '|', kRowBound))});
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        // Field 0 is the period flag and field 1 is not read, so sector 0 is in field 2 and sector
        // 29 in field 31. The names set the row count: a sector whose field is empty still gets
        // its row.
        const std::string row = BoundedField(table, i + 2, '|', kRowBound);
        AddIndexRow(sink, i, names[static_cast<std::size_t>(i)],
                    CStockUtil::ZeroIfEmpty(BoundedField(row, 0, '_', kCellBound)),
                    CStockUtil::ZeroIfEmpty(BoundedField(row, 1, '_', kCellBound)));
    }
    for (int list : {kIndustryLeftList, kIndustryMiddleList, kIndustryRightList}) {
        // Selecting waits until the rows are in, because a list can select only a row it already
        // holds.
        sink.SelectCurrentRow(list);
        sink.HideHorizontalScrollBar(list);
    }
}

std::string FormatIndustryHeader(const std::vector<std::string>& texts) {
    static const std::string format = Cp("\n 현재시각 : %-45s[  %4s  ]  -  %s");
    return FormatTexts(format, texts);
}

std::vector<std::string> IndustryResetTexts() {
    return {"", "", "00:00"};
}

int IndustryLineCount(const CStockScreenSink& view) {
    return view.RowCount(kIndustryLeftList) + view.RowCount(kIndustryMiddleList) +
           view.RowCount(kIndustryRightList) + 6;
}

std::string FormatIndustryLine(int i, const CStockScreenSink& view) {
    static const std::string title = Cp("[산업별 주가지수]");
    static const std::string rule = Cp("────────────────");
    static const std::string captions = Cp("업종명          지수     등락   ");
    static const std::string doubleRule = Cp("〓〓〓〓〓〓〓〓〓〓〓〓〓〓〓〓");
    static const std::string rowFormat = "%-15s%7s%10s";
    const int left = view.RowCount(kIndustryLeftList);
    const int middle = view.RowCount(kIndustryMiddleList);
    const int rows = left + middle + view.RowCount(kIndustryRightList);
    switch (i) {
    case 0:
        return title;
    case 1:
        return " ";
    case 2:
        return rule;
    case 3:
        return captions;
    case 4:
        return doubleRule;
    default:
        break;
    }
    if (i == rows + 5) {
        return doubleRule;
    }
    if (i < 5 || i > rows + 5) {
        return {};
    }
    const int k = i - 5;
    const int list = k < left            ? kIndustryLeftList
                     : k < left + middle ? kIndustryMiddleList
                                         : kIndustryRightList;
    const int row = k < left ? k : k < left + middle ? k - left : k - left - middle;
    return FormatTexts(
        rowFormat, {view.ItemText(list, row, 0), view.ItemText(list, row, 1), view.ItemText(list, row, 2)});
}
