// list_columns_test.cpp: packed rows, column roles and the columns a list header makes.
#include "listwnd/list_columns.h"

#include <gtest/gtest.h>

namespace listwnd {
namespace {

constexpr const char* const kRight[] = {"\xB9\xF8\xC8\xA3"}; // 번호
const ColumnRule kListRule{kRight, 25};

TEST(RowRebuildTest, TheLastFieldIsCutIntoTheRemainingColumns) {
    struct Case {
        std::vector<std::string> fields;
        std::vector<int> widths;
        std::string row;
    } cases[] = {
        // Widths 4, 6 and 8 for the last three columns: pieces of 5, 7 and 9 bytes.
        {{"12", "lumo", "AAAAABBBBBBBCCCCCCCCC"}, {5, 8, 4, 6, 8}, "12|lumo|AAAAA|BBBBBBB|CCCCCCCCC|"},
        // Pieces past the text's end are empty cells.
        {{"12", "AAAAAB"}, {5, 4, 6, 8}, "12|AAAAA|B||"},
        {{"12", ""}, {5, 4, 6}, "12|||"},
        // Enough fields: as they came.
        {{"1", "2", "3"}, {1, 1}, "1|2|3|"},
        // Negative widths count as 0 (one byte), huge ones stop at the text.
        {{"x", "abc"}, {1, -5, 2000000000}, "x|a|bc|"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RebuildRow(c.fields, c.widths), c.row);
    }
}

TEST(ColumnRoleTest, TitlesNameTheKeyCountAndTitleColumns) {
    const std::string beonho = "\xB9\xF8\xC8\xA3";             // 번호
    const std::string jemok = "\xC1\xA6\xB8\xF1";              // 제목
    const std::string johoe = "\xC1\xB6\xC8\xB8";              // 조회
    const std::string deungrokja = "\xB5\xEE\xB7\xCF\xC0\xDA"; // 등록자
    struct Case {
        std::vector<std::string> titles;
        int previousKey;
        ColumnRoles roles;
    } cases[] = {
        {{beonho, deungrokja, jemok, johoe}, 0, {0, 3, 2}},
        {{"Date", "No", "Subject"}, 5, {1, -1, -1}},
        // No key title: the earlier key column stays.
        {{"Date", "Subject"}, 3, {3, -1, -1}},
        // 'N' as the trail byte of a double-byte character is no key mark (0xB0 0x4E).
        {{"\xB0\x4E", "N"}, -1, {1, -1, -1}},
    };
    for (const Case& c : cases) {
        const ColumnRoles roles = FindColumnRoles(c.titles, c.titles.size(), c.previousKey);
        EXPECT_EQ(roles.keyColumn, c.roles.keyColumn);
        EXPECT_EQ(roles.countColumn, c.roles.countColumn);
        EXPECT_EQ(roles.titleColumn, c.roles.titleColumn);
    }
}

TEST(ColumnRoleTest, ColumnsFromWidthsTitlesAndTheFirstRow) {
    const std::string beonho = "\xB9\xF8\xC8\xA3"; // 번호
    // Font height -16: unit 12; the key column 25 wider; more fields than titles add blank columns.
    const auto columns = MakeColumns({"5", "30", "x"}, {beonho, "Title", "Date"}, 5, -16, 0, kListRule);
    ASSERT_EQ(columns.size(), 5u);
    EXPECT_EQ(columns[0].width, 12 * 5 + 25);
    EXPECT_TRUE(columns[0].rightAligned);
    EXPECT_EQ(columns[1].width, 360);
    EXPECT_FALSE(columns[1].rightAligned);
    EXPECT_EQ(columns[2].width, 0); // "x" is no number
    EXPECT_EQ(columns[3].heading, "          ");
    EXPECT_EQ(columns[4].width, 120);
    // Height 0 gives unit 13; widths are bounded.
    const auto wide = MakeColumns({"999999999"}, {"T"}, 1, 0, -1, kListRule);
    EXPECT_EQ(wide[0].width, 13 * kMaxColumnChars);
    // Fewer titles than widths: the smaller count makes the titled columns.
    EXPECT_EQ(MakeColumns({"1", "2", "3"}, {"a"}, 0, -12, -1, kListRule).size(), 1u);
}

TEST(FieldTest, SplitAsTheHostSendsThem) {
    EXPECT_EQ(SplitFields(std::string("H|1|1|\0", 7)), (std::vector<std::string>{"H", "1", "1"}));
    EXPECT_EQ(SplitFields("a||b"), (std::vector<std::string>{"a", "", "b"}));
}

} // namespace
} // namespace listwnd
