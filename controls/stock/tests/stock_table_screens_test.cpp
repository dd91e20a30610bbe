// stock_table_screens_test.cpp: table view B's screens, the industry-index view and the multi-company
// view through a recording sink, from the fixture's records: columns and layout, paging with its
// continuation text, first-row skips, cell orders and treatments, the screens turned on their side,
// the count lines, bad input, and the lines each screen prints and saves.
#include "controls/stock/screens/stock_table_lines.h"
#include "controls/stock/screens/stock_table_screens.h"
#include "controls/stock/tests/recording_screen_sink.h"
#include "controls/stock/tests/stock_test_support.h"
#include "controls/stock/views/stock_industry_screen.h"
#include "controls/stock/views/stock_list_rules.h"
#include "controls/stock/views/stock_multi_screen.h"
#include "controls/stock/views/stock_table_layout.h"

#include <gtest/gtest.h>

namespace {

using stocktest::Cp;
using Names = std::vector<std::string>;

// The last header text on screens that page: the first when the record says more follows ('1'),
// the second when it does not ('0').
const std::string kContinued = Cp("계속");
const std::string kEnd = Cp("끝");

struct Table {
    // The two functions give the sink its header text and the texts shown after a reset. The page
    // is set after the reset, so a test can start on a later page whatever the reset does to it.
    explicit Table(int number, int page = 1) : sink(number, FormatTableHeader, TableResetTexts) {
        input.screen = number;
        input.companyLine = "A005930";
        input.priceLine = "P01";
        sink.ResetScreen();
        sink.page = page;
    }
    // The page is copied from the sink before each record, so a record that moved the sink to page
    // 2 makes the next one a continuation page. Returning the table lets two records be chained.
    Table& Parse(const std::string& record) {
        input.page = sink.page;
        ParseTableScreen(input, record, sink);
        return *this;
    }
    Table& Fixture(const char* name) {
        const std::string record = stocktest::FixtureRecord(name);
        EXPECT_FALSE(record.empty()) << name;
        return Parse(record);
    }
    // With closed false, the last byte of the body, the separator that closes the table, is cut
    // off. The parser then has to treat the table as absent.
    Table& Body(char more, const std::string& table, bool closed = true) {
        std::string body = stocktest::ScreenBody(more, "KOSPI", table);
        if (!closed) {
            body.pop_back();
        }
        // The record carries the screen's real number while input.screen keeps the stored one: a
        // Table of 81 gets a record for 47.
        return Parse(stocktest::Record("S-T" + std::to_string(TableScreenOf(input.screen)), body));
    }
    const std::vector<StockRow>& Rows() const { return sink.rows[0]; }
    // A row too short for the column gives "?", so a missing cell cannot be taken for an empty one
    // or for "0".
    Names Column(int column) const {
        Names out;
        for (const StockRow& row : Rows()) {
            out.push_back(static_cast<std::size_t>(column) < row.size() ? row[column] : "?");
        }
        return out;
    }
    // The count is asked for anew at each step and each line is built by its index alone, so any
    // line can be had without the ones before it.
    Names Lines() const {
        Names lines;
        for (int i = 0; i < TableLineCount(input.screen, sink); ++i) {
            lines.push_back(FormatTableLine(input.screen, i, sink));
        }
        return lines;
    }
    StockTableInput input;
    RecordingScreenSink sink;
};

std::string Rule(const char* unit, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += Cp(unit);
    }
    return out;
}

TEST(StockTableLayout, ColumnsHeightsAndResetHeaders) {
    // Screen 26 at width 600: unit 520 / 47 = 11; the filler takes 600 - 517 - 6.
    const StockTableColumns c26 = TableColumnsOf(26);
    ASSERT_EQ(c26.titles.size(), 8u);
    EXPECT_EQ(c26.titles.back(), "");
    // The weights of the seven titled columns add up to 47. Ten units of 11 make 110, six make 66
    // and seven make 77, together 517. The last column has an empty title and takes what is left,
    // 77, which only happens to equal seven units.
    EXPECT_EQ(StockColumnWidths(8, c26.weightedWidth, c26.weights, 600),
              (std::vector<int>{110, 66, 66, 66, 66, 66, 77, 77}));
    // The header's height is 16 pixels for each text line plus a correction that belongs to the
    // screen.
    EXPECT_EQ(c26.headerLines * 16 + c26.headerCorrection, 50);
    EXPECT_EQ(TableColumnsOf(81).headerLines * 16 + TableColumnsOf(81).headerCorrection, 91);

    const StockTableColumns c49 = TableColumnsOf(49);
    EXPECT_EQ(c49.titles.size(), 7u);
    EXPECT_EQ(c49.drawMode, 2);
    EXPECT_FALSE(c49.autoScroll);
    EXPECT_EQ(TableColumnsOf(66).titles.size(), 11u);
    EXPECT_TRUE(TableColumnsOf(82).autoScroll);
    // 29 and 31 are not table screens. They get empty columns rather than an error, and
    // FormatTableHeader likewise gives an empty text for 29, whatever texts it is handed.
    EXPECT_TRUE(TableColumnsOf(29).titles.empty());
    EXPECT_FALSE(IsTableScreen(31));

    // The stored numbers 81 and 82 find 47 and 46.
    const Names lines47 = [] {
        Table t(81);
        Names lines;
        for (int i = 0; i < 6; ++i) {
            lines.push_back(t.sink.HeaderLine(i));
        }
        return lines;
    }();
    EXPECT_EQ(lines47[0],
              Cp("현재시각 : ") + std::string(41, ' ') + "[" + std::string(8, ' ') + "]  -  " + Cp("없음"));
    // Eight bytes of date, two spaces and two Korean characters make the 14 bytes compared.
    EXPECT_EQ(lines47[2].substr(0, 14), "00/00/00" + Cp("  기준"));
    EXPECT_NE(lines47[2].find(Cp("[단위 : %, 원]")), std::string::npos);
    EXPECT_EQ(lines47[4].substr(0, 2), "* ");
    // The header of 32 opens with an empty line.
    EXPECT_EQ(Table(32).sink.header.substr(0, 1), "\n");
    EXPECT_EQ(FormatTableHeader(29, {"a", "b"}), "");
}

TEST(StockTableScreens, PagesAppendWithTheirContinuationText) {
    Table t(26);
    t.Fixture("table26-page1");
    EXPECT_EQ(t.Column(0), (Names{Cp("삼성전자"), Cp("현대전자")}));
    // The first text is the price line set in Table's constructor; the others come from the
    // record, with date and time put into readable form.
    EXPECT_EQ(t.sink.headerTexts, (Names{"P01", "1998/10/21  15:30:00", "KOSPI", kContinued}));
    // `page` is the page to ask for next, so it is already 2 after the first record.
    EXPECT_EQ(t.sink.page, 2);
    EXPECT_FALSE(t.sink.endOfData);
    // The second page's rows go below; a missing cell shows "0" and an empty name ends the rows.
    t.Fixture("table26-page2");
    EXPECT_EQ(t.Column(0), (Names{Cp("삼성전자"), Cp("현대전자"), Cp("대우"), Cp("LG전자")}));
    EXPECT_EQ(t.Rows()[3], (StockRow{Cp("LG전자"), "20,000", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(t.sink.headerTexts.back(), kEnd);
    EXPECT_EQ(t.sink.page, 1);
    EXPECT_TRUE(t.sink.endOfData);
}

TEST(StockTableScreens, FirstRowSkipOnContinuationPages) {
    // Screen 22 skips the repeated first row of a continuation page; 52 likewise.
    Table t(22);
    t.Fixture("table22-page1");
    EXPECT_EQ(t.Column(0), (Names{"15:00", "14:59", "14:58"}));
    // Cells the record leaves out or leaves empty become "0", so a row keeps its full number of
    // columns.
    EXPECT_EQ(t.Rows()[2], (StockRow{"14:58", "61,800", "0", "0", "61,900", "0"}));
    EXPECT_EQ(t.sink.headerTexts,
              (Names{"A005930", Cp("[비전산종목]"), "1998/10/21  15:30:00", Cp("삼성전자")}));
    t.Fixture("table22-page2");
    EXPECT_EQ(t.Column(0), (Names{"15:00", "14:59", "14:58", "14:57", "14:56"}));

    Table first(52);
    // The table has one lead value, the row count and then the rows. The second record counts its
    // repeated row b too: it says 2 but adds only c.
    first.Body('1', "0|2|a_1|b_1|");
    EXPECT_EQ(first.Column(0), (Names{"a", "b"}));
    first.Body('0', "0|2|b_1|c_1|");
    EXPECT_EQ(first.Column(0), (Names{"a", "b", "c"}));

    // Screen 69 reads its two lead values, then rows from sub-field 3 (4 on a continuation page).
    Table limit(69);
    limit.Fixture("table69-page1");
    // The two lead values go to the header texts, not to the rows, which is why the rows start
    // later here than on 52.
    EXPECT_EQ(limit.Column(0), (Names{"981021", "981020", "981019", "981018"}));
    EXPECT_EQ(limit.Rows()[2], (StockRow{"981019", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(limit.sink.headerTexts,
              (Names{"A005930", "1000000", "0", "1998/10/21  15:30:00", Cp("삼성전자"), kContinued}));
    limit.Fixture("table69-page2");
    EXPECT_EQ(limit.Column(0), (Names{"981021", "981020", "981019", "981018", "981017", "981016", "981015"}));
}

TEST(StockTableScreens, CellOrdersAndTreatments) {
    // The list order differs from the record order. Fixture cells named by number show the moves:
    // on 52 the cell c6 stands between c3 and c4, and c5 comes last. On 70 a date is put in
    // brackets, and an empty one leaves "()".
    struct Case {
        int screen;
        const char* fixture;
        int row;
        StockRow cells;
    } cases[] = {
        {52, "table52", 0, {"10:00", "c1", "c2", "c3", "c6", "c4", "c7", "c5"}},
        {54, "table54-page1", 0, {"A", "1", "2", "4", "6", "5", "7", "3"}},
        {64, "table64", 0, {Cp("대아티아이"), "c1", "c2", "c3", "c4", "c8", "c5", "c6", "c7"}},
        {70, "table70", 0, {Cp("삼성전자"), "1,000", "(1021)", "900", "()", "5", "62,000", "+500", "1,234"}},
        {67, "table67", 1, {Cp("증권2"), "0", "20", "-20"}},
    };
    for (const auto& c : cases) {
        Table t(c.screen);
        t.Fixture(c.fixture);
        // This guards the index below, which would read past the end if the fixture gave too few
        // rows.
        ASSERT_GT(t.Rows().size(), static_cast<std::size_t>(c.row)) << c.screen;
        EXPECT_EQ(t.Rows()[static_cast<std::size_t>(c.row)], c.cells) << c.screen;
    }

    // Screen 46: dates through the short form, "0.0" for an empty rate, " " where a cell is as sent.
    Table rights(46);
    // The cells are "A" with a line break, two empty ones, a date, an empty rate, "1", a date and
    // an empty one. The break is stripped from the name. Of the two empty cells in a row, the
    // first stays empty and the second becomes "0", because each column has its own rule.
    rights.Body('0', "1|A\n_"
                     "_"
                     "_981020__1_981025_|");
    EXPECT_EQ(rights.Rows()[0], (StockRow{"A", "", "0", "98/10/20", "0.0", "1", "98/10/25", "0"}));
    // The row stores an empty text, but the list is given one space for it.
    EXPECT_EQ(rights.sink.ItemText(0, 0, 1), " ");
    // Screen 50 pads its name to 25 bytes; 49 strips its texts.
    Table cb(50);
    // The name takes 4 bytes once the carriage return is stripped, so 21 spaces fill it up to 25.
    cb.Body('0', "1|A1_" + Cp("이름") + "\r_1|");
    EXPECT_EQ(cb.Rows()[0][1], Cp("이름") + std::string(21, ' '));
    // Screen 72 ends at an empty date; 68 adds every row up to the count.
    Table deposit(72);
    deposit.Fixture("table72");
    EXPECT_EQ(deposit.Column(0), (Names{"981021"}));
    Table credit(68);
    // The count says 3, but one row has no date and the third is not there at all. Both are still
    // added, the last one as zeros behind an empty date.
    credit.Body('0', "3|981021_1|_2|");
    EXPECT_EQ(credit.Column(0), (Names{"981021", "", ""}));
    EXPECT_EQ(credit.Rows()[2], (StockRow{"", "0", "0", "0", "0", "0", "0"}));
    // Highlights: 70 marks its list, 26 does not.
    Table foreign(70);
    foreign.Fixture("table70");
    EXPECT_TRUE(foreign.sink.highlight[0]);
    Table price(26);
    price.Fixture("table26-page1");
    EXPECT_FALSE(price.sink.highlight[0]);
}

TEST(StockTableScreens, CountLinesFollowAllRows) {
    Table t(54);
    // Before any record the count line shows 0, which comes from the reset header.
    EXPECT_EQ(t.sink.HeaderLine(2), Cp("상한가 종목수 :  0") + std::string(8, ' ') + Cp("종목"));
    t.Fixture("table54-page1").Fixture("table54-page2");
    EXPECT_EQ(t.sink.RowCount(0), 5);
    // The number is that of all rows in the list after both pages, not of the last record alone.
    EXPECT_EQ(t.sink.HeaderLine(2), Cp("상한가 종목수 :  5") + std::string(8, ' ') + Cp("종목"));
    EXPECT_EQ(t.sink.HeaderLine(0).substr(t.sink.HeaderLine(0).size() - 2), kEnd);

    Table lower(55);
    // The record claims five rows, but the third has an empty name and ends them. The count line
    // shows the 2 that were added, not the 5 that were announced.
    lower.Body('0', "5|A_1|B_1|_1|D_1|E_1|");
    EXPECT_EQ(lower.sink.RowCount(0), 2);
    EXPECT_EQ(lower.sink.HeaderLine(2), Cp("하한가 종목수 :  2") + std::string(8, ' ') + Cp("종목"));
    // No table: the count line stays as the header wrote it.
    lower.Body('0', "1|F_1|", false);
    EXPECT_EQ(lower.sink.HeaderLine(2), Cp("하한가 종목수 :  0") + std::string(8, ' ') + Cp("종목"));
}

TEST(StockTableScreens, TablesOnTheirSide) {
    Table kosdaq(63);
    kosdaq.Fixture("table63");
    ASSERT_EQ(kosdaq.Rows().size(), 12u);
    // The record holds one group for each time column, and the view turns it round: a list row is
    // one item across the times. The percent sign is added after the zero rule, so a missing rate
    // shows "0%".
    EXPECT_EQ(kosdaq.Rows()[0], (StockRow{Cp("상승종목수"), "1", "1", "1", "1", "1", "1"}));
    EXPECT_EQ(kosdaq.Rows()[6], (StockRow{Cp("거래형성율"), "7%", "0%", "0%", "0%", "0%", "7%"}));
    EXPECT_EQ(kosdaq.Rows()[11][0], Cp("거래대금(백만)"));
    EXPECT_TRUE(kosdaq.sink.highlight[0]);

    // Screen 32: cells 0, 1, 2, 3, 4, 8, 9, 5, 6, 10, 11; unfilled time columns are empty.
    Table early(32);
    // Each of the two groups becomes a column. Cell 5 moves down to the eighth row, cell 6 follows
    // it with a percent sign, and cell 7 is not shown at all.
    early.Body('0', "2|0_1_2_3_4_5_6_7_8_9_10_11|a_b_c_d_e_f_g_h_i_j_k_l|");
    ASSERT_EQ(early.Rows().size(), 11u);
    EXPECT_EQ(early.Column(1), (Names{"0", "1", "2", "3", "4", "8", "9", "5", "6%", "10", "11"}));
    EXPECT_EQ(early.Rows()[8], (StockRow{Cp("형  성  율"), "6%", "g%", "", "", "", ""}));
    EXPECT_EQ(early.sink.ItemText(0, 8, 3), " ");

    Table futures(65);
    futures.Fixture("table65");
    EXPECT_EQ(futures.sink.headerTexts,
              (Names{"1998/10/21  15:30:00", "KOSPI200", Cp("후장"), "0.0", "0.0", "1234"}));
    ASSERT_EQ(futures.Rows().size(), 11u);
    // Two contracts are sent for four columns; the unused ones stay empty instead of showing "0".
    EXPECT_EQ(futures.Rows()[0], (StockRow{Cp("종 목 명"), "F9812", "F9903", "", ""}));
    EXPECT_EQ(futures.Rows()[3], (StockRow{Cp("기준가대비"), "+0.5", "0", "", ""}));
    EXPECT_FALSE(futures.sink.highlight[0]);
    // Both letter cases of the morning and afternoon marks are translated and other texts pass
    // through as they came. "ym" is one of those here, while the industry view has a word for it.
    for (const auto& [flag, shown] : std::vector<std::pair<std::string, std::string>>{
             {"am", Cp("전장")}, {"Am", Cp("전장")}, {"PM", Cp("후장")}, {"ym", "ym"}, {"", ""}}) {
        Table t(65);
        t.Body('0', "1|2|3|" + flag + "|0|");
        EXPECT_EQ(t.sink.headerTexts[2], shown) << flag;
    }
    // Without a closed table 65 keeps the header it showed; 63 has written its own already.
    Table still(65);
    still.Body('0', "1|2|3|AM|0|", false);
    EXPECT_EQ(still.sink.headerTexts, TableResetTexts(65));
    EXPECT_TRUE(still.Rows().empty());
    // Screen 47 writes its header with the table's lead value: without a closed table, nothing changes.
    Table bonds(81);
    bonds.Fixture("table47-unclosed");
    EXPECT_EQ(bonds.sink.headerTexts, TableResetTexts(81));
    EXPECT_TRUE(bonds.Rows().empty());
    EXPECT_EQ(bonds.sink.page, 1);
    Table written(63);
    written.Body('0', "1|", false);
    // The opposite order to 65: 63 writes its header before it looks for the table, so the time
    // and market have changed although no row was added.
    EXPECT_EQ(written.sink.headerTexts, (Names{"1998/10/21  15:30:00", "KOSPI"}));
    EXPECT_TRUE(written.Rows().empty());
}

TEST(StockTableScreens, OptionsReadTheirMonthsAndDeeperRows) {
    Table t(66);
    t.Fixture("table66");
    EXPECT_EQ(t.sink.headerTexts, (Names{"1998/10/21  15:30:00", "KOSPI200", kContinued, "62.50", "+0.50",
                                         "1,234", "9811 9812 9903", Cp("전장")}));
    ASSERT_EQ(t.Rows().size(), 2u);
    EXPECT_EQ(t.Rows()[0][0], Cp("콜 9811 60.0"));
    EXPECT_EQ(t.Rows()[0][9], "200");
    // The put row sent no values, yet it has its name and all nine zeros.
    EXPECT_EQ(t.Rows()[1], (StockRow{Cp("풋 9811 60.0"), "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
    struct Case {
        const char* months;
        const char* text;
    } cases[] = {{"0", ""}, {"3_01_02_03", "01 02 03"}, {"3_01", "01  "}, {"x_01", ""}};
    // The first value is a count, then come the months. With three announced and one sent, the two
    // missing ones are empty but keep their spaces, giving "01" and two blanks. A count that is no
    // number is 0, so nothing is shown.
    for (const auto& c : cases) {
        Table m(66);
        m.Body('0', std::string("1|2|3|AM|") + c.months + "|0|");
        EXPECT_EQ(m.sink.headerTexts[6], c.text) << c.months;
    }
}

TEST(StockTableScreens, BadInputEndsRowsCleanly) {
    // A row of "N" and the numbers 1 to 49, well past the eleven columns of screen 66.
    const std::string fifty = [] {
        std::string row = "N";
        for (int i = 1; i < 50; ++i) {
            row += "_" + std::to_string(i);
        }
        return row;
    }();
    struct Case {
        const char* what;
        std::string table;
        bool closed;
        int maxRows;
    } cases[] = {
        {"no closing separator", "2|A_1|B_1|", false, 0},
        {"count not a number", "abc|A_1|B_1|", true, 2},
        {"count far beyond the rows", "10000|A_1|B_1|C_1|", true, 2000},
        {"fifty cells", "1|" + fifty + "|", true, 1},
        {"two-thousand-byte cell", "1|" + std::string(2000, 'x') + "|", true, 1},
        {"empty first cells", "3|_1|_2|_3|", true, 3},
        {"stray separators", "2|$_$|_|$$$|", true, 3},
        {"empty table", "", true, 12},
    };
    // 81 and 82 are stored numbers, standing for 47 and 46. The list mixes ordinary tables with
    // those on their side, so one input meets different row rules.
    const int screens[] = {22, 26, 27, 28, 32, 82, 81, 48, 49, 50, 52, 54, 55,
                           59, 60, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72};
    for (const int screen : screens) {
        for (const auto& c : cases) {
            Table t(screen);
            t.Body('0', c.table, c.closed);
            // Screens on their side have fixed rows, up to 12 on 63, whatever was sent. That is
            // why limits below 12 are raised to 12, and only the 2000 of the huge count is used as
            // it stands.
            EXPECT_LE(static_cast<int>(t.Rows().size()), std::max(c.maxRows, 12)) << screen << ": " << c.what;
            for (const StockRow& row : t.Rows()) {
                for (const std::string& cell : row) {
                    // Even the two-thousand-byte cell has to be cut to 256 bytes before it reaches
                    // the list.
                    EXPECT_LE(cell.size(), 256u) << screen << ": " << c.what;
                }
            }
            // The lines read only what the sink holds.
            for (const std::string& line : t.Lines()) {
                EXPECT_LT(line.size(), 4096u);
            }
        }
    }
    // A count that is no number adds no row; a huge one on screen 68 stops at the field's bound.
    Table none(26);
    // Text without a leading number counts as 0. The row behind it is ignored although it is well
    // formed.
    none.Body('0', "abc|A_1|");
    EXPECT_TRUE(none.Rows().empty());
    Table many(68);
    // Screen 68 adds a row for each number counted, with or without data, so the bound of 2000 is
    // what ends the loop. The twenty digits must be held at that bound and not overflow.
    many.Body('0', "99999999999999999999|A_1|");
    EXPECT_EQ(many.Rows().size(), 2000u);
    // A record that is only a code.
    Table bare(26);
    bare.Parse("S-T26");
    EXPECT_TRUE(bare.Rows().empty());
    // Leading blanks are skipped, a sign is taken and reading ends at the first character that is
    // no digit. A value over the limit becomes the limit. Negative results do come back, so
    // callers must be ready for them.
    EXPECT_EQ(DecimalCount("  -12x", 100), -12);
    EXPECT_EQ(DecimalCount("99999999999", 100), 100);
}

TEST(StockTableLines, LayoutsByScreen) {
    // 100 rows of 22: 108 lines, 45 a page.
    Table t(22);
    std::string rows = "0|100|";
    for (int i = 0; i < 100; ++i) {
        rows += "t" + std::to_string(i) + "_1|";
    }
    t.Body('0', rows);
    const Names lines = t.Lines();
    ASSERT_EQ(lines.size(), 108u);
    EXPECT_EQ(TableLinesPerPage(22, 108), 45);
    EXPECT_EQ(lines[0], Cp("[체결가/호가 변동내역]"));
    EXPECT_EQ(lines[1], " ");
    // Two bytes for each Korean character: 6 + 1 + 4 + 3 + 7 = 21.
    EXPECT_EQ(lines[2].substr(0, 21), Cp("기업체 코드 : A005930"));
    EXPECT_EQ(lines[3].substr(0, 10), Cp("현재시각 :"));
    EXPECT_EQ(lines[4], Rule("─", 31));
    EXPECT_EQ(lines[6], Rule("〓", 31));
    EXPECT_EQ(lines[7], "t0               1        0         0         0             0");
    EXPECT_EQ(lines[107], Rule("─", 31));

    // Screen 46 with no rows saves six lines.
    Table empty(82);
    // With no rows the two closing rules meet: one ends the headings, the other ends the empty
    // table.
    EXPECT_EQ(empty.Lines(),
              (Names{Cp("[유무상 증자 안내]"), " ", Rule("─", 43),
                     Cp("종  목  명           구분    발행가    배정일  배정율  청약기간    납입일   "
                        "발행주식수"),
                     Rule("〓", 43), Rule("─", 43)}));

    // Screen 68: two lines a row, 46 a page, so a row's two lines share a page.
    for (const auto& [count, total] : std::vector<std::pair<int, int>>{{10, 29}, {20, 49}}) {
        Table credit(68);
        std::string table = std::to_string(count) + "|";
        for (int i = 0; i < count; ++i) {
            table += "9810" + std::to_string(10 + i) + "_1_2_3_4_5_6|";
        }
        credit.Body('0', table);
        const Names two = credit.Lines();
        ASSERT_EQ(static_cast<int>(two.size()), total);
        EXPECT_EQ(TableLinesPerPage(68, total), 46);
        EXPECT_EQ(two[8], "981010                 1                 2                 3");
        EXPECT_EQ(two[9], "                       4                 5                 6");
        EXPECT_EQ(two[5], Cp(" 일자           융자신규          융자상환          잔고주수"));
    }

    // The fixed layouts: whatever the list holds, on one page.
    for (const auto& [screen, total] : std::vector<std::pair<int, int>>{{32, 16}, {63, 17}, {65, 18}}) {
        Table fixed(screen);
        EXPECT_EQ(static_cast<int>(fixed.Lines().size()), total) << screen;
        EXPECT_EQ(TableLinesPerPage(screen, total), total);
        // One table text serves three screens that read it differently. Little of it fits any of
        // them, yet the number of lines must not change.
        fixed.Body('0', "1|2|3|AM|1|a|");
        const Names filled = fixed.Lines();
        ASSERT_EQ(static_cast<int>(filled.size()), total) << screen;
        EXPECT_EQ(filled.back(), Rule("〓", 39));
        // The index just past the last line gives an empty text, so reading one too far does no
        // harm.
        EXPECT_EQ(FormatTableLine(screen, total, fixed.sink), "");
    }
    Table kosdaq(63);
    kosdaq.Fixture("table63");
    EXPECT_EQ(kosdaq.Lines()[10], Cp("거래형성율") + std::string(7, ' ') + ":        7%        0%        0%" +
                                      "        0%        0%        7%");
    Table futures(65);
    futures.Fixture("table65");
    EXPECT_EQ(futures.Lines()[3].substr(0, 15), "KOSPI200 " + Cp("지수 :"));
}

// The industry-index view with a header formatted as the view's.
struct Industry {
    // The sink hands over a screen number that the industry functions do not take, so the lambdas
    // drop it. The reset then gives the header its empty texts before any record comes.
    Industry()
        : sink(
              31, [](int, const Names& texts) { return FormatIndustryHeader(texts); },
              [](int) { return IndustryResetTexts(); }) {
        sink.ResetScreen();
    }
    // The sector names are read at this moment, so a test must fill `names` before it parses.
    Industry& Parse(const std::string& record) {
        ParseIndustryScreen(record, names, sink);
        return *this;
    }
    Names Lines() const {
        Names lines;
        for (int i = 0; i < IndustryLineCount(sink); ++i) {
            lines.push_back(FormatIndustryLine(i, sink));
        }
        return lines;
    }
    Names names;
    RecordingScreenSink sink;
};

TEST(StockIndustryScreen, SectorsSpreadOverThreeLists) {
    Industry view;
    // Each list takes 14 sectors, so sector i goes to list i / 14, row i % 14. Sector 29 ends up
    // in list 2, row 1, and the 30 names give 14, 14 and 2 rows.
    for (int i = 0; i < 30; ++i) {
        view.names.push_back("S" + std::to_string(i));
    }
    view.Parse(stocktest::FixtureRecord("industry31"));
    EXPECT_EQ(view.sink.RowCount(0), 14);
    EXPECT_EQ(view.sink.RowCount(1), 14);
    EXPECT_EQ(view.sink.RowCount(2), 2);
    EXPECT_EQ(view.sink.rows[0][13][0], "S13");
    EXPECT_EQ(view.sink.rows[1][0][0], "S14");
    EXPECT_EQ(view.sink.rows[1][13][0], "S27");
    EXPECT_EQ(view.sink.rows[2][0][0], "S28");
    // Names come from the code file; rows the record lacks show "0".
    EXPECT_EQ(view.sink.rows[0][0], (StockRow{"S0", "420.15", "+1.20"}));
    // The names decide how many rows there are, not the record: sectors with no values are still
    // listed, with zeros.
    EXPECT_EQ(view.sink.rows[0][2], (StockRow{"S2", "0", "0"}));
    EXPECT_EQ(view.sink.rows[2][1], (StockRow{"S29", "0", "0"}));
    EXPECT_EQ(view.sink.HeaderLine(1),
              Cp("현재시각 : 1998/10/21  15:30:00") + std::string(25, ' ') + "[  KOSPI  ]  -  " + Cp("전장"));
    EXPECT_EQ(view.sink.page, 2);

    // 36 lines: the 48th line would begin page 2; here 30 rows make 36 lines on one page.
    const Names lines = view.Lines();
    ASSERT_EQ(lines.size(), 36u);
    EXPECT_EQ(lines[3], Cp("업종명          지수     등락   "));
    EXPECT_EQ(lines[5], "S0              420.15     +1.20");
    EXPECT_EQ(lines[5 + 14], "S14                  0         0");
    EXPECT_EQ(lines[35], Rule("〓", 16));
    EXPECT_EQ(kIndustryLinesPerPage, 47);

    // Periods, and a record without its table: the view cleared, the empty header.
    for (const auto& [flag, shown] : std::vector<std::pair<std::string, std::string>>{
             {"AM", Cp("전장")}, {"pm", Cp("후장")}, {"Ym", Cp("전일")}, {"XX", "XX"}}) {
        Industry p;
        p.Parse(stocktest::Record("S-T31", stocktest::ScreenBody('0', "K", flag + "|0|")));
        EXPECT_EQ(p.sink.headerTexts[2], shown) << flag;
    }
    // The literal is split after each \x0B because a hex escape swallows all hex digits that
    // follow, and both "1998" and the "A" of "AM" would be taken in. No separator closes the last
    // part, so it does not count as a table.
    view.Parse(stocktest::Record("S-T31", "0\x0BK\x0B"
                                          "19981021153000\x0B"
                                          "AM|0|"));
    EXPECT_EQ(view.sink.RowCount(0), 0);
    EXPECT_EQ(view.sink.headerTexts, (Names{"", "", "00:00"}));
    // Without a sector file there are no rows and six lines.
    Industry none;
    none.Parse(stocktest::FixtureRecord("industry31"));
    // The same five lines and one rule as above, with no rows between them.
    EXPECT_EQ(none.Lines().size(), 6u);
}

// The multi-company view over two or more chosen companies.
struct Multi {
    // `companies` may be 0 to 4, the number of lines below, because that many are copied from the
    // array. Each line has the company's code first and its short number last; the short number
    // heads the list on screen 25.
    explicit Multi(int screen, int companies) : screen(screen), sink(screen) {
        const char* lines[] = {"A005930 1 005930", "A000660 1 000660", "A003490 1 003490",
                               "A012330 1 012330"};
        companyLines.assign(lines, lines + companies);
    }
    Multi& Parse(const std::string& record) {
        ParseMultiScreen(screen, record, companyLines, sink);
        return *this;
    }
    int screen;
    Names companyLines;
    RecordingScreenSink sink;
};

TEST(StockMultiScreen, OneListPerCompanyAndBlocksOfLines) {
    Multi view(25, 2);
    view.Parse(stocktest::FixtureRecord("multi25"));
    // A list has 12 rows of two cells, the item's name and its value.
    ASSERT_EQ(view.sink.RowCount(0), 12);
    ASSERT_EQ(view.sink.RowCount(1), 12);
    EXPECT_EQ(view.sink.rows[0][0], (StockRow{Cp("종    목"), "005930"}));
    EXPECT_EQ(view.sink.rows[0][1], (StockRow{Cp("종목코드"), "A005930"}));
    EXPECT_EQ(view.sink.rows[0][2], (StockRow{Cp("종 목 명"), Cp("삼성전자")}));
    EXPECT_EQ(view.sink.rows[0][5], (StockRow{Cp("상하한가"), Cp("상한")}));
    EXPECT_EQ(view.sink.rows[0][11], (StockRow{Cp("거래량(주)"), "1,234"}));
    // A short row: "0" where the value goes through the zero rule, empty elsewhere.
    EXPECT_EQ(view.sink.rows[1][5], (StockRow{Cp("상하한가"), ""}));
    EXPECT_EQ(view.sink.rows[1][6], (StockRow{Cp("시    가"), "0"}));
    EXPECT_EQ(view.sink.rows[1][1][1], "A000660");
    EXPECT_EQ(std::count(view.sink.log.begin(), view.sink.log.end(), "current 1 3"), 1);

    // Saved: 32 lines, the second block opened by an empty line. Printed: slot 16 empty.
    ASSERT_EQ(MultiLineCount(25, 2), 32);
    EXPECT_EQ(FormatMultiLine(25, 0, view.sink), Cp("[복수종목 현재가]"));
    EXPECT_EQ(FormatMultiLine(25, 3, view.sink), Cp("종목 : 005930"));
    // The code and the name are two list rows but share one line here, so line and row numbers do
    // not run in step.
    EXPECT_EQ(FormatMultiLine(25, 4, view.sink), Cp("기업체코드 : A005930  삼성전자"));
    EXPECT_EQ(FormatMultiLine(25, 6, view.sink), Cp("현 재 가") + std::string(8, ' ') + " : 62,000");
    EXPECT_EQ(FormatMultiLine(25, 15, view.sink), Rule("─", 17));
    EXPECT_EQ(FormatMultiLine(25, 16, view.sink), "");
    EXPECT_EQ(FormatMultiLine(25, 17, view.sink), " ");
    ASSERT_EQ(MultiSlotCount(25, 2), 33);
    EXPECT_EQ(FormatMultiSlot(25, 15, view.sink), Rule("─", 17));
    EXPECT_EQ(FormatMultiSlot(25, 16, view.sink), "");
    EXPECT_EQ(FormatMultiSlot(25, 17, view.sink), "");
    EXPECT_EQ(FormatMultiSlot(25, 18, view.sink), " ");
    EXPECT_EQ(FormatMultiSlot(25, 32, view.sink), Rule("─", 17));
    EXPECT_EQ(MultiSlotsPerPage(25), 48);

    // Screen 53: sixteen items in their order, twenty lines a block.
    Multi quote(53, 1);
    // The fourteen numbers, the name N and the code from the company line make the sixteen items.
    // The numbers are not shown in the order sent: 10 stands between 3 and 4, 11 after 7 and 12
    // before 9.
    quote.Parse(
        stocktest::Record("S-T53", stocktest::ScreenBody('0', "x", "x|N_1_2_3_4_5_6_7_8_9_10_11_12_13_14|")));
    ASSERT_EQ(quote.sink.RowCount(0), 16);
    Names values;
    for (const StockRow& row : quote.sink.rows[0]) {
        values.push_back(row[1]);
    }
    EXPECT_EQ(values, (Names{"1", "A005930", "N", "2", "3", "10", "4", "5", "6", "7", "11", "8", "12", "9",
                             "13", "14"}));
    EXPECT_EQ(quote.sink.rows[0][15][0], Cp("총매수잔량"));
    EXPECT_EQ(MultiLineCount(53, 1), 20);
    EXPECT_EQ(FormatMultiLine(53, 18, quote.sink), Cp("총매수잔량") + std::string(6, ' ') + " : 14");

    // No table: the lists stay empty; no company chosen: nothing at all.
    Multi bare(25, 4);
    // The last part has no separator behind it, so it is no table. Four chosen companies still
    // give no rows.
    bare.Parse(stocktest::Record("S-T25", "0\x0Bx\x0By\x0Bz"));
    EXPECT_EQ(bare.sink.RowCount(0), 0);
    Multi nobody(25, 0);
    // With no company chosen, even a complete record adds nothing, and there is no slot to print.
    nobody.Parse(stocktest::FixtureRecord("multi25"));
    EXPECT_EQ(nobody.sink.RowCount(0), 0);
    EXPECT_EQ(MultiSlotCount(25, 0), 0);
}

} // namespace
