// stock_chart_screen.h: the record rules and text lines of the chart view's four-week screens 24
// (one company, 24 days and the current price), 30 (the composite index) and 34 (a sector index),
// without windows. A record gives the header texts, the day rows newest first, the date table by
// chart slot (slot 0 the oldest day) and the chart's values, volumes and axis labels. Texts are CP949.
#pragma once

#include "controls/stock/views/stock_screen_sink.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr int kChartMaxSlots = 25;

// What the chart window draws: one value and volume per slot, five day labels under the time axis
// and four labels on each of the value and volume axes, bottom to top.
struct StockChartData {
    std::array<double, kChartMaxSlots> value{};
    std::array<long long, kChartMaxSlots> volume{};
    std::array<std::string, 5> dateLabels{"0", "0", "0", "0", "0"};
    std::array<std::string, 4> valueLabels;
    std::array<std::string, 4> volumeLabels;
};

// The slots a screen's chart uses: 25 for 24, 24 for 30 and 34, 0 for any other screen.
int ChartSlots(int screen);
// True for 24, 30 and 34.
bool IsChartScreen(int screen);
// Zero values and volumes with the screen's placeholder labels; the date labels are left alone.
void SetChartPlaceholders(int screen, StockChartData& data);

// One record of the screen as the view shows it.
struct StockChartRecord {
    bool more = false;
    // The header texts, when the record writes the header (else the reset's empty header stays).
    std::optional<std::vector<std::string>> header;
    // Set when field 3 was present: rows newest first, the date table by slot, the chart.
    bool present = false;
    std::vector<StockRow> rows;
    std::vector<std::string> dates;
    StockChartData chart;
};
// codeLine is the chosen company (24) or sector (34) line.
StockChartRecord ParseChartRecord(int screen, std::string_view record, const std::string& codeLine);

// The header's text for the screen's texts (missing ones empty), and how many a reset writes.
std::string FormatChartHeader(int screen, const std::vector<std::string>& texts);
int ChartHeaderCount(int screen);

// The printed and saved lines: header line n (without its first character) and the list's cells
// come from the view.
struct StockChartLineSource {
    std::function<std::string(int line)> headerLine;
    std::function<std::string(int row, int column)> cell;
    int rows = 0;
};
int ChartLineCount(int screen, int rows);
int ChartLinesPerPage(int screen);
std::string FormatChartLine(int screen, int i, const StockChartLineSource& view);
