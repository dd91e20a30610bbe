// stock_special_screens_test.cpp: the record rules and text lines of the chart view's four-week
// screens (rows newest first, date table by slot, value and volume ranges with their labels) and
// of the disclosure screens (pages of titles ending at "0000", text pages with their captions on the
// first page only), from the fixture's records and from bad ones.
#include "controls/stock/tests/stock_test_support.h"
#include "controls/stock/views/stock_chart_screen.h"
#include "controls/stock/views/stock_disclosure_screen.h"

#include <gtest/gtest.h>

namespace {

using stocktest::Cp;
using Names = std::vector<std::string>;

// A screen-24 table: the current price and volume, then 24 days given as (close, volume), newest
// first, dated 10/24 back to 10/01.
std::string Table24(const std::string& price, const std::string& volume,
                    const std::vector<std::pair<std::string, std::string>>& days) {
    // Fourteen fields come before the days, with the price in field 0 and the volume in field 8.
    // The closing "||" leaves field 13 empty, so the first day is field 14.
    std::string table = price + "|+5||1|2|3|4|5|" + volume + "|9|01/05|8|06/10||";
    for (std::size_t i = 0; i < days.size(); ++i) {
        table += "10/" + std::to_string(24 - i) + "_" + days[i].first + "_+1_" + days[i].second + "|";
    }
    return table;
}

StockChartRecord Chart(int screen, const std::string& table, char more = '0') {
    return ParseChartRecord(
        screen, stocktest::Record("S-T" + std::to_string(screen), stocktest::ScreenBody(more, "X", table)),
        Cp("A005930  삼성전자"));
}

TEST(StockChartScreen, CompanyDaysFillSlotsRowsAndLabels) {
    const StockChartRecord r = ParseChartRecord(24, stocktest::FixtureRecord("chart24"), "LINE");
    ASSERT_TRUE(r.present);
    // One row for the current price and 24 for the days. Rows run newest first and slots oldest
    // first, so row r matches slot 24 - r: row 1 and slot 23 both hold 10/20.
    ASSERT_EQ(r.rows.size(), 25u);
    EXPECT_EQ(r.rows[0], (StockRow{Cp("현재"), "62,000", "+500", "1,234,567"}));
    EXPECT_EQ(r.rows[1][0], "10/20");
    // Slot 24 is the current price, slot 23 the newest day, slot 0 the oldest.
    EXPECT_EQ(r.dates[24], Cp("현재"));
    EXPECT_EQ(r.dates[23], "10/20");
    EXPECT_EQ(r.dates[0], "09/17");
    EXPECT_EQ(r.chart.value[24], 62000);
    EXPECT_EQ(r.chart.volume[24], 1234567);
    EXPECT_EQ(r.chart.value[23], 60000);
    // Labels under the time axis: the day of the month of rows 23, 17, 11 and 5, then "현재".
    EXPECT_EQ(r.chart.dateLabels, (std::array<std::string, 5>{"17", "25", "5", "13", Cp("현재")}));
    // The header: the code line, name, price, change, volume, open, ask, year high (date), high ...
    ASSERT_TRUE(r.header);
    EXPECT_EQ((*r.header)[0], "LINE");
    EXPECT_EQ((*r.header)[5], "61,500");
    EXPECT_EQ((*r.header)[8], "01/05");
    const std::string header = FormatChartHeader(24, *r.header);
    EXPECT_EQ(std::count(header.begin(), header.end(), '\n'), 5);
    EXPECT_NE(header.find("\n\n"), std::string::npos);
}

// The four labels run from the lowest to the highest value in three equal steps. In the second
// case the prices span 1,000 to 1,300, so the step is 100. A day with volume 0 is left out of the
// volume range, which starts at 100, but its price still counts: 1,000 comes from such a day. In
// the third case the step is a third of 1,000, shown without its fraction as 1,333 and 1,666. The
// days missing from these short tables read as zero and must not pull the minimum down to 0.
TEST(StockChartScreen, RangesLeaveOutZerosOnTheCompanyScreen) {
    struct Case {
        const char* what;
        std::string table;
        std::array<std::string, 4> values;
        std::array<std::string, 4> volumes;
    } cases[] = {
        {"all prices and the current price 0",
         Table24("0", "0", std::vector<std::pair<std::string, std::string>>(24, {"0", "0"})),
         {"0", "0", "0", "0"},
         {"0", "0", "0", "0"}},
        {"days without volume take no part",
         Table24("1,300", "400", {{"1,000", "0"}, {"1,100", "100"}, {"1,210", "0"}}),
         {"1,000", "1,100", "1,200", "1,300"},
         {"100", "200", "300", "400"}},
        {"a current price of 0 starts empty",
         Table24("0", "0", {{"2,000", "10"}, {"1,000", "40"}}),
         {"1,000", "1,333", "1,666", "2,000"},
         {"10", "20", "30", "40"}},
    };
    for (const auto& c : cases) {
        const StockChartRecord r = Chart(24, c.table);
        EXPECT_EQ(r.chart.valueLabels, c.values) << c.what;
        EXPECT_EQ(r.chart.volumeLabels, c.volumes) << c.what;
    }
}

TEST(StockChartScreen, IndexDaysAndTheirDecimalRange) {
    const StockChartRecord r = ParseChartRecord(30, stocktest::FixtureRecord("chart30"), "");
    ASSERT_TRUE(r.present);
    // The index screens have no row for the current price, so there are 24 rows and the newest day
    // sits in the last slot, 23.
    ASSERT_EQ(r.rows.size(), 24u);
    ASSERT_EQ(r.dates.size(), 24u);
    EXPECT_EQ(r.dates[23], "10/20");
    EXPECT_EQ(r.chart.dateLabels[4], "20");
    EXPECT_EQ(r.chart.value[23], 400.0);
    EXPECT_EQ(r.chart.valueLabels[0], "400.00");
    // The header is the stamp and the title.
    EXPECT_EQ(*r.header, (Names{"1998/10/21  15:30:00", "KOSPI"}));

    // Equal values on all days: a step of 0 and four equal labels; a 0 takes part on these screens.
    std::string table = "x|";
    for (int i = 0; i < 24; ++i) {
        // One day has volume 0, which counts here and makes the lowest volume label 0. The step is
        // 500 / 3 cut to 166 before it is multiplied, so the third label is 332, not 333; the last
        // one is the maximum itself, not 498.
        table += "10/" + std::to_string(24 - i) + (i == 3 ? "_420.5_+1_0|" : "_420.5_+1_500|");
    }
    const StockChartRecord flat = Chart(34, table);
    EXPECT_EQ(flat.chart.valueLabels, (std::array<std::string, 4>{"420.50", "420.50", "420.50", "420.50"}));
    EXPECT_EQ(flat.chart.volumeLabels, (std::array<std::string, 4>{"0", "166", "332", "500"}));
    EXPECT_EQ(flat.header->size(), 3u);
}

TEST(StockChartScreen, BadTablesReadWithinBounds) {
    // No closing separator: screen 24 writes nothing, 30 its header only.
    EXPECT_FALSE(ParseChartRecord(24,
                                  stocktest::Record("S-T24", "0\x0B"
                                                             "X\x0B"
                                                             "1998\x0B"
                                                             "1|2|"),
                                  "")
                     .header);
    const StockChartRecord index = ParseChartRecord(30,
                                                    stocktest::Record("S-T30", "0\x0B"
                                                                               "X\x0B"
                                                                               "1998\x0B"
                                                                               "1|"),
                                                    "");
    EXPECT_FALSE(index.present);
    EXPECT_TRUE(index.header);
    // Letters in number cells read 0; a missing day reads as empty and zero; a 25th day is not read.
    std::vector<std::pair<std::string, std::string>> days(25, {"12a", "x"});
    // Digits before the first letter still count: "abc" reads 0, "12a" reads 12, and "1,0x0" reads
    // 10 because the comma is skipped and the x ends the number.
    days[0] = {"abc", "1,0x0"};
    const StockChartRecord r = Chart(24, Table24("500", "7", days));
    ASSERT_EQ(r.rows.size(), 25u);
    EXPECT_EQ(r.chart.value[23], 0);
    EXPECT_EQ(r.chart.volume[23], 10);
    EXPECT_EQ(r.chart.value[22], 12);
    // A single day still gives 24 rows, so code that walks the rows need not know how many days
    // were sent.
    const StockChartRecord shortTable = Chart(30, "x|10/20_1_2_3|");
    EXPECT_EQ(shortTable.rows.size(), 24u);
    EXPECT_EQ(shortTable.rows[5], (StockRow{"", "0", "0", "0"}));
}

TEST(StockChartScreen, LinesOfEachScreen) {
    StockChartLineSource view;
    view.rows = 2;
    view.headerLine = [](int line) { return "H" + std::to_string(line); };
    view.cell = [](int row, int column) { return "c" + std::to_string(row) + std::to_string(column); };
    // Captures view by reference, so the same two rows and callbacks serve the three screens. The
    // fixed lines around the rows differ: 12 on screen 24, 6 on 30 and 8 on 34.
    const auto lines = [&view](int screen) {
        std::vector<std::string> out;
        for (int i = 0; i < ChartLineCount(screen, view.rows); ++i) {
            out.push_back(FormatChartLine(screen, i, view));
        }
        return out;
    };
    const auto l24 = lines(24);
    ASSERT_EQ(l24.size(), 14u);
    EXPECT_EQ(l24[0], Cp("[4주간주가와 현재가]"));
    EXPECT_EQ((Names{l24[2], l24[3], l24[4], l24[5], l24[6]}), (Names{"H0", "H1", "H3", "H4", "H5"}));
    EXPECT_EQ(l24[11], "   c00         c01      c02            c03");
    EXPECT_EQ(l24[13].size(), 92u);
    const auto l30 = lines(30);
    ASSERT_EQ(l30.size(), 8u);
    EXPECT_EQ(l30[5], "  c00       c01      c02           c03");
    EXPECT_EQ(l30[7].size(), 38u);
    const auto l34 = lines(34);
    ASSERT_EQ(l34.size(), 10u);
    EXPECT_EQ(l34[0], Cp("[4주간 업종지수]"));
    EXPECT_EQ(l34[2], "H0");
    EXPECT_EQ(l34[3], " ");
    EXPECT_EQ(l34[5], Cp(" 시간     지수    전일비    거래량(천)"));
    EXPECT_EQ(l34[7], "  c00       c01      c02           c03");
    EXPECT_EQ(ChartLinesPerPage(24), 47);
    EXPECT_EQ(ChartLinesPerPage(34), 45);
}

// Sends screen number 73 throughout; titles chooses between reading a title list and a text page,
// and first marks the first page. With closed false the table lacks its closing \x0B, and the
// record then counts as not present.
StockDisclosureRecord Disclosure(const std::string& table, bool titles, bool first, bool closed = true) {
    std::string body = std::string("0\x0B") + Cp("공시") + "\x0B" + "19981021153000\x0B" + table;
    if (closed) {
        body += "\x0B";
    }
    return ParseDisclosureRecord(73, stocktest::Record("S-T73", body), titles, first, "LINE");
}

// The count is an upper limit, not a promise: 5 with two rows gives two, and a count too large for
// 32 bits still gives the one row there. The end mark wins over the count, so 0103 after "0000" is
// not read, even though the mark carries a newline. A count that is not a number gives no rows.
TEST(StockDisclosureScreen, TitlePagesEndAtTheEndMark) {
    struct Case {
        const char* what;
        std::string table;
        Names numbers;
    } cases[] = {
        {"the second row ends the page", "3|0101_d_t|0000\n_x_y|0103_d_t|", {"0101"}},
        {"count past the rows", "5|0101_d_t|0102_d_t|", {"0101", "0102"}},
        {"huge count", "999999999999|0101_d_t|", {"0101"}},
        {"count not a number", "x|0101_d_t|", {}},
    };
    for (const auto& c : cases) {
        const StockDisclosureRecord r = Disclosure(c.table, true, true);
        Names numbers;
        for (const auto& row : r.titles) {
            numbers.push_back(row[0]);
        }
        EXPECT_EQ(numbers, c.numbers) << c.what;
        EXPECT_TRUE(r.pieces.empty()) << c.what;
    }
    const StockDisclosureRecord fixture =
        ParseDisclosureRecord(73, stocktest::FixtureRecord("disc73-titles1"), true, true, "LINE");
    ASSERT_EQ(fixture.titles.size(), 2u);
    EXPECT_EQ(fixture.titles[1], (StockRow{"0102", "1998/10/20", Cp("주주총회 소집")}));
    EXPECT_TRUE(fixture.more);
    EXPECT_EQ(fixture.header, (Names{"LINE", "1998/10/21  15:30:00", Cp("삼성전자")}));
    EXPECT_FALSE(Disclosure("1|0101_d_t|", true, true, false).present);
}

TEST(StockDisclosureScreen, TextPagesCaptionOnlyTheFirst) {
    const std::string table = "1998/10/21|" + Cp("제목") + "\r|2|" + Cp("첫 줄") + "\n|line2|";
    const StockDisclosureRecord first = Disclosure(table, false, true);
    // Line ends are made uniform: "line2" without a newline and the line before it with an LF both
    // end in one CR LF. The CR after the title is dropped, leaving just the three breaks of its
    // caption.
    EXPECT_EQ(first.pieces, (Names{Cp("날 짜 : ") + "1998/10/21\r\n", Cp("제 목 : 제목") + "\r\n\r\n\r\n",
                                   Cp("첫 줄") + "\r\n", "line2\r\n"}));
    // The later page carries the same date and title fields; they are skipped, and the text still
    // starts after the count.
    const StockDisclosureRecord later = Disclosure(table, false, false);
    EXPECT_EQ(later.pieces, (Names{Cp("첫 줄") + "\r\n", "line2\r\n"}));
    // A line longer than its buffers is cut on a whole character, and its piece keeps only the CR.
    std::string longLine;
    // Two hundred two-byte characters make 400 bytes, and the cut at 254 keeps 127 whole ones.
    for (int i = 0; i < 200; ++i) {
        longLine += Cp("가");
    }
    const StockDisclosureRecord cut = Disclosure("d|t|1|" + longLine + "|", false, false);
    ASSERT_EQ(cut.pieces.size(), 1u);
    EXPECT_EQ(cut.pieces[0], longLine.substr(0, 254) + "\r");
    EXPECT_TRUE(Disclosure("d|t|x|a|", false, false).pieces.empty());
}

TEST(StockDisclosureScreen, LinesOfBothScreens) {
    StockDisclosureLineSource view;
    view.rows = 1;
    view.paneLines = 2;
    view.headerLine0 = [] { return std::string("HEAD"); };
    // Ignores the row and has text for columns 0 to 2; a higher column would index past the
    // vector.
    view.cell = [](int, int column) {
        return std::vector<std::string>{"0101", "1998/10/21", "T"}[static_cast<std::size_t>(column)];
    };
    view.paneLine = [](int line) { return "P" + std::to_string(line); };
    std::vector<std::string> l73;
    for (int i = 0; i < DisclosureLineCount(73, 1, 2); ++i) {
        l73.push_back(FormatDisclosureLine(73, i, view));
    }
    ASSERT_EQ(l73.size(), 11u);
    EXPECT_EQ(l73[2], "HEAD");
    EXPECT_EQ(l73[4].size(), 96u);
    EXPECT_EQ(l73[6], "0101 1998/10/21 T" + std::string(79, ' '));
    EXPECT_EQ(l73[7], l73[3]);
    EXPECT_EQ((Names{l73[8], l73[9], l73[10]}), (Names{" ", "P0", "P1"}));
    // Screen 74 has one line fewer, with no header line, so what follows moves up by one: the row
    // from 6 to 5 and the first pane line from 9 to 8.
    EXPECT_EQ(DisclosureLineCount(74, 1, 2), 10);
    EXPECT_EQ(FormatDisclosureLine(74, 0, view), Cp("[일별 공시 종합]"));
    EXPECT_EQ(FormatDisclosureLine(74, 5, view), l73[6]);
    EXPECT_EQ(FormatDisclosureLine(74, 8, view), "P0");
}

} // namespace
