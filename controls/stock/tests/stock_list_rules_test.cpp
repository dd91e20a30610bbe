// stock_list_rules_test.cpp: the report list's sort order, sort marks, sign colours, tints, the
// code-taking input kinds and the column widths, as tables of cases.
#include "controls/stock/tests/stock_test_support.h"
#include "controls/stock/views/stock_list_rules.h"

#include <gtest/gtest.h>

namespace {

using stocktest::Cp;

std::vector<std::string> Sorted(const std::vector<std::string>& cells, bool numeric, bool descending) {
    std::vector<std::string> out;
    for (int row : StockSortOrder(cells, numeric, descending)) {
        out.push_back(cells[row]);
    }
    return out;
}

TEST(StockListRules, NumericColumnsSortByValue) {
    struct Case {
        std::vector<std::string> cells;
        bool descending;
        std::vector<std::string> expected;
    } cases[] = {
        {{"1,200", "950", "12"}, false, {"12", "950", "1,200"}},
        {{"1,200", "950", "12"}, true, {"1,200", "950", "12"}},
        {{"+30", "-30", "0"}, false, {"-30", "0", "+30"}},
        {{"5", " ", "-1"}, false, {"-1", " ", "5"}},
        {{"abc", "-2", "3.5"}, false, {"-2", "abc", "3.5"}},
        // Equal numbers keep their order either way.
        {{"7", "x", "7", "0"}, false, {"x", "0", "7", "7"}},
        {{"1,000,000", "999,999.5", "nan", "inf"}, false, {"nan", "inf", "999,999.5", "1,000,000"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sorted(c.cells, true, c.descending), c.expected) << c.cells[0];
    }
    EXPECT_EQ(StockSortOrder({"7", "x", "7", "0"}, true, false), (std::vector<int>{1, 3, 0, 2}));
}

TEST(StockListRules, FirstColumnSortsByBytesOfTextAndRowNumber) {
    // Eleven equal names: the row numbers compare as text, so row 10 comes before row 2.
    std::vector<std::string> same(11, "A");
    const auto order = StockSortOrder(same, false, false);
    EXPECT_EQ(order[0], 0);
    EXPECT_EQ(order[1], 1);
    EXPECT_EQ(order[2], 10);
    EXPECT_EQ(order[3], 2);

    // A prefix sorts before a longer name going on with a Korean character ('|' < lead byte), after
    // one going on with a digit, letter or blank.
    const std::string sam = Cp("삼성");
    const std::vector<std::string> names{sam + Cp("전자"), sam, sam + "1", sam + " B", sam + "A"};
    EXPECT_EQ(Sorted(names, false, false),
              (std::vector<std::string>{sam + " B", sam + "1", sam + "A", sam, sam + Cp("전자")}));
    EXPECT_EQ(Sorted(names, false, true),
              (std::vector<std::string>{sam + Cp("전자"), sam, sam + "A", sam + "1", sam + " B"}));
    // Trailing blanks of the cell do not count.
    EXPECT_EQ(StockSortOrder({"B  ", "B"}, false, false), (std::vector<int>{0, 1}));
}

TEST(StockListRules, SortMarksAndReadBack) {
    const std::string title = Cp("현재가");
    EXPECT_EQ(MarkSortTitle(title, false), Cp("▲ ") + title);
    EXPECT_EQ(MarkSortTitle(title, true), Cp("▼ ") + title);
    EXPECT_EQ(StripSortMark(MarkSortTitle(title, true)), title);
    EXPECT_EQ(StripSortMark(title), title);
    EXPECT_EQ(StripSortMark(""), "");

    EXPECT_EQ(ReadBackCell("12  "), "12");
    EXPECT_EQ(ReadBackCell("   "), "");
    // Cut at the buffer on a whole character: a Korean character across byte 1023 goes whole.
    const std::string longCell = std::string(1022, 'x') + Cp("가") + "tail";
    EXPECT_EQ(ReadBackCell(longCell), std::string(1022, 'x'));
}

TEST(StockListRules, SignColoursTintsAndCodeKinds) {
    EXPECT_EQ(SignColourOf("+15"), StockSignColour::Red);
    EXPECT_EQ(SignColourOf("  -15"), StockSignColour::Blue);
    EXPECT_EQ(SignColourOf("15"), StockSignColour::Normal);
    EXPECT_EQ(SignColourOf("  "), StockSignColour::Keep);

    struct Tint {
        int screen;
        int column;
        std::optional<std::uint32_t> tint;
    } tints[] = {
        {29, 1, 0xFFFFCC},     {51, 0, std::nullopt}, {63, 6, 0xFFFFCC},     {48, 2, 0xBEFFBE},
        {70, 4, 0xFFFFCC},     {71, 1, std::nullopt}, {75, 0, 0xFFFFCC},     {75, 2, 0xFFFFCC},
        {75, 1, std::nullopt}, {81, 3, 0xBEFFBE},     {42, 1, std::nullopt},
    };
    for (const auto& t : tints) {
        EXPECT_EQ(StockCellTint(t.screen, t.column), t.tint) << t.screen << "/" << t.column;
    }

    std::vector<int> kinds;
    for (int kind = 0; kind <= 11; ++kind) {
        if (InputKindTakesCodes(kind)) {
            kinds.push_back(kind);
        }
    }
    EXPECT_EQ(kinds, (std::vector<int>{1, 2, 3, 4, 5, 8, 9, 10}));
}

TEST(StockListRules, ColumnWidthsShareTheWidthAndTheFillerTakesTheRest) {
    const std::vector<int> weights{2, 1, 1};
    EXPECT_EQ(StockColumnWidths(4, 400, weights, 420), (std::vector<int>{200, 100, 100, 14}));
    // Integer unit: 401 / 4 = 100.
    EXPECT_EQ(StockColumnWidths(4, 401, weights, 500), (std::vector<int>{200, 100, 100, 94}));
    // A window narrower than the columns leaves the filler at 0.
    EXPECT_EQ(StockColumnWidths(4, 400, weights, 300), (std::vector<int>{200, 100, 100, 0}));
    EXPECT_TRUE(StockColumnWidths(0, 400, weights, 300).empty());
    // Weights summing to 0 give no width rather than dividing by zero.
    EXPECT_EQ(StockColumnWidths(2, 400, std::vector<int>{0}, 100), (std::vector<int>{0, 94}));
}

} // namespace
