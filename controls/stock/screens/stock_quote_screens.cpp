// stock_quote_screens.cpp: screens 21, 23, 29, 33 and 35 of list view A. The labelled screens (21,
// 23) reset the view and show fixed rows label, value and remark; the index screens (29, 33) clear
// the view and fill the left list on an odd page and fill the right list on an even one; screen 35
// shows one row per sector of the sector code file.
#include "controls/stock/screens/stock_quote_screens.h"

#include "controls/stock/screens/stock_table_screens.h"
#include "controls/stock/stock_strings.h"
#include "controls/stock/stock_util.h"

#include <algorithm>
#include <array>
#include <climits>
#include <utility>

namespace {

constexpr char kTwoBlanks[] = "  ";
constexpr char kMonth[] = "\xBF\xF9";        // 월
constexpr char kYear[] = "\xB3\xE2\xB5\xB5"; // 년도
// Rows past what a field can hold are never there.
constexpr int kMaxCount = INT_MAX / 2;

struct Bounds {
    int field;
    int sub;
    int item;
    int cell;
};
constexpr Bounds kLabelled{1024, 100, 0, 0};
constexpr Bounds kIndex{1500, 1024, 256, 100};
constexpr Bounds kSectors{1800, 256, 100, 0};

// AddRow21: rows 0 to 6 in the left list, 7 to 10 in the right; rows 1, 8 and 9 carry a remark.
void AddRow21(CStockScreenSink& sink, int row, const std::string& value, const std::string& remark = {}) {
    const std::string label = LoadStockString(static_cast<UINT>(4131 + row));
    const int list = row <= 6 ? kStockLeftList : kStockRightList;
    if (row == 1 || row == 8 || row == 9) {
        sink.AddRow(list, {label, value, row == 1 ? remark : Bracketed(remark)});
        return;
    }
    sink.AddRow(list, {label, value, ""});
}

// AddRow23: rows 0 to 9 in the left list with a remark (given on rows 1, 8 and 9), 10 to 20 in the
// right list without one.
void AddRow23(CStockScreenSink& sink, int row, const std::string& text, const std::string& remark = {}) {
    const std::string label = LoadStockString(static_cast<UINT>(4181 + row));
    if (row >= 10) {
        std::string value = text;
        if (row == 19 || row == 20) {
            value = (value == "0" ? std::string() : value) + (row == 19 ? kMonth : kYear);
        }
        sink.AddRow(kStockRightList, {label, value});
        return;
    }
    if (row == 1 || row == 8 || row == 9) {
        sink.AddRow(kStockLeftList, {label, text, row == 1 ? remark + kTwoBlanks : Bracketed(remark)});
        return;
    }
    sink.AddRow(kStockLeftList, {label, text, ""});
}

void ParseScreen21(const StockScreenInput& input, std::string_view body, CStockScreenSink& sink) {
    sink.ResetScreen();
    const Bounds b = kLabelled;
    const StockRecordFields f = ReadRecordFields(body, b.field);
    if (!f.present) {
        return;
    }
    const auto sub = [&f, &b](int n) { return BoundedField(f.table, n, '|', b.sub); };
    const auto z = [&sub](int n) { return CStockUtil::ZeroIfEmpty(sub(n)); };
    sink.SetHeader({input.companyLine, sub(1), input.sectorName ? input.sectorName(sub(0)) : std::string(),
                    sub(2), f.stamp, f.text});
    AddRow21(sink, 0, sub(3));
    AddRow21(sink, 1, z(4), sub(5));
    for (int row = 2; row <= 7; ++row) {
        AddRow21(sink, row, z(row + 4));
    }
    AddRow21(sink, 8, z(12), sub(13));
    AddRow21(sink, 9, z(14), sub(15));
    AddRow21(sink, 10, z(16));
    sink.SelectCurrentRow(kStockLeftList);
    sink.SelectCurrentRow(kStockRightList);
}

void ParseScreen23(const StockScreenInput& input, std::string_view body, CStockScreenSink& sink) {
    sink.ResetScreen();
    const Bounds b = kLabelled;
    const StockRecordFields f = ReadRecordFields(body, b.field);
    sink.SetHeader({input.companyLine, f.stamp, f.text});
    if (!f.present) {
        return;
    }
    const auto sub = [&f, &b](int n) { return BoundedField(f.table, n, '|', b.sub); };
    const auto z = [&sub](int n) { return CStockUtil::ZeroIfEmpty(sub(n)); };
    AddRow23(sink, 0, z(0));
    AddRow23(sink, 1, z(1), sub(8));
    for (int row = 2; row <= 7; ++row) {
        AddRow23(sink, row, z(row));
    }
    AddRow23(sink, 8, z(9), sub(10));
    AddRow23(sink, 9, z(11), sub(12));
    for (int row = 10; row <= 20; ++row) {
        AddRow23(sink, row, sub(row + 3));
    }
    sink.SelectCurrentRow(kStockLeftList);
    sink.SelectCurrentRow(kStockRightList);
}

// Item n of a sub-field and cell n of an item, within the index screens' bounds.
std::string Item(const std::string& subField, int n) {
    return BoundedField(subField, n, '_', kIndex.item);
}
std::string Cell(const std::string& item, int n) {
    return BoundedField(item, n, '$', kIndex.cell);
}

// The time rows of sub-field 0 into the list of that side.
void AddTimeRows(CStockScreenSink& sink, const std::string& series, int list, bool highlight) {
    const int count = DecimalCount(Item(series, 0), kMaxCount);
    for (int n = 1; n <= count; ++n) {
        const std::string item = Item(series, n);
        const std::string time = Cell(item, 0);
        if (time.empty()) {
            break;
        }
        const std::string index = Cell(item, 1);
        // AddRow29 and AddRow33.
        sink.AddRow(list, {SessionTimeText(time, false), index.empty() ? std::string("0.0") : index,
                           CStockUtil::ZeroIfEmpty(Cell(item, 2)), CStockUtil::ZeroIfEmpty(Cell(item, 3))});
        if (highlight) {
            sink.SetHighlight(list);
        }
    }
}

// Screens 29 and 33: an odd page number before the record clears the view and fills the left list.
void ParseIndexScreen(const StockScreenInput& input, std::string_view body, bool more,
                      CStockScreenSink& sink) {
    const bool left = input.page % 2 != 0;
    if (left) {
        sink.ResetScreen();
    }
    const int list = left ? kStockLeftList : kStockRightList;
    const Bounds b = kIndex;
    const StockRecordFields f = ReadRecordFields(body, b.field);
    if (!f.present) {
        return;
    }
    const auto sub = [&f, &b](int n) { return BoundedField(f.table, n, '|', b.sub); };
    if (input.screen == 29) {
        // The five index groups and the year's high and low, as value and change or value and date.
        std::array<std::pair<std::string, std::string>, 5> groups;
        const std::string sections = sub(1);
        const int sectionCount = std::min(DecimalCount(Item(sections, 0), kMaxCount), 5);
        for (int n = 1; n <= sectionCount; ++n) {
            const std::string item = Item(sections, n);
            groups[static_cast<std::size_t>(n - 1)] = {CStockUtil::ZeroIfEmpty(Cell(item, 0)),
                                                       CStockUtil::ZeroIfEmpty(Cell(item, 1))};
        }
        std::array<std::pair<std::string, std::string>, 2> year;
        const std::string extremes = sub(2);
        const int extremeCount = std::min(DecimalCount(Item(extremes, 0), kMaxCount), 2);
        for (int n = 1; n <= extremeCount; ++n) {
            const std::string item = Item(extremes, n);
            const std::string value = Cell(item, 0);
            year[static_cast<std::size_t>(n - 1)] = {
                value.empty() ? std::string("0") : CStockUtil::TrimLeadingZeros(value), Cell(item, 1)};
        }
        const auto& [g0, g1, g2, g3, g4] = groups;
        const auto& [h, l] = year;
        sink.SetHeader({f.stamp, g2.first, g2.second, h.first, h.second, g0.first, g0.second, g3.first,
                        g3.second, l.first, l.second, g1.first, g1.second, g4.first, g4.second});
        AddTimeRows(sink, sub(0), list, true);
    } else {
        const std::string extremes = sub(1);
        const auto extreme = [&extremes](int n) {
            const std::string item = Item(extremes, n);
            return std::pair{CStockUtil::TrimZeros(Cell(item, 0)), CStockUtil::ZeroIfEmpty(Cell(item, 1))};
        };
        const auto [high, highDate] = extreme(1);
        const auto [low, lowDate] = extreme(2);
        sink.SetHeader(
            {input.sectorLine, f.stamp, f.text, MorePagesMark(more), high, highDate, low, lowDate});
        AddTimeRows(sink, sub(0), list, false);
        sink.SelectCurrentRow(list);
    }
    sink.HideHorizontalScrollBar(kStockLeftList);
    sink.HideHorizontalScrollBar(kStockRightList);
}

void ParseScreen35(const StockScreenInput& input, std::string_view body, CStockScreenSink& sink) {
    sink.ResetScreen();
    const Bounds b = kSectors;
    const StockRecordFields f = ReadRecordFields(body, b.field);
    sink.SetHeader({f.stamp, f.text});
    if (!f.present) {
        return;
    }
    const int n = static_cast<int>(input.sectorNames.size());
    for (int i = 0; i < n; ++i) {
        const std::string row = BoundedField(f.table, i + 1, '|', b.sub);
        StockRow cells{input.sectorNames[static_cast<std::size_t>(i)]};
        for (int item = 0; item <= 4; ++item) {
            cells.push_back(CStockUtil::ZeroIfEmpty(BoundedField(row, item, '_', b.item)));
        }
        // AddRow35: the first 21 sectors in the left list.
        sink.AddRow(i <= 20 ? kStockLeftList : kStockRightList, cells);
    }
    sink.SelectCurrentRow(kStockLeftList);
    sink.SelectCurrentRow(kStockRightList);
    sink.HideHorizontalScrollBar(kStockLeftList);
    sink.HideHorizontalScrollBar(kStockRightList);
}

} // namespace

bool IsValueScreen(int screen) {
    return screen == 21 || screen == 80 || screen == 29 || screen == 33 || screen == 35;
}

void ParseValueScreen(const StockScreenInput& input, std::string_view body, bool more,
                      CStockScreenSink& sink) {
    switch (input.screen) {
    case 21:
        ParseScreen21(input, body, sink);
        break;
    case 80:
        ParseScreen23(input, body, sink);
        break;
    case 29:
    case 33:
        ParseIndexScreen(input, body, more, sink);
        break;
    case 35:
        ParseScreen35(input, body, sink);
        break;
    default:
        break;
    }
}
