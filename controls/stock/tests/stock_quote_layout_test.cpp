// stock_quote_layout_test.cpp: list view A's pane split, column sets and headers, byte for byte.
#include "controls/stock/tests/stock_test_support.h"
#include "controls/stock/views/stock_quote_layout.h"

#include <gtest/gtest.h>

namespace {

using stocktest::Cp;

// Checks the split and header height from GetPaneLayout, the titles and flags from QuoteColumnsOf,
// and the text FormatQuoteHeader builds from a screen's format and a list of texts. The tables
// behind these functions must agree with one another: weights with titles, and reset texts with
// the conversions of the format. Screen 22 is the case without a layout, giving false, no columns
// and an empty header.
TEST(StockQuoteLayout, SplitFollowsTheThresholdAndTheHeaderLines) {
    struct Case {
        int screen;
        int cx;
        int split;
        int header;
    } cases[] = {
        {36, 600, 320, 48}, {36, 700, 350, 48}, {75, 900, 300, 50}, {75, 600, 215, 50},
        {21, 589, 275, 80}, {21, 590, 295, 80}, {44, 640, 320, 50}, {35, 749, 375, 48},
    };
    // Screen 21 is probed on both sides of its threshold: width 589 splits at 275 and 590 at 295.
    // Above the threshold the share differs by screen: 700 gives 350 on screen 36, a half, and 900
    // gives 300 on screen 75, a third.
    for (const auto& c : cases) {
        StockPaneLayout layout;
        ASSERT_TRUE(GetPaneLayout(c.screen, c.cx, 16, layout)) << c.screen;
        EXPECT_EQ(layout.split, c.split) << c.screen << " at " << c.cx;
        EXPECT_EQ(layout.headerHeight, c.header) << c.screen;
    }
    StockPaneLayout layout;
    EXPECT_FALSE(GetPaneLayout(22, 600, 16, layout));
    EXPECT_TRUE(QuoteColumnsOf(22).left.empty());
}

TEST(StockQuoteLayout, ColumnSetsEndWithTheFillerAndMarkTheirScreens) {
    for (int screen : {21, 29, 33, 35, 36, 37, 41, 42, 44, 45, 51, 56, 57, 58, 62, 75, 79, 80}) {
        const StockQuoteColumns columns = QuoteColumnsOf(screen);
        ASSERT_FALSE(columns.left.empty()) << screen;
        EXPECT_EQ(columns.left.back(), "") << screen;
        EXPECT_EQ(columns.right.back(), "") << screen;
        StockPaneLayout layout;
        ASSERT_TRUE(GetPaneLayout(screen, 800, 16, layout)) << screen;
        // The filler has an empty title but no weight, so a side has one title more than it has
        // weights: the five right titles of screen 75 need four. A column added to only one of the
        // two tables fails here.
        EXPECT_EQ(layout.leftWeights.size() + 1, columns.left.size()) << screen;
        EXPECT_EQ(layout.rightWeights.size() + 1, columns.right.size()) << screen;
    }
    EXPECT_EQ(QuoteColumnsOf(75).right,
              (std::vector<std::string>{Cp("매도거래원"), Cp("매도량"), Cp("매수거래원"), Cp("매수량"), ""}));
    EXPECT_TRUE(QuoteColumnsOf(44).autoScroll);
    EXPECT_FALSE(QuoteColumnsOf(42).autoScroll);
    EXPECT_TRUE(QuoteColumnsOf(56).oneMinute);
    EXPECT_FALSE(QuoteColumnsOf(29).oneMinute);
}

TEST(StockQuoteLayout, ResetHeadersAreByteExact) {
    EXPECT_EQ(FormatQuoteHeader(44, QuoteResetTexts(44)),
              Cp(" 현재시각 : ") + std::string(45, ' ') + "[" + std::string(8, ' ') + "]  -  " + Cp("없음") +
                  "\n\n" + Cp(" 관리종목수 :  0") + std::string(8, ' ') + Cp("종목"));
    EXPECT_EQ(FormatQuoteHeader(37, QuoteResetTexts(37)), "\n" + Cp(" 현재시각 : ") + std::string(45, ' ') +
                                                              "[" + std::string(8, ' ') + "]  -  " +
                                                              Cp("없음"));
    EXPECT_EQ(FormatQuoteHeader(75, QuoteResetTexts(75)), Cp(" 기업체 코드 : ") + "\n\n" +
                                                              Cp(" 현재시각 : ") + std::string(43, ' ') +
                                                              Cp("종목 : ") + std::string(10, ' '));
    EXPECT_EQ(FormatQuoteHeader(22, {}), "");
    // Every conversion of a reset header has its text.
    for (int screen : {21, 29, 33, 35, 36, 40, 44, 45, 51, 56, 57, 58, 62, 75, 79, 80}) {
        const std::string format = QuoteHeaderFormat(screen);
        std::size_t conversions = 0;
        for (char c : format) {
            // Counting every '%' holds only while no format contains an escaped "%%", which would
            // count twice and take no text.
            conversions += c == '%';
        }
        EXPECT_EQ(QuoteResetTexts(screen).size(), conversions) << screen;
    }
}

// In the first case the time takes 9 bytes, two for each of its two Korean characters and five for
// the rest, so 36 blanks fill the field of 45. The number is right-aligned in four bytes between
// two blanks on either side, which is why "12" shows four blanks before it and two after.
TEST(StockQuoteLayout, HeaderTextsFillWidthsInBytes) {
    // A Korean text counts two bytes; a longer text is not cut; missing texts are empty.
    EXPECT_EQ(FormatQuoteHeader(35, {Cp("오후 3:00"), "12"}),
              "\n" + Cp(" 현재시각 : ") + Cp("오후 3:00") + std::string(45 - 9, ' ') + "[    12  ]");
    EXPECT_EQ(FormatQuoteHeader(35, {std::string(50, 'x'), "123456"}),
              "\n" + Cp(" 현재시각 : ") + std::string(50, 'x') + "[  123456  ]");
    EXPECT_EQ(FormatQuoteHeader(35, {"t"}),
              "\n" + Cp(" 현재시각 : ") + "t" + std::string(44, ' ') + "[        ]");
}

} // namespace
