// stock_quote_parse_test.cpp: the limit screens' record rules on bad input: missing fields, no
// closing separator, overlong fields and cells, counts that are huge or not numbers, a lone lead
// byte at a cut.
#include "controls/stock/tests/stock_test_support.h"
#include "controls/stock/views/stock_quote_parse.h"

#include <gtest/gtest.h>

namespace {

using stocktest::Cp;

std::string Body(char more, const std::string& table) {
    return std::string(1, more) + "\x0B" + "KOSPI\x0B" + "19981021153000\x0B" + table;
}

std::vector<std::string> Names(const StockScreenUpdate& update) {
    std::vector<std::string> names;
    for (const auto& row : update.rows) {
        names.push_back(row[0]);
    }
    return names;
}

TEST(StockQuoteParse, LimitTablesReadWithinTheirBounds) {
    struct Case {
        const char* what;
        std::string table;
        bool found;
        std::vector<std::string> names;
    } cases[] = {
        {"two rows", "2|A_1_2_3|B_1_2_3|\x0B", true, {"A", "B"}},
        {"no closing separator", "2|A_1_2_3|B_1_2_3|", false, {}},
        {"count larger than the rows", "9|A_1_2_3|\x0B", true, {"A"}},
        {"count not a number", "x|A_1_2_3|B|\x0B", true, {"A", "B"}},
        {"count huge", "99999999999999999999|A|\x0B", true, {"A"}},
        {"empty name ends the rows", "3|A|\r\n_1|C|\x0B", true, {"A"}},
        {"table beyond the field bound", "1|A|" + std::string(1600, 'x') + "\x0B", false, {}},
        {"no table at all", "", false, {}},
    };
    for (const auto& c : cases) {
        const StockScreenUpdate update = ParseLimitScreen(42, stocktest::Record("S-T42", Body('0', c.table)));
        EXPECT_EQ(update.tableFound, c.found) << c.what;
        EXPECT_EQ(Names(update), c.names) << c.what;
        ASSERT_TRUE(update.header.has_value()) << c.what;
        EXPECT_EQ(update.header->size(), 3u) << c.what;
    }

    // Missing fields: an empty header and no rows, nothing read past the record.
    const StockScreenUpdate bare = ParseLimitScreen(44, "S-T44");
    EXPECT_FALSE(bare.tableFound);
    EXPECT_EQ(*bare.header, (std::vector<std::string>{"", "", Cp("끝"), "0"}));
    EXPECT_TRUE(ParseLimitScreen(42, stocktest::Record("S-T42", Body('1', "1|A|\x0B"))).morePages);
}

TEST(StockQuoteParse, CellsAreCutOnWholeCharacters) {
    // A name of 30 Korean characters (60 bytes) is cut to 49 bytes: 24 characters, no lone lead byte.
    std::string name;
    for (int i = 0; i < 30; ++i) {
        name += Cp("가");
    }
    const StockScreenUpdate update = ParseLimitScreen(
        42,
        stocktest::Record("S-T42", Body('0', "1|" + name + "_1,000_+5_" + std::string(70, '9') + "|\x0B")));
    ASSERT_EQ(update.rows.size(), 1u);
    EXPECT_EQ(update.rows[0][0], name.substr(0, 48));
    EXPECT_EQ(update.rows[0][1], "1,000");
    // The row itself is cut at 99 bytes first.
    EXPECT_EQ(update.rows[0][3], std::string(99 - 70, '9'));

    bool ended = true;
    EXPECT_EQ(BoundedField(Cp("가나다") + "|", 0, '|', 6, &ended), Cp("가나"));
    EXPECT_FALSE(ended);
    EXPECT_EQ(BoundedField("a|b", 5, '|', 10, &ended), "");
    EXPECT_FALSE(ended);
    EXPECT_EQ(BoundedCount("12", 5), 5);
    EXPECT_EQ(BoundedCount("3", 5), 3);
    EXPECT_EQ(BoundedCount("-3", 5), 5);
    EXPECT_EQ(LimitCountLine(45, 12345), Cp(" 감리종목수 :  12345     종목"));
}

} // namespace
