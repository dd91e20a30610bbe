// cell_text_test.cpp: the list's reading of CP949 cells: numbers, character-aligned search,
// numeric titles, the sort order (stable numbers, the row-number tie-break of texts), and the
// shortening with "..." that never cuts a double-byte character.
#include "listwnd/cell_text.h"
#include "listwnd/fit_text.h"
#include "platform/text/cp949.h"

#include <QFont>
#include <QFontMetrics>
#include <gtest/gtest.h>

using namespace listwnd;

namespace {

// "가", "나", "다"
const std::string kGa = "\xB0\xA1", kNa = "\xB3\xAA", kDa = "\xB4\xD9";

TEST(CellText, LeadingNumberReadsLikeAtoiAndHoldsTheIntRange) {
    const struct {
        std::string text;
        int number;
    } cases[] = {{"3000", 3000},           {"  42abc", 42},           {"-7|", -7}, {"", 0},  {kGa + "12", 0},
                 {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}, {"+5", 5},   {"x1", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(LeadingNumber(c.text), c.number) << c.text;
    }
}

TEST(CellText, FindTextMatchesOnlyAtCharacterBoundaries) {
    // "각" is B0 A2; "갈" B0 A5. The bytes A2 B0 inside "각각" are no character.
    const std::string twice = "\xB0\xA2\xB0\xA2";
    EXPECT_EQ(FindText(twice, "\xA2\xB0"), std::string::npos);
    EXPECT_EQ(FindText("ab" + twice, "\xB0\xA2"), 2u);
    EXPECT_EQ(FindText("abc", ""), 0u);
    EXPECT_EQ(FindText("ab", "abc"), std::string::npos);
    // A title whose trail byte is 'N' ("굇" = B1 4E) holds no 'N' character.
    EXPECT_FALSE(IsNumericTitle("\xB1\x4E"));
}

TEST(CellText, NumericTitles) {
    const struct {
        const char* title;
        bool numeric;
    } cases[] = {{"\xB9\xF8\xC8\xA3", true},         // "번호"
                 {"\xC1\xB6\xC8\xB8", true},         // "조회"
                 {"No", true},                       // 'N'
                 {"BBS", true},                      // 'B'
                 {"\xC1\xA6\xB8\xF1", false},        // "제목"
                 {"\xA1\xE5\xB9\xF8\xC8\xA3", true}, // "▼번호" with its arrow
                 {"name", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsNumericTitle(c.title), c.numeric) << c.title;
    }
}

TEST(CellText, SortOrders) {
    const struct {
        std::vector<std::string> cells;
        bool numeric, ascending;
        std::vector<int> order;
    } cases[] = {
        {{kNa, kDa, kGa}, false, true, {2, 0, 1}},
        {{kNa, kDa, kGa}, false, false, {1, 0, 2}},
        // Equal numbers keep their former order both ways; non-numbers read 0.
        {{"5", "x", "5", "10", "5"}, true, false, {3, 0, 2, 4, 1}},
        {{"5", "x", "5", "10", "5"}, true, true, {1, 0, 2, 4, 3}},
        {{}, true, true, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SortedRowOrder(c.cells, c.numeric, c.ascending), c.order);
    }
    // Equal texts in rows 9 and 10: "a|10" sorts before "a|9".
    std::vector<std::string> cells(11, "b");
    cells[9] = cells[10] = "a";
    const auto order = SortedRowOrder(cells, false, true);
    EXPECT_EQ(order[0], 10);
    EXPECT_EQ(order[1], 9);
}

TEST(FitText, CutsWholeCharactersAndAddsDots) {
    const QFont font(QStringLiteral("NanumGothic"), 9);
    const QFontMetrics metrics(font);
    std::string title;
    for (int i = 0; i < 20; ++i) {
        title += kGa + kNa;
    }
    EXPECT_EQ(FitText(font, title, 10000, 0), title);
    EXPECT_EQ(FitText(font, "", 1, 0), "");
    const int width = metrics.horizontalAdvance(platform::FromCp949(kGa + kNa + kDa)) + 4;
    for (int margin : {0, 3}) {
        const std::string fitted = FitText(font, title, width + margin, margin);
        ASSERT_GE(fitted.size(), 5u);
        EXPECT_EQ(fitted.substr(fitted.size() - 3), "...");
        const std::string kept = fitted.substr(0, fitted.size() - 3);
        EXPECT_EQ(kept.size() % 2, 0u) << "half a character kept";
        EXPECT_EQ(title.compare(0, kept.size(), kept), 0);
        EXPECT_LE(metrics.horizontalAdvance(platform::FromCp949(fitted)) + margin, width + margin);
        // One character more would not fit.
        const std::string longer = title.substr(0, kept.size() + 2) + "...";
        EXPECT_GT(metrics.horizontalAdvance(platform::FromCp949(longer)), width);
    }
    // Nothing fits: one character stays; a lone lead byte at the end counts as a character.
    EXPECT_EQ(FitText(font, title, 1, 0), kGa + "...");
    EXPECT_EQ(FitText(font, "\xB0", 0, 0), "\xB0...");
}

} // namespace
