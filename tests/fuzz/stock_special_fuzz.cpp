// stock_special_fuzz.cpp: the chart view's four-week screens 24, 30 and 34 and the disclosure
// screens 73 and 74: any record, read as the view reads it (titles or text, first text page or a
// later one), and every text line made from the result. Rows always have their four or three
// cells, the date table fits the chart's slots, and no text piece outgrows its buffer.
#include "controls/stock/views/stock_chart_screen.h"
#include "controls/stock/views/stock_disclosure_screen.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view record(reinterpret_cast<const char*>(data) + 1, size - 1);
    const int choice = data[0] % 5;
    if (choice < 3) {
        const int screen = choice == 0 ? 24 : choice == 1 ? 30 : 34;
        const StockChartRecord r = ParseChartRecord(screen, record, "LINE");
        Check(!r.present || static_cast<int>(r.dates.size()) == ChartSlots(screen));
        Check(!r.present || static_cast<int>(r.rows.size()) == ChartSlots(screen));
        for (const StockRow& row : r.rows) {
            Check(row.size() == 4);
        }
        if (r.header) {
            FormatChartHeader(screen, *r.header);
        }
        StockChartLineSource view;
        view.rows = static_cast<int>(r.rows.size());
        view.headerLine = [](int) { return std::string("H"); };
        view.cell = [&r](int row, int column) {
            return r.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
        };
        for (int i = 0; i < ChartLineCount(screen, view.rows); ++i) {
            FormatChartLine(screen, i, view);
        }
        return 0;
    }
    const int screen = choice == 3 ? 73 : 74;
    const bool titles = (data[0] & 0x10) != 0;
    const StockDisclosureRecord r =
        ParseDisclosureRecord(screen, record, titles, (data[0] & 0x20) != 0, "LINE");
    for (const StockRow& row : r.titles) {
        Check(row.size() == 3 && row[0] != "0000");
    }
    for (const std::string& piece : r.pieces) {
        Check(piece.size() <= 255);
    }
    FormatDisclosureHeader(screen, r.header);
    StockDisclosureLineSource view;
    view.rows = static_cast<int>(r.titles.size());
    view.paneLines = static_cast<int>(r.pieces.size());
    view.headerLine0 = [] { return std::string("H"); };
    view.cell = [&r](int row, int column) {
        return r.titles[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    };
    view.paneLine = [&r](int line) { return r.pieces[static_cast<std::size_t>(line)]; };
    for (int i = 0; i < DisclosureLineCount(screen, view.rows, view.paneLines); ++i) {
        FormatDisclosureLine(screen, i, view);
    }
    return 0;
}
