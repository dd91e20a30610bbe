// stock_quote_parse_test.cpp: list view A's record rules and text lines through a recording sink: the
// fixture's records of every screen (pages re-balanced or appended, header texts, the one-minute
// times, the current-price rows), bad input (missing fields, no closing separator, overlong fields
// and cells, counts that are huge or not numbers, a lone lead byte at a cut), and the lines each
// screen prints and saves.
#include "controls/stock/tests/recording_screen_sink.h"
#include "controls/stock/tests/stock_test_support.h"
#include "controls/stock/views/stock_quote_lines.h"
#include "controls/stock/views/stock_quote_parse.h"

#include <gtest/gtest.h>

namespace {

using stocktest::Cp;
using stocktest::FixtureRecord;
using Names = std::vector<std::string>;

// Feeds records to ParseQuoteScreen and reads back what they left in a RecordingScreenSink: the
// rows of the two lists, the header texts, the page and the sortable flag. Screen keeps the input,
// the sink and the balanced rows together, so several records parsed through one object continue
// the same listing, which the page tests rely on. Lines then formats the rows and header held in
// that sink as print lines. A test that needs a clean start builds a new Screen.
struct Screen {
    explicit Screen(int number) : sink(number) {
        input.screen = number;
        input.companyCode = "A005930";
        input.kosdaqCode = "A045390";
        input.sectorCode = "15";
        // Knows the one code "15"; a different sector code gives an empty name.
        input.sectorName = [](std::string_view code) {
            return code == "15" ? Cp("섬유의복") : std::string();
        };
        sink.ResetScreen();
    }
    Screen& Parse(const std::string& record) {
        ParseQuoteScreen(input, record, sink, balanced);
        return *this;
    }
    Screen& Fixture(const char* name) {
        const std::string record = FixtureRecord(name);
        // ASSERT_TRUE cannot stand here, because gtest's fatal checks need a function returning
        // void. An empty fixture is therefore reported by name and still parsed, and the caller's
        // own expectations may fail after it.
        EXPECT_FALSE(record.empty()) << name;
        return Parse(record);
    }
    std::vector<std::string> Lines() {
        // One layout serves the whole run, and lines are asked for from 0 upward, so whatever a
        // call leaves in it is there for the next line.
        StockMinuteLayout layout;
        std::vector<std::string> lines;
        for (int i = 0; i < QuoteLineCount(sink.screen, sink); ++i) {
            lines.push_back(FormatQuoteLine(sink.screen, i, sink, layout));
        }
        return lines;
    }
    StockScreenInput input;
    RecordingScreenSink sink;
    std::vector<StockRow> balanced;
};

// Puts the three fields before the table, each closed by \x0B: the flag for more pages, the market
// and the time stamp. The table's own closing separator is left to the caller, so that a case can
// leave it out.
std::string Body(char more, const std::string& table) {
    return std::string(1, more) + "\x0B" + "KOSPI\x0B" + "19981021153000\x0B" + table;
}

// The count is in characters, not bytes: after Cp a Korean character takes two bytes, so 30 of
// them make 60.
std::string Repeat(const char* utf8, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += Cp(utf8);
    }
    return out;
}

// A table is a count and then rows, each closed by '|', with '_' between the cells. The count can
// only lower the number of rows read: "9" with one row gives that row, and "x", which is no
// number, gives both rows present. Without the closing \x0B the rows are dropped, even when they
// are complete.
TEST(StockQuoteParse, LimitTablesReadWithinTheirBounds) {
    struct Case {
        const char* what;
        std::string table;
        Names names;
    } cases[] = {
        {"two rows", "2|A_1_2_3|B_1_2_3|\x0B", {"A", "B"}},
        {"no closing separator", "2|A_1_2_3|B_1_2_3|", {}},
        {"count larger than the rows", "9|A_1_2_3|\x0B", {"A"}},
        {"count not a number", "x|A_1_2_3|B|\x0B", {"A", "B"}},
        {"count huge", "99999999999999999999|A|\x0B", {"A"}},
        {"empty name ends the rows", "3|A|\r\n_1|C|\x0B", {"A"}},
        {"table beyond the field bound", "1|A|" + std::string(1600, 'x') + "\x0B", {}},
        {"no table at all", "", {}},
    };
    for (const auto& c : cases) {
        Screen screen(42);
        screen.Parse(stocktest::Record("S-T42", Body('0', c.table)));
        // The names of both lists are joined, left before right, so the cases state which rows
        // were read and not how they were split between the panes.
        Names names = screen.sink.Names(kStockLeftList);
        const Names right = screen.sink.Names(kStockRightList);
        names.insert(names.end(), right.begin(), right.end());
        EXPECT_EQ(names, c.names) << c.what;
        EXPECT_EQ(screen.sink.headerTexts.size(), 3u) << c.what;
    }

    // Missing fields: an empty header and no rows, nothing read past the record.
    Screen bare(44);
    bare.Parse("S-T44");
    // With no flag field the mark falls back to the one for the last page, and the count reads "0"
    // instead of staying empty like the stamp and the market.
    EXPECT_EQ(bare.sink.headerTexts, (Names{"", "", Cp("끝"), "0"}));
    EXPECT_EQ(bare.sink.RowCount(kStockLeftList), 0);
}

TEST(StockQuoteParse, CellsAreCutOnWholeCharacters) {
    // A name of 30 Korean characters (60 bytes) is cut to 49 bytes: 24 characters, no lone lead byte.
    Screen screen(42);
    // The name's 60 bytes and the ten of "_1,000_+5_" make 70, so a row cut at 99 bytes keeps 29
    // of the 70 nines. The name is shortened only after the row has been split into cells;
    // otherwise more nines would fit.
    screen.Parse(stocktest::Record(
        "S-T42", Body('0', "1|" + Repeat("가", 30) + "_1,000_+5_" + std::string(70, '9') + "|\x0B")));
    ASSERT_EQ(screen.sink.RowCount(kStockLeftList), 1);
    const StockRow& row = screen.sink.rows[0][0];
    EXPECT_EQ(row[0], Repeat("가", 24));
    EXPECT_EQ(row[1], "1,000");
    // The row itself is cut at 99 bytes first.
    EXPECT_EQ(row[3], std::string(99 - 70, '9'));

    // Starts as true, so that the false expected below must have been written by the call.
    bool ended = true;
    // The three characters fill six bytes, and a bound of 6 does not admit them all. Half a
    // character is not kept, so two remain, and ended is false because the separator was not
    // reached.
    EXPECT_EQ(BoundedField(Cp("가나다") + "|", 0, '|', 6, &ended), Cp("가나"));
    EXPECT_FALSE(ended);
    // A start beyond the end of the text gives an empty field that did not end, instead of a read
    // out of range.
    EXPECT_EQ(BoundedField("a|b", 5, '|', 10, &ended), "");
    EXPECT_FALSE(ended);
    // The second argument is the upper limit and also the answer for a count that cannot be used:
    // "12" is lowered to 5, and "-3" gives 5 as well.
    EXPECT_EQ(BoundedCount("12", 5), 5);
    EXPECT_EQ(BoundedCount("3", 5), 3);
    EXPECT_EQ(BoundedCount("-3", 5), 5);
    EXPECT_EQ(LimitCountLine(45, 12345), Cp(" 감리종목수 :  12345     종목"));
}

// Screen 42 splits all rows anew on each page, with the odd row on the left: five rows stand 3 and
// 2, seven stand 4 and 3, so D moves from the right list to the left. Screen 44 leaves earlier
// rows where they are and adds the new page's rows to both lists, so C stays on the right while D
// and E go left.
TEST(StockQuoteParse, LimitPagesReBalanceOrAppend) {
    Screen upper(42);
    upper.Fixture("limit42-page1");
    EXPECT_EQ(upper.sink.Names(kStockLeftList), (Names{"A", "B", "C"}));
    EXPECT_EQ(upper.sink.Names(kStockRightList), (Names{"D", "E"}));
    // While more rows follow, page holds the number of the next page and sorting is off. The last
    // page sets page back to 1 and turns sorting on.
    EXPECT_EQ(upper.sink.page, 2);
    EXPECT_FALSE(upper.sink.sortable);
    upper.Fixture("limit42-page2");
    EXPECT_EQ(upper.sink.Names(kStockLeftList), (Names{"A", "B", "C", "D"}));
    EXPECT_EQ(upper.sink.Names(kStockRightList), (Names{"E", "F", "G"}));
    EXPECT_EQ(upper.sink.rows[1][1], (StockRow{"F", "0", " ", "0"}));
    EXPECT_TRUE(upper.sink.sortable);
    EXPECT_EQ(upper.sink.page, 1);
    EXPECT_EQ(upper.sink.headerTexts, (Names{"1998/10/21  15:01:00", "KOSPI", Cp("끝")}));
    // Without its closing separator the table adds nothing; the header still changes.
    upper.Fixture("limit42-unclosed");
    EXPECT_EQ(upper.sink.RowCount(kStockLeftList) + upper.sink.RowCount(kStockRightList), 7);
    EXPECT_EQ(upper.sink.headerTexts[2], Cp("계속"));

    const std::string countLine = Cp("관리종목수 :  ");
    Screen admin(44);
    admin.Fixture("admin44-page1");
    EXPECT_EQ(admin.sink.Names(kStockLeftList), (Names{Cp("대우"), "B"}));
    EXPECT_EQ(admin.sink.HeaderLine(2), countLine + "3" + std::string(8, ' ') + Cp("종목"));
    admin.Fixture("admin44-page2");
    EXPECT_EQ(admin.sink.Names(kStockLeftList), (Names{Cp("대우"), "B", "D", "E"}));
    EXPECT_EQ(admin.sink.Names(kStockRightList), (Names{"C", "F"}));
    EXPECT_EQ(admin.sink.HeaderLine(2), countLine + "6" + std::string(8, ' ') + Cp("종목"));
}

TEST(StockQuoteParse, OneMinuteSeries) {
    Screen composite(56);
    composite.Fixture("minute56-page1");
    const auto& left = composite.sink.rows[0];
    EXPECT_EQ(left[0], (StockRow{Cp("전 장"), "418.00", "+0.5", "100"}));
    EXPECT_EQ(left[1], (StockRow{Cp("후 장"), "0.0", "+1", "2"}));
    EXPECT_EQ(composite.sink.RowCount(kStockLeftList), 11);
    EXPECT_EQ(composite.sink.RowCount(kStockRightList), 11);
    // stamp, field 1, mark, 대형주, high and its date, 1부, 중형주, low and its date, 2부, 소형주.
    EXPECT_EQ(
        composite.sink.headerTexts,
        (Names{"1998/10/21  10:00:00", "KOSPI", Cp("계속"), "420.30", "+3.30", "420.50", "980105", "1,050.10",
               "+1.10", "300.40", "-4.40", "300.10", "980610", "980.20", "-2.20", "200.50", "+5.50"}));
    composite.Fixture("minute56-page2");
    // The second page is appended below the first, so the left list grows from 11 rows to 22 and
    // the earlier rows keep their places.
    EXPECT_EQ(composite.sink.RowCount(kStockLeftList), 22);
    EXPECT_EQ(composite.sink.page, 1);
    // A table without its separator leaves the header as it was.
    const std::string header = composite.sink.header;
    composite.Fixture("minute56-unclosed");
    EXPECT_EQ(composite.sink.header, header);
    EXPECT_EQ(composite.sink.RowCount(kStockLeftList), 22);

    Screen kosdaq(62);
    kosdaq.Fixture("minute62");
    EXPECT_EQ(kosdaq.sink.Names(kStockLeftList), (Names{Cp("장종료")}));
    EXPECT_EQ(kosdaq.sink.rows[1][0], (StockRow{Cp("전 일"), "80.1", "-0.2", "0"}));
    // Three sections of five: the missing ones stay empty; an empty high date is kept empty.
    EXPECT_EQ(kosdaq.sink.headerTexts[3], "3");
    EXPECT_EQ(kosdaq.sink.headerTexts[9], "");
    EXPECT_EQ(kosdaq.sink.headerTexts[5], "90.5");
    EXPECT_EQ(kosdaq.sink.headerTexts[11], "0");

    Screen sector(57);
    sector.Fixture("minute57");
    EXPECT_EQ(sector.sink.headerTexts,
              (Names{"15", "1998/10/21  15:30:00", "15", Cp("끝"), "150.5", "980105", "0", "980610"}));
    Screen kospi200(58);
    kospi200.Fixture("minute58");
    EXPECT_EQ(kospi200.sink.headerTexts,
              (Names{"1998/10/21  15:30:00", "KOSPI200", Cp("끝"), "70.5", "980105", "50.2", "980610"}));
}

TEST(StockQuoteParse, CurrentPriceScreensReplaceTheScreen) {
    Screen quote(51);
    quote.Fixture("quote51");
    EXPECT_EQ(quote.sink.headerTexts, (Names{"A005930", Cp("1부"), Cp("섬유의복"), Cp("보통주"),
                                             "1998/10/21  15:30:00", Cp("삼성전자")}));
    const auto& left = quote.sink.rows[0];
    ASSERT_EQ(left.size(), 9u);
    EXPECT_EQ(left[0], (StockRow{Cp("현 재 가"), "62,000", ""}));
    EXPECT_EQ(left[1], (StockRow{Cp("전일대비"), "+500", "0.81%  "}));
    EXPECT_EQ(left[6], (StockRow{Cp("연중최고가"), "071000", "(980105)"}));
    const auto& right = quote.sink.rows[1];
    ASSERT_EQ(right.size(), 7u);
    // The first cell is right-aligned in 11 bytes, with eight blanks before 900 and six before
    // 3,000. Row 3 leaves that cell empty and carries its quantity in the third cell instead, and
    // the last row has a total on either side of its label.
    EXPECT_EQ(right[0], (StockRow{"        900", "62,300", ""}));
    EXPECT_EQ(right[2], (StockRow{"      3,000", "62,100", ""}));
    EXPECT_EQ(right[3], (StockRow{"", "62,000", "2,000"}));
    EXPECT_EQ(right[6], (StockRow{"      5,400", Cp("총잔량"), "3,500"}));
    EXPECT_TRUE(quote.sink.highlight[1]);
    // Every record replaces the screen.
    quote.Fixture("quote51");
    // Appending the second record would have made 18 rows.
    EXPECT_EQ(quote.sink.RowCount(kStockLeftList), 9);

    Screen kosdaq(79);
    kosdaq.Fixture("kosdaq79");
    ASSERT_EQ(kosdaq.sink.RowCount(kStockLeftList), 10);
    ASSERT_EQ(kosdaq.sink.RowCount(kStockRightList), 10);
    EXPECT_EQ(kosdaq.sink.rows[0][5], (StockRow{Cp("매도호가(잔량)"), "12,050", "500"}));
    EXPECT_EQ(kosdaq.sink.rows[0][9], (StockRow{Cp("연중최저가"), "009000", "(980610)"}));
    EXPECT_EQ(kosdaq.sink.rows[1][6], (StockRow{Cp("결 산 월"), "12" + Cp("월")}));
    EXPECT_EQ(kosdaq.sink.rows[1][9], (StockRow{Cp("매수 총잔량"), "4,000"}));
    EXPECT_EQ(kosdaq.sink.headerTexts, (Names{"A045390", "1998/10/21  15:30:00", Cp("대아티아이")}));

    Screen broker(75);
    broker.Fixture("broker75");
    EXPECT_EQ(broker.sink.RowCount(kStockRightList), 8);
    // The summary takes its sub-fields in the order 0, 1, 2, 4, 3, 5, 6.
    EXPECT_EQ(broker.sink.rows[0][3], (StockRow{Cp("매도호가잔량"), "0"}));
    // Reading the sub-fields straight through by position would exchange this value with the one
    // in the row above.
    EXPECT_EQ(broker.sink.rows[0][4], (StockRow{Cp("매수호가"), "62,000"}));
    EXPECT_EQ(broker.sink.rows[0][5], (StockRow{Cp("매수호가잔량"), "3,000"}));
}

TEST(StockQuoteLines, ScreensPrintTheirLines) {
    // Screen 51 has 29 lines also without a table.
    Screen bare(51);
    bare.Fixture("quote51-unclosed");
    // The number of lines is fixed for this screen and does not follow the rows, so the formatter
    // has to cope with rows that are not in the sink.
    EXPECT_EQ(bare.Lines().size(), 29u);
    Screen quote(51);
    quote.Fixture("quote51");
    const auto lines = quote.Lines();
    ASSERT_EQ(lines.size(), 29u);
    EXPECT_EQ(lines[0], Cp("[현재가]"));
    EXPECT_EQ(lines[2], Cp("기업체 코드 : A005930"));
    EXPECT_EQ(lines[6], Repeat("─", 35));
    EXPECT_EQ(lines[8], Cp(" 전일대비         : +500    0.81%  "));
    EXPECT_EQ(lines[21], "           900      62,300              ");
    EXPECT_EQ(lines[28], Repeat("─", 35));

    // Screen 75 shows eight brokers and prints five.
    Screen broker(75);
    broker.Fixture("broker75");
    const auto brokerLines = broker.Lines();
    ASSERT_EQ(brokerLines.size(), 23u);
    EXPECT_EQ(brokerLines[21],
              Cp("증권5") + std::string(25, ' ') + "500  " + Cp("증권4") + std::string(25, ' ') + "250");
    EXPECT_EQ(brokerLines[22], Repeat("─", 34));

    Screen kosdaq(79);
    kosdaq.Fixture("kosdaq79");
    const auto kosdaqLines = kosdaq.Lines();
    ASSERT_EQ(kosdaqLines.size(), 29u);
    // An empty cell is held as one blank.
    EXPECT_EQ(kosdaqLines[5], Cp(" 현 재 가         : 12,000     "));
    EXPECT_EQ(kosdaqLines[18], std::string(8, ' ') + Cp(" 상 한 가 : 13,800"));
    EXPECT_EQ(kosdaqLines[28], Repeat("〓", 28));

    Screen market(62);
    market.Fixture("minute62");
    const auto marketLines = market.Lines();
    ASSERT_EQ(marketLines.size(), 11u); // one row a side, then the closing rule
    EXPECT_EQ(marketLines[9], Cp("장종료") + std::string(8, ' ') + "0.0" + std::string(6, ' ') + "+0.5" +
                                  std::string(12, ' ') + "10    " + Cp("전 일") + std::string(7, ' ') +
                                  "80.1" + std::string(6, ' ') + "-0.2" + std::string(13, ' ') + "0");
    EXPECT_EQ(marketLines[10], Repeat("─", 21) + "  " + Repeat("─", 21));

    Screen upper(42);
    upper.Fixture("limit42-page1");
    const auto upperLines = upper.Lines();
    ASSERT_EQ(upperLines.size(), 11u);
    EXPECT_EQ(upperLines[5], "A                  1,000     +10           5");
    EXPECT_EQ(upperLines[8], "D                      2       3           4");
    EXPECT_EQ(upperLines[10], Repeat("─", 22));
}

TEST(StockQuoteLines, OneMinuteRowsAreRuledEveryEleven) {
    Screen composite(56);
    composite.Fixture("minute56-page1");
    composite.Fixture("minute56-page2");
    const auto lines = composite.Lines();
    // The longer, left list sets the length: nine heading lines, 22 rows, a rule after each full
    // eleven and the closing rule make 9 + 22 + 2 + 1 = 34. As 22 is a multiple of eleven, the
    // last two lines are both rules.
    ASSERT_EQ(lines.size(), 34u);
    const std::string rule = Repeat("─", 21) + "   " + Repeat("─", 21);
    for (int i : {6, 20, 32, 33}) {
        EXPECT_EQ(lines[static_cast<std::size_t>(i)], rule) << i;
    }
    EXPECT_EQ(lines[8], Repeat("〓", 21) + "   " + Repeat("〓", 21));
    EXPECT_EQ(lines[9].substr(0, 5), Cp("전 장"));
    // The left list's rows 11 to 21 came with the second page.
    EXPECT_EQ(lines[21].substr(0, 5), "09:22");
    EXPECT_EQ(lines[31].substr(0, 5), "09:32");

    // With 150 rows a side every row comes once, row k on line 9 + k + k / 11.
    RecordingScreenSink many(57);
    // Only the left list is filled, so the lines must also come out when the right list has no
    // rows at all.
    for (int k = 0; k < 150; ++k) {
        many.AddRow(kStockLeftList, {std::to_string(k), "1", "2", "3"});
    }
    StockMinuteLayout layout;
    const int count = QuoteLineCount(57, many);
    // 13 is 150 / 11 in whole numbers, the rules between the rows; 10 is the nine heading lines
    // and the closing rule.
    ASSERT_EQ(count, 150 + 13 + 10);
    std::vector<std::string> seen;
    for (int i = 0; i < count; ++i) {
        seen.push_back(FormatQuoteLine(57, i, many, layout));
    }
    for (int k = 0; k < 150; ++k) {
        EXPECT_EQ(seen[static_cast<std::size_t>(9 + k + k / 11)].substr(0, 5),
                  std::string(5 - std::to_string(k).size(), ' ') + std::to_string(k));
    }
    Screen kospi200(58);
    kospi200.Fixture("minute58");
    const auto short58 = kospi200.Lines();
    ASSERT_EQ(short58.size(), 10u);
    EXPECT_EQ(short58[4], " ");
    EXPECT_EQ(short58[8].substr(0, 5), "09:00");
}

} // namespace
