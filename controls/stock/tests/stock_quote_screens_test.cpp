// stock_quote_screens_test.cpp: list view A's screens 21, 23, 29, 33 and 35 to 42 through a recording
// sink, from the fixture's records: labelled rows with their remarks, the index screens' left and
// right pages, the sector rows, the top-60 lists split and re-dealt, the sortable flag after the last
// page, bad tables, and the lines each screen prints and saves.
#include "controls/stock/tests/recording_screen_sink.h"
#include "controls/stock/tests/stock_test_support.h"
#include "controls/stock/views/stock_quote_lines.h"
#include "controls/stock/views/stock_quote_parse.h"

#include <gtest/gtest.h>

namespace {

using stocktest::Cp;
using Names = std::vector<std::string>;

// Holds what a parse needs and what it leaves behind: the input, the recording sink and the row
// store. The sink keeps its rows and page from one Parse to the next, so a test plays a sequence
// of pages by parsing records in order on one Screen.
struct Screen {
    explicit Screen(int number) : sink(number) {
        input.screen = number;
        input.companyLine = Cp("A005930  삼성전자  거래소");
        input.sectorLine = Cp("30  음식료품");
        input.sectorName = [](std::string_view code) {
            return code == "15" ? Cp("섬유의복") : std::string();
        };
        for (const char* name : {"종합", "음식료품", "섬유의복", "전기전자", "종합금융"}) {
            input.sectorNames.push_back(Cp(name));
        }
        // The log is cleared after this first reset, so a "reset" that a test finds in it was made
        // by the parser.
        sink.ResetScreen();
        sink.log.clear();
    }
    // The control's page number goes with the record, as the view reads it.
    Screen& Parse(const std::string& record) {
        // Refreshed before each parse because a record can change sink.page: two index pages with
        // more to come take it from 1 to 3.
        input.page = sink.page;
        ParseQuoteScreen(input, record, sink, balanced);
        return *this;
    }
    Screen& Fixture(const char* name) {
        const std::string record = stocktest::FixtureRecord(name);
        // EXPECT and not ASSERT, because a fatal assertion needs a void function and this one
        // returns the Screen for chaining.
        EXPECT_FALSE(record.empty()) << name;
        return Parse(record);
    }
    std::vector<std::string> Lines() {
        StockMinuteLayout layout;
        std::vector<std::string> lines;
        for (int i = 0; i < QuoteLineCount(sink.screen, sink); ++i) {
            lines.push_back(FormatQuoteLine(sink.screen, i, sink, layout));
        }
        return lines;
    }
    // Reads one column of a list from top to bottom. A row too short to have that column gives "",
    // so the result has one entry per row.
    Names Column(int list, int column) const {
        Names out;
        for (const auto& row : sink.rows[static_cast<std::size_t>(list)]) {
            out.push_back(
                row.size() > static_cast<std::size_t>(column) ? row[static_cast<std::size_t>(column)] : "");
        }
        return out;
    }
    StockScreenInput input;
    RecordingScreenSink sink;
    // Handed to each parse and kept for the whole test, since a screen such as 36 deals the rows
    // of earlier pages again when a new page arrives.
    std::vector<StockRow> balanced;
};

// Builds a ranking table. The count is free text and independent of n, so a test can announce more
// rows than it sends: Rows("60", 3) gives "60|R0_1_2_3|R1_1_2_3|R2_1_2_3|". The row at emptyAt
// keeps its values but loses its name; the default -1 matches no row.
std::string Rows(const std::string& count, int n, int emptyAt = -1) {
    std::string table = count + "|";
    for (int i = 0; i < n; ++i) {
        table += (i == emptyAt ? std::string() : "R" + std::to_string(i)) + "_1_2_3|";
    }
    return table;
}

// The count is in characters, while the tests' offsets are in bytes. The Korean and rule
// characters used here take two bytes after Cp, so 22 of them are 44 bytes.
std::string Repeat(const char* utf8, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += Cp(utf8);
    }
    return out;
}

TEST(StockQuoteScreens, Top60SplitsOverBothListsAndPairsThemInItsLines) {
    Screen s(37);
    s.Parse(stocktest::Record("S-T37", stocktest::ScreenBody('1', "KOSPI", Rows("7", 7))));
    EXPECT_EQ(s.sink.Names(kStockLeftList), (Names{"R0", "R1", "R2", "R3"}));
    EXPECT_EQ(s.sink.Names(kStockRightList), (Names{"R4", "R5", "R6"}));
    EXPECT_FALSE(s.sink.sortable);
    EXPECT_EQ(s.sink.HeaderLine(1).substr(s.sink.HeaderLine(1).size() - 4), Cp("계속"));

    const auto lines = s.Lines();
    // The length does not depend on the seven rows: 5 heading lines, three blocks of 10 rows and a
    // rule after each block make 5 + 30 + 3 = 38. With two rows side by side on a line, that is
    // room for 60.
    ASSERT_EQ(lines.size(), 38u);
    EXPECT_EQ(lines[0], Cp("[거래량 상위60]"));
    EXPECT_EQ(lines[2], Repeat("─", 22) + "  " + Repeat("─", 22));
    EXPECT_EQ(lines[4], Repeat("〓", 22) + "  " + Repeat("〓", 22));
    for (int i : {15, 26, 37}) {
        EXPECT_EQ(lines[static_cast<std::size_t>(i)], lines[2]) << i;
    }
    const std::string blanks14 = std::string(14, ' ');
    // Each half is 14 + 10 + 8 + 12 = 44 bytes, the name aligned left and the numbers right. Two
    // blanks join the halves, so a full line has 90 bytes, as long as the rule above it.
    EXPECT_EQ(lines[5], "R0" + std::string(12, ' ') + std::string(9, ' ') + "1" + std::string(7, ' ') + "2" +
                            std::string(11, ' ') + "3  R4" + std::string(12, ' ') + std::string(9, ' ') +
                            "1" + std::string(7, ' ') + "2" + std::string(11, ' ') + "3");
    EXPECT_EQ(lines[8].substr(0, 2), "R3");
    // R3 is the left list's fourth row and the right list has three, so the gap of 2 and the right
    // half of 44 stay blank. A line past both lists is 90 blanks.
    EXPECT_EQ(lines[8].substr(44), std::string(46, ' '));
    EXPECT_EQ(lines[9], std::string(90, ' '));
    EXPECT_EQ(lines[36], std::string(90, ' '));

    // A further page is added after the rows shown; on the last page the lists may be sorted.
    s.Fixture("rank37-page2");
    // The new page is split by itself, Q1 left and Q2 right, and appended below. Dealing the nine
    // rows afresh would have moved R4 to the left list.
    EXPECT_EQ(s.sink.Names(kStockLeftList), (Names{"R0", "R1", "R2", "R3", "Q1"}));
    EXPECT_EQ(s.sink.Names(kStockRightList), (Names{"R4", "R5", "R6", "Q2"}));
    EXPECT_TRUE(s.sink.sortable);
    EXPECT_EQ(s.sink.page, 1);

    // Every ranking screen shares the rules and differs in its caption.
    const std::pair<int, const char*> captions[] = {{38, "[주가 상승율 상위60]"},
                                                    {39, "[주가 상승폭 상위60]"},
                                                    {40, "[주가 하락율 상위60]"},
                                                    {41, "[주가 하락폭 상위60]"}};
    for (const auto& [screen, caption] : captions) {
        Screen other(screen);
        // No record is parsed here: the caption comes from the screen number alone, and formatting
        // must cope with empty lists.
        EXPECT_EQ(other.Lines().front(), Cp(caption)) << screen;
        EXPECT_EQ(QuoteLinesPerPage(screen, 38), 48);
    }
}

// The row count is a limit and not a promise: reading stops at the first row without a name, even
// when later rows have one, or where the rows run out. With row 11 of 60 nameless, rows 0 to 10
// remain and split 6 and 5.
TEST(StockQuoteScreens, RankingRowsEndAtAnEmptyName) {
    struct Case {
        const char* what;
        std::string table;
        bool closed;
        int left;
        int right;
    } cases[] = {
        {"the 12th of 60 has no name", Rows("60", 60, 11), true, 6, 5},
        {"count past the rows", Rows("60", 3), true, 2, 1},
        {"a long name cut on a whole character", "1|" + Repeat("가", 40) + "_1_2_3|", true, 1, 0},
        {"no closing separator", Rows("2", 2), false, 0, 0},
    };
    for (const auto& c : cases) {
        Screen s(38);
        // Put together by hand so that the separator after the table can be left out; without it
        // the table counts as incomplete and adds no rows.
        std::string body = std::string("0\x0B") + "KOSPI\x0B" + "19981021153000\x0B" + c.table;
        if (c.closed) {
            body += "\x0B";
        }
        s.Parse(stocktest::Record("S-T38", body));
        EXPECT_EQ(s.sink.RowCount(kStockLeftList), c.left) << c.what;
        EXPECT_EQ(s.sink.RowCount(kStockRightList), c.right) << c.what;
        for (const auto& row : s.sink.rows[0]) {
            // Forty characters make an 80-byte name. With two bytes to a character, the longest
            // whole cut within 49 bytes is 48.
            EXPECT_LE(row[0].size(), 49u) << c.what;
        }
    }
}

// Unlike screen 37, this screen deals the rows of both pages anew. Page 1 shows 4 and 4; five more
// make 13, which become 7 and 6, so three names move from the right list to the left and "포항제철",
// the eighth, heads the right one.
TEST(StockQuoteScreens, MainIssuesDealEveryRowAgainAfterEachPage) {
    Screen s(36);
    s.Fixture("top36-page1");
    EXPECT_EQ(s.sink.RowCount(kStockLeftList), 4);
    EXPECT_EQ(s.sink.RowCount(kStockRightList), 4);
    // Two header texts: the stamp and field 1, no continuation.
    EXPECT_EQ(s.sink.headerTexts.size(), 2u);
    EXPECT_FALSE(s.sink.sortable);
    s.Fixture("top36-page2");
    EXPECT_EQ(s.sink.Names(kStockLeftList),
              (Names{Cp("삼성전자"), Cp("현대전자"), Cp("기아자동차"), Cp("대우증권"), Cp("한국전력"),
                     Cp("한국통신"), Cp("LG전자")}));
    EXPECT_EQ(s.sink.Names(kStockRightList), (Names{Cp("포항제철"), "P0", "P1", "P2", "P3", "P4"}));
    EXPECT_TRUE(s.sink.sortable);
    // An empty change or volume shows "0".
    EXPECT_EQ(s.sink.rows[0][2][2], "0");
    EXPECT_EQ(s.sink.rows[0][3][3], "0");

    const auto lines = s.Lines();
    ASSERT_EQ(lines.size(), 13u + 6u);
    EXPECT_EQ(lines[0], Cp("[주요종목 시세]"));
    EXPECT_EQ(lines[12].substr(0, 8), Cp("포항제철"));
    EXPECT_EQ(lines[18], Repeat("─", 22));
    EXPECT_EQ(QuoteLinesPerPage(36, 19), 46);

    // Screen 42 runs the same way with its continuation text.
    Screen upper(42);
    // Parse returns the Screen itself, so both pages run in order on the same sink. Their seven
    // rows end as 4 and 3.
    upper.Fixture("limit42-page1").Fixture("limit42-page2");
    EXPECT_EQ(upper.sink.RowCount(kStockLeftList), 4);
    EXPECT_EQ(upper.sink.RowCount(kStockRightList), 3);
    EXPECT_EQ(upper.sink.headerTexts[2], Cp("끝"));
    EXPECT_TRUE(upper.sink.sortable);
}

// Covers a screen of fixed labels, seven on the left and four on the right, where the record
// supplies the values and remarks.
TEST(StockQuoteScreens, CurrentPriceRowsWithRemarks) {
    Screen s(21);
    s.Fixture("quote21");
    const Names labels{Cp("현 재 가"), Cp("전일대비"), Cp("시    가"), Cp("고    가"),
                       Cp("저    가"), Cp("매도호가"), Cp("매수호가")};
    EXPECT_EQ(s.Column(kStockLeftList, 0), labels);
    EXPECT_EQ(s.Column(kStockLeftList, 1),
              (Names{"62,000", "+500", "61,500", "62,300", "61,200", "62,100", "62,000"}));
    EXPECT_EQ(s.sink.rows[0][1][2], "0.81%");
    EXPECT_EQ(s.Column(kStockRightList, 0),
              (Names{Cp("거래량(주)"), Cp("연중최고가"), Cp("연중최저가"), Cp("P E R (배)")}));
    // A six-digit date in parentheses is 8 characters; a four-digit one is padded to 8.
    EXPECT_EQ(s.Column(kStockRightList, 2), (Names{"", "(980105)", "(9806)  ", ""}));
    EXPECT_EQ(s.Column(kStockRightList, 1), (Names{"1,234,567", "75,000", "45,000", "12.5"}));
    EXPECT_EQ(s.sink.headerTexts, (Names{Cp("A005930  삼성전자  거래소"), Cp("1부"), Cp("섬유의복"),
                                         Cp("보통주"), "1998/10/21  15:30:00", Cp("삼성전자")}));
    // The order counts: the reset has to come before the rows are filled in, and the selections
    // after it, or the reset would undo them.
    EXPECT_EQ(s.sink.log, (Names{"last", "reset", "select 0", "select 1"}));

    const auto lines = s.Lines();
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[0], Cp("[현재가]"));
    EXPECT_EQ(lines[2], Cp("기업체 코드 : A005930  삼성전자  거래소"));
    EXPECT_EQ(lines[6], Repeat("─", 17));
    EXPECT_EQ(lines[8], Cp("전일대비") + "   : +500    0.81%");
    EXPECT_EQ(lines[15], Cp("연중최고가") + " : 75,000    (980105)");
    EXPECT_EQ(lines[18], Repeat("─", 17));
    EXPECT_EQ(QuoteLinesPerPage(21, 19), 19);

    // Without its table the record leaves the empty header and no rows.
    Screen bare(21);
    // The literal is split after each \x0B because a hex escape takes in every hex digit that
    // follows; joined up, the 1 of 19981021 would become part of the escape.
    bare.Parse(stocktest::Record("S-T21", "0\x0B"
                                          "x\x0B"
                                          "19981021153000\x0B"
                                          "15|1|2|"));
    EXPECT_EQ(bare.sink.RowCount(kStockLeftList), 0);
    // Names(6) is the vector's count constructor: six empty strings, not a list holding a 6.
    EXPECT_EQ(bare.sink.headerTexts, Names(6));
}

// Checks screen 80, which is fed S-T23 records. Units such as "억", "월" and "년도" are added to the
// value, and they stay even when the value is empty, as the fixture's settlement month and year
// show.
TEST(StockQuoteScreens, CompanyInformationWithSettlementSuffixes) {
    Screen s(80);
    s.Fixture("company23");
    ASSERT_EQ(s.sink.RowCount(kStockLeftList), 10);
    ASSERT_EQ(s.sink.RowCount(kStockRightList), 11);
    // Row 1's remark gets two blanks; rows 8 and 9 theirs in parentheses.
    EXPECT_EQ(s.sink.rows[0][1], (StockRow{Cp("전일대비"), "+500", "0.81%  "}));
    EXPECT_EQ(s.sink.rows[0][8], (StockRow{Cp("연중최고가"), "75,000", "(980105)"}));
    EXPECT_EQ(s.sink.rows[0][9][2], "(9806)  ");
    EXPECT_EQ(s.sink.rows[1][0], (StockRow{Cp("자 본  총 계"), Cp("1,234억")}));
    EXPECT_EQ(s.sink.rows[1][9], (StockRow{Cp("결   산   월"), Cp("월")}));
    EXPECT_EQ(s.sink.rows[1][10], (StockRow{Cp("결   산   년"), Cp("년도")}));
    EXPECT_EQ(s.sink.headerTexts.size(), 3u);

    // Twenty-two filler fields bring the month and the year to places 23 and 24 of the table.
    std::string table;
    for (int i = 0; i < 22; ++i) {
        table += "1|";
    }
    s.Parse(stocktest::Record("S-T23", stocktest::ScreenBody('0', "x", table + "12|1998|")));
    EXPECT_EQ(s.sink.rows[1][9][1], "12" + Cp("월"));
    EXPECT_EQ(s.sink.rows[1][10][1], "1998" + Cp("년도"));
    // One record replaces the last: still ten and eleven rows.
    EXPECT_EQ(s.sink.RowCount(kStockLeftList), 10);

    const auto lines = s.Lines();
    ASSERT_EQ(lines.size(), 31u);
    EXPECT_EQ(lines[0], Cp("[기업정보와 현재가]"));
    EXPECT_EQ(lines[5], Repeat("─", 33));
    EXPECT_EQ(lines[18], Repeat("〓", 33));
    EXPECT_EQ(lines[19], std::string(4, ' ') + Cp("자 본  총 계") + " : 1");
    // The year is aligned right in 57 bytes: "1998" and "년도" take 4 + 4 = 8, which leaves 49
    // blanks before them.
    EXPECT_EQ(lines[30], std::string(57 - 8, ' ') + "1998" + Cp("년도") + Cp(" 결산자료"));

    // The header is written even without a table.
    Screen bare(80);
    bare.Parse(stocktest::Record("S-T23", "0\x0B"
                                          "x\x0B"
                                          "19981021153000\x0B"));
    EXPECT_EQ(bare.sink.headerTexts[2], "x");
    EXPECT_EQ(bare.sink.RowCount(kStockRightList), 0);
}

// Odd pages clear both lists and fill the left one, even pages fill the right one beside it. A to
// D arrive as pages 1 to 4; D's flag '0' sets the page back to 1, so E is an odd page again and
// clears the lists.
TEST(StockQuoteScreens, IndexPagesFillLeftThenRightThenStartOver) {
    for (const int number : {29, 33}) {
        Screen s(number);
        // Sends a page with a single row whose first cell is the given text, so one letter tells
        // which list received which page.
        const auto page = [&s, number](char more, const std::string& time) {
            s.Parse(stocktest::Record("S-T" + std::to_string(number),
                                      stocktest::ScreenBody(more, "x", "1_" + time + "$1$2$3|2_1$2_3$4|")));
        };
        page('1', "A");
        EXPECT_EQ(s.sink.Names(kStockLeftList), Names{"A"}) << number;
        page('1', "B");
        EXPECT_EQ(s.sink.Names(kStockLeftList), Names{"A"}) << number;
        EXPECT_EQ(s.sink.Names(kStockRightList), Names{"B"}) << number;
        EXPECT_EQ(s.sink.page, 3);
        page('1', "C");
        EXPECT_EQ(s.sink.Names(kStockLeftList), Names{"C"}) << number;
        EXPECT_TRUE(s.sink.Names(kStockRightList).empty()) << number;
        // The last page (page 4, right) sets the page back: the next record starts on the left.
        page('0', "D");
        EXPECT_EQ(s.sink.Names(kStockRightList), Names{"D"}) << number;
        EXPECT_EQ(s.sink.page, 1);
        page('0', "E");
        EXPECT_EQ(s.sink.Names(kStockLeftList), Names{"E"}) << number;
        EXPECT_TRUE(s.sink.Names(kStockRightList).empty()) << number;
        // Screen 29 shades its lists and selects nothing; 33 selects on the receiving list.
        EXPECT_EQ(s.sink.highlight[0], number == 29);
        EXPECT_EQ(s.sink.log.back() == "select 0", number == 33);
    }
}

// Needs its two pages in order on one Screen: the second goes to the right list because the first
// moved the page on.
TEST(StockQuoteScreens, IndexTimesHeadersAndLines) {
    Screen s(29);
    s.Fixture("index29-page1");
    EXPECT_EQ(s.Column(kStockLeftList, 0), (Names{Cp("전 장"), "1310", Cp("후 장")}));
    EXPECT_EQ(s.Column(kStockLeftList, 1), (Names{"418.00", "0.0", "420.1"}));
    EXPECT_EQ(s.Column(kStockLeftList, 2), (Names{"+0.5", "-1", "0"}));
    // Stamp, then 대형주 (g2), year high, 1부 (g0), 중형주 (g3), year low, 2부 (g1), 소형주 (g4).
    EXPECT_EQ(s.sink.headerTexts, (Names{"1998/10/21  10:00:00", "300.3", "+3", "75.5", "980105", "100.1",
                                         "+1", "400.4", "+4", "0", "980610", "200.2", "+2", "500.5", "+5"}));
    s.Fixture("index29-page2");
    ASSERT_EQ(s.sink.RowCount(kStockRightList), 2);

    const auto lines = s.Lines();
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[0], Cp("[종합주가지수]"));
    EXPECT_EQ(lines[6], Repeat("─", 41));
    EXPECT_EQ(lines[8], Repeat("〓", 41));
    EXPECT_EQ(lines[9], " " + Cp("전 장") + std::string(6, ' ') + "418.00" + std::string(7, ' ') + "+0.5" +
                            std::string(14, ' ') + "100");
    EXPECT_EQ(lines[12].substr(0, 6), " 11:00");
    EXPECT_EQ(lines[14], Repeat("─", 41));

    Screen sector(33);
    sector.Fixture("index33");
    EXPECT_EQ(sector.Column(kStockLeftList, 0), (Names{"09:00", Cp("전 일")}));
    EXPECT_EQ(sector.sink.headerTexts, (Names{Cp("30  음식료품"), "1998/10/21  15:30:00", Cp("음식"),
                                              Cp("끝"), "150.5", "980105", "0", "980610"}));
    const auto sectorLines = sector.Lines();
    ASSERT_EQ(sectorLines.size(), 12u);
    EXPECT_EQ(sectorLines[0], Cp("[업종별 시간대별지수]"));
    EXPECT_EQ(sectorLines[11], Repeat("─", 36));
    EXPECT_EQ(QuoteLinesPerPage(33, 12), 45);

    // A missing table leaves the header as the reset wrote it.
    Screen bare(29);
    bare.Parse(stocktest::Record("S-T29", "1\x0B"
                                          "x\x0B"
                                          "19981021153000\x0B"
                                          "1_A$1|"));
    EXPECT_EQ(bare.sink.headerTexts, Names(15));
    EXPECT_EQ(bare.sink.RowCount(kStockLeftList), 0);
}

// The rows follow input.sectorNames and not the record, so a name without data still has its row
// and the lists match the sector table.
TEST(StockQuoteScreens, OneRowPerSectorOfTheCodeFile) {
    Screen s(35);
    s.Fixture("sectors35");
    EXPECT_EQ(s.sink.Names(kStockLeftList), s.input.sectorNames);
    EXPECT_EQ(s.sink.rows[0][0], (StockRow{Cp("종합"), "3", "1", "0", "1", "0"}));
    // Missing rows show "0" in every count.
    EXPECT_EQ(s.sink.rows[0][4], (StockRow{Cp("종합금융"), "0", "0", "0", "0", "0"}));

    // 25 sectors: 21 on the left, 4 on the right; 31 lines ending with the closing rule.
    s.input.sectorNames.clear();
    for (int i = 0; i < 25; ++i) {
        s.input.sectorNames.push_back("S" + std::to_string(i));
    }
    // Parsed on the same sink: the five rows shown before are replaced and not added to, which is
    // why the left list ends at its limit of 21.
    s.Fixture("sectors35");
    EXPECT_EQ(s.sink.RowCount(kStockLeftList), 21);
    EXPECT_EQ(s.sink.Names(kStockRightList), (Names{"S21", "S22", "S23", "S24"}));
    const auto lines = s.Lines();
    ASSERT_EQ(lines.size(), 31u);
    EXPECT_EQ(lines[0], Cp("[업종별 등락종목수]"));
    EXPECT_EQ(lines[2], Repeat("─", 20));
    EXPECT_EQ(lines[4], Repeat("〓", 20));
    // The name takes 14 bytes, four counts take 5 each and the last takes 6: 40 bytes, the width
    // of a rule of 20 two-byte characters.
    EXPECT_EQ(lines[5], "S0" + std::string(12, ' ') + "    3    1    0    1     0");
    EXPECT_EQ(lines[29].substr(0, 3), "S24");
    EXPECT_EQ(lines[30], Repeat("〓", 20));
    EXPECT_EQ(QuoteLinesPerPage(35, 31), 47);
}

} // namespace
