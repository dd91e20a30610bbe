// stock_chart_screen.cpp: the four-week screens' record rules and text lines.
#include "controls/stock/views/stock_chart_screen.h"

#include "controls/stock/stock_util.h"
#include "controls/stock/views/stock_quote_layout.h"
#include "controls/stock/views/stock_quote_parse.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Separates the fields of a record. Inside the table field '|' separates the entries, and inside a
// day's entry '_' separates its cells.
constexpr char kFieldSeparator = '\x0B';
constexpr int kFieldBound = 1024;
constexpr int kDayRowBound = 100;
constexpr int kCellBound = 50;
// Four groups of six days. The axis label arithmetic with i % 6 in both parsers depends on this
// number.
constexpr int kDays = 24;
constexpr char kNow[] = "\xC7\xF6\xC0\xE7"; // 현재
constexpr char kLine[] = "\xA6\xA1";        // ─
constexpr char kDouble[] = "\xA1\xEB";      // 〓

constexpr char kHeader24[] =
    " \xB1\xE2\xBE\xF7\xC3\xBC \xC4\xDA\xB5\xE5 : %-43s \xC1\xBE\xB8\xF1 : %s\n" // 기업체 코드, 종목
    " \xC7\xF6 \xC0\xE7 \xB0\xA1 : %-17s \xC0\xFC\xC0\xCF\xB4\xEB\xBA\xF1 : %-17s "
    "\xB0\xC5\xB7\xA1\xB7\xAE(\xC1\xD6) : %s\n\n" // 현 재 가, 전일대비, 거래량(주)
    " \xBD\xC3    \xB0\xA1 : %-17s \xB8\xC5\xB5\xB5\xC8\xA3\xB0\xA1 : %-17s "
    "\xBF\xAC\xC1\xDF\xC3\xD6\xB0\xED : %-12s ( %5s )\n" // 시    가, 매도호가, 연중최고
    " \xB0\xED    \xB0\xA1 : %-17s \xB8\xC5\xBC\xF6\xC8\xA3\xB0\xA1 : %-17s "
    "\xBF\xAC\xC1\xDF\xC3\xD6\xC0\xFA : %-12s ( %5s )\n" // 고    가, 매수호가, 연중최저
    " \xC0\xFA    \xB0\xA1 : %-17s \xC7\xF6\xC0\xE7\xBD\xC3\xB0\xA2 : %s"; // 저    가, 현재시각
constexpr char kHeader30[] = "\n \xC7\xF6\xC0\xE7\xBD\xC3\xB0\xA2 : %-45s[  %4s  ]"; // 현재시각
constexpr char kHeader34[] = " \xBE\xF7\xC1\xBE\xC4\xDA\xB5\xE5 : %s\n\n"            // 업종코드
                             " \xC7\xF6\xC0\xE7\xBD\xC3\xB0\xA2 : %-43s[  %4s  ]";   // 현재시각

// A range of the chart's numbers.
struct Range {
    long long max = 0;
    long long min = 0;
};

// Screen 24: a 0 never enters the range; a larger number raises the maximum, a smaller one (or any
// while the minimum is 0) lowers the minimum.
void Widen24(Range& range, long long value) {
    // Empty cells have been turned into 0 before they get here, so a day without data does not
    // pull the scale down to 0.
    if (value == 0) {
        return;
    }
    if (value > range.max) {
        range.max = value;
    }
    // The test for 0 matters when the current price is 0 and the range starts as 0 to 0: a first
    // day of 500 then sets both ends to 500.
    if (value < range.min || range.min == 0) {
        range.min = value;
    }
}

// Four labels from the minimum to the maximum in three whole steps.
std::array<std::string, 4> ThousandsLabels(const Range& range) {
    // The division drops the remainder, which ends up in the last step because the top label is
    // the maximum itself. From 1000 to 2001 the step is 333, giving 1,000, 1,333, 1,666 and 2,001.
    const long long step = (range.max - range.min) / 3;
    return {CStockUtil::FormatThousands(range.min), CStockUtil::FormatThousands(range.min + step),
            CStockUtil::FormatThousands(range.min + 2 * step), CStockUtil::FormatThousands(range.max)};
}

// Reads a summary from table entries 0 to 12 and the 24 days from entries 14 to 37. The current
// price acts as a 25th point, newer than all the days.
void Parse24(std::string_view body, const std::string& codeLine, StockChartRecord& r) {
    const StockRecordFields f = ReadRecordFields(body, kFieldBound);
    r.present = f.present;
    // Without a table the header stays unset as well, unlike in ParseIndex, which sets its header
    // before it looks at the table.
    if (!r.present) {
        return;
    }
    const std::string& table = f.table;
    const auto sub = [&table](int n) { return BoundedField(table, n, '|', kFieldBound); };
    // For numbers that should read as 0 when missing. Entries 10 and 12, the bracketed texts of
    // the header, go through sub instead and stay empty.
    const auto z = [&sub](int n) { return CStockUtil::ZeroIfEmpty(sub(n)); };
    const std::string price = z(0);
    const std::string change = z(1);
    const std::string volume = z(8);
    // Ordered by the placeholders of kHeader24, not by the table: the header's fourth line needs
    // entries 3, 6, 9 and 10, the next one 4, 7, 11 and 12.
    r.header = std::vector<std::string>{codeLine, f.text, price, change, volume,  z(3), z(6),   z(9),
                                        sub(10),  z(4),   z(7),  z(11),  sub(12), z(5), f.stamp};
    r.dates.assign(kChartMaxSlots, std::string());
    StockChartData& chart = r.chart;
    // The current price is the first row, as rows run newest first, but takes the last slot, 24,
    // of the chart. The date table gets the same text as the row's first cell, because the view
    // finds a row's slot by comparing the two.
    r.rows.push_back({kNow, price, change, volume});
    r.dates[24] = kNow;
    chart.dateLabels[4] = kNow;
    chart.value[24] = static_cast<double>(CStockUtil::ParseNumber(price));
    chart.volume[24] = CStockUtil::ParseNumber(volume);
    Range values{CStockUtil::ParseNumber(price), CStockUtil::ParseNumber(price)};
    Range volumes{chart.volume[24], chart.volume[24]};
    for (int i = 0; i < kDays; ++i) {
        const std::string row = BoundedField(table, 14 + i, '|', kDayRowBound);
        const auto cell = [&row](int n) { return BoundedField(row, n, '_', kCellBound); };
        // Days arrive newest first while slots run oldest first: day 0 goes to slot 23 and day 23
        // to slot 0.
        const int slot = kDays - 1 - i;
        const std::string date = cell(0);
        const std::string day = CStockUtil::FormatMonthDay(date);
        r.dates[static_cast<std::size_t>(slot)] = day;
        // Days 5, 11, 17 and 23 give labels 3, 2, 1 and 0, which belong to slots 18, 12, 6 and 0.
        // Label 4 is already taken by the current price.
        if (i % 6 == 5) {
            chart.dateLabels[static_cast<std::size_t>(3 - (i - 5) / 6)] = CStockUtil::StripDatePrefix(date);
        }
        const std::string close = CStockUtil::ZeroIfEmpty(cell(1));
        const std::string dayVolume = CStockUtil::ZeroIfEmpty(cell(3));
        const long long closeValue = CStockUtil::ParseNumber(close);
        chart.value[static_cast<std::size_t>(slot)] = static_cast<double>(closeValue);
        chart.volume[static_cast<std::size_t>(slot)] = CStockUtil::ParseNumber(dayVolume);
        Widen24(values, closeValue);
        Widen24(volumes, chart.volume[static_cast<std::size_t>(slot)]);
        r.rows.push_back({day, close, CStockUtil::ZeroIfEmpty(cell(2)), dayVolume});
    }
    chart.valueLabels = ThousandsLabels(values);
    chart.volumeLabels = ThousandsLabels(volumes);
}

void ParseIndex(int screen, std::string_view body, const std::string& codeLine, StockChartRecord& r) {
    const int tableBound = 1500;
    const std::string title = BoundedField(body, 1, kFieldSeparator, kFieldBound);
    const std::string stamp = CStockUtil::FormatDateTime(BoundedField(body, 2, kFieldSeparator, kFieldBound));
    // Set before the table is checked, so a record without a table still shows its time and title.
    // The order follows the placeholders of kHeader30 and kHeader34.
    r.header = screen == 30 ? std::vector<std::string>{stamp, title}
                            : std::vector<std::string>{codeLine, stamp, title};
    const std::string table = BoundedField(body, 3, kFieldSeparator, tableBound, &r.present);
    if (!r.present) {
        return;
    }
    r.dates.assign(kDays, std::string());
    StockChartData& chart = r.chart;
    double maxValue = 0;
    double minValue = 0;
    Range volumes;
    for (int i = 0; i < kDays; ++i) {
        // Day entries start at 1 here, against 14 on screen 24.
        const std::string row = BoundedField(table, i + 1, '|', kDayRowBound);
        const auto cell = [&row](int n) { return BoundedField(row, n, '_', kCellBound); };
        const int slot = kDays - 1 - i;
        const std::string date = cell(0);
        const std::string day = CStockUtil::FormatMonthDay(date);
        r.dates[static_cast<std::size_t>(slot)] = day;
        // There is no extra slot for a current value, so the newest day itself gets label 4. Days
        // 5, 11, 17 and 23 give labels 3 to 0 as on screen 24.
        if (i == 0 || i % 6 == 5) {
            chart.dateLabels[static_cast<std::size_t>(i == 0 ? 4 : 3 - (i - 5) / 6)] =
                CStockUtil::StripDatePrefix(date);
        }
        const std::string index = CStockUtil::ZeroIfEmpty(cell(1));
        const std::string dayVolume = CStockUtil::ZeroIfEmpty(cell(3));
        // An index has decimals, so it is read as a double; the volume is a whole number.
        const double value = std::strtod(index.c_str(), nullptr);
        const long long volume = CStockUtil::ParseNumber(dayVolume);
        chart.value[static_cast<std::size_t>(slot)] = value;
        chart.volume[static_cast<std::size_t>(slot)] = volume;
        // The newest day starts both ranges. Zeros count here, unlike in Widen24, so one day with
        // an empty cell brings the minimum down to 0.
        if (i == 0) {
            maxValue = minValue = value;
            volumes = {volume, volume};
        } else {
            maxValue = std::max(maxValue, value);
            minValue = std::min(minValue, value);
            volumes.max = std::max(volumes.max, volume);
            volumes.min = std::min(volumes.min, volume);
        }
        r.rows.push_back({day, index, CStockUtil::ZeroIfEmpty(cell(2)), dayVolume});
    }
    // From 700 to 1000 the step is 100 and the labels are 700.00, 800.00, 900.00 and 1000.00. The
    // top label is the maximum itself, not three added steps.
    const double step = (maxValue - minValue) * (1.0 / 3);
    chart.valueLabels = {CStockUtil::FormatFixed2(minValue), CStockUtil::FormatFixed2(minValue + step),
                         CStockUtil::FormatFixed2(minValue + 2 * step), CStockUtil::FormatFixed2(maxValue)};
    chart.volumeLabels = ThousandsLabels(volumes);
}

} // namespace

int ChartSlots(int screen) {
    return screen == 24 ? 25 : screen == 30 || screen == 34 ? 24 : 0;
}

bool IsChartScreen(int screen) {
    return ChartSlots(screen) != 0;
}

void SetChartPlaceholders(int screen, StockChartData& data) {
    if (!IsChartScreen(screen)) {
        return;
    }
    const bool company = screen == 24;
    data.valueLabels.fill(company ? "000,000" : "0000.00");
    data.volumeLabels.fill(company ? "0,000,000" : "000,000");
    data.value.fill(0);
    data.volume.fill(0);
}

// Splits off the flag for more data, then leaves the body to the screen's parser. For a screen
// without a chart only that flag is filled and present stays false.
StockChartRecord ParseChartRecord(int screen, std::string_view record, const std::string& codeLine) {
    StockChartRecord r;
    const auto [more, body] = CStockUtil::ReadRecord(record);
    r.more = more;
    if (screen == 24) {
        Parse24(body, codeLine, r);
    } else if (screen == 30 || screen == 34) {
        ParseIndex(screen, body, codeLine, r);
    }
    return r;
}

std::string FormatChartHeader(int screen, const std::vector<std::string>& texts) {
    switch (screen) {
    case 24:
        return FormatTexts(kHeader24, texts);
    case 30:
        return FormatTexts(kHeader30, texts);
    case 34:
        return FormatTexts(kHeader34, texts);
    default:
        return {};
    }
}

int ChartHeaderCount(int screen) {
    // Must equal the number of texts the parsers put into the header, and so the number of
    // placeholders in the screen's format.
    return screen == 24 ? 15 : screen == 30 ? 2 : screen == 34 ? 3 : 0;
}

// The constant is the number of lines above the rows plus the closing rule: 11 + 1, 5 + 1 and 7 +
// 1. The 25 rows of a full screen 24 make 37 lines.
int ChartLineCount(int screen, int rows) {
    switch (screen) {
    case 24:
        return rows + 12;
    case 30:
        return rows + 6;
    case 34:
        return rows + 8;
    default:
        return 0;
    }
}

int ChartLinesPerPage(int screen) {
    return screen == 24 ? 47 : 45;
}

std::string FormatChartLine(int screen, int i, const StockChartLineSource& view) {
    const int count = ChartLineCount(screen, view.rows);
    if (i < 0 || i >= count) {
        return {};
    }
    const bool company = screen == 24;
    const int rule = company ? 46 : 19;
    if (i == count - 1) {
        return RepeatText(kLine, rule);
    }
    // One less than the constant in ChartLineCount for the same screen; change the two together.
    const int firstRow = company ? 11 : screen == 30 ? 5 : 7;
    if (i >= firstRow) {
        std::vector<std::string> cells;
        // Only the four columns with data; the view's list has a fifth, untitled one that is not
        // printed.
        for (int column = 0; column < 4; ++column) {
            cells.push_back(view.cell(i - firstRow, column));
        }
        return FormatTexts(company ? " %5s%12s%9s%15s" : "%5s%10s%9s%14s", cells);
    }
    if (i == 0) {
        return screen == 24
                   ? "[4\xC1\xD6\xB0\xA3\xC1\xD6\xB0\xA1\xBF\xCD \xC7\xF6\xC0\xE7\xB0\xA1]" // [4주간주가와
                                                                                            // 현재가]
               : screen == 30
                   ? "[4\xC1\xD6\xB0\xA3 \xC1\xBE\xC7\xD5\xC1\xD6\xB0\xA1\xC1\xF6\xBC\xF6]" // [4주간
                                                                                            // 종합주가지수]
                   : "[4\xC1\xD6\xB0\xA3 \xBE\xF7\xC1\xBE\xC1\xF6\xBC\xF6]"; // [4주간 업종지수]
    }
    if (i == 1) {
        return " ";
    }
    if (company) {
        switch (i) {
        case 2:
        case 3:
            return view.headerLine(i - 2);
        case 4:
        case 5:
        case 6:
            return view.headerLine(i - 1);
        case 7:
            return " ";
        case 8:
            return RepeatText(kLine, rule);
        case 9:
            // "  일자       종가      등락        거래량  "
            return "  \xC0\xCF\xC0\xDA       \xC1\xBE\xB0\xA1      \xB5\xEE\xB6\xF4        "
                   "\xB0\xC5\xB7\xA1\xB7\xAE  ";
        default: // 10
            return RepeatText(kDouble, rule);
        }
    }
    // The index screens; screen 34 has its sector line and a blank line first.
    const int at = screen == 34 ? i - 2 : i;
    if (screen == 34 && i == 2) {
        return view.headerLine(0);
    }
    if (screen == 34 && i == 3) {
        return " ";
    }
    switch (at) {
    case 2:
        return RepeatText(kLine, rule);
    case 3:
        // " 시간     지수    전일비  거래량(천)  " or, on screen 34, " 시간     지수    전일비    거래량(천)"
        return screen == 30 ? " \xBD\xC3\xB0\xA3     \xC1\xF6\xBC\xF6    \xC0\xFC\xC0\xCF\xBA\xF1  "
                              "\xB0\xC5\xB7\xA1\xB7\xAE(\xC3\xB5)  "
                            : " \xBD\xC3\xB0\xA3     \xC1\xF6\xBC\xF6    \xC0\xFC\xC0\xCF\xBA\xF1    "
                              "\xB0\xC5\xB7\xA1\xB7\xAE(\xC3\xB5)";
    default: // 4
        return RepeatText(kDouble, rule);
    }
}
