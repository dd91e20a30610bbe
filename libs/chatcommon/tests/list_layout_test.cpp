// list_layout_test.cpp: the shared list rules: column widths from weights, padded
// texts on whole characters and the paged list's buttons.
#include "chatcommon/list_layout.h"

#include "platform/text/cp949.h"

#include <array>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

TEST(ChatCommonLists, ColumnWidthsGiveTheRestToTheLastColumn) {
    const std::array<int, 5> rooms{3, 2, 6, 2, 15};
    // The weights add up to 28, and 475 / 28 gives 16 whole pixels for each. The first four
    // columns take 13 x 16 = 208, and the last takes what is left less 5.
    EXPECT_THAT(chatcommon::ColumnWidths(475, rooms), ElementsAre(48, 32, 96, 32, 475 - 208 - 5));
    const std::array<int, 2> members{5, 4};
    EXPECT_THAT(chatcommon::ColumnWidths(164, members), ElementsAre(90, 164 - 90 - 5));
    EXPECT_TRUE(chatcommon::ColumnWidths(100, std::span<const int>()).empty());
    // Weights that add up to zero give no columns instead of a division by zero.
    const std::array<int, 2> zero{0, 0};
    EXPECT_TRUE(chatcommon::ColumnWidths(100, zero).empty());
}

TEST(ChatCommonLists, PaddingCutsOnWholeCharacters) {
    const std::string han = platform::Utf8ToCp949("한글");
    EXPECT_EQ(chatcommon::PadText("ab", 4), "ab  ");
    EXPECT_EQ(chatcommon::PadText("abcdef", 4), "abcd");
    // The text has 5 bytes, and a cut at 4 would split the second character, so a blank fills its
    // place.
    EXPECT_EQ(chatcommon::PadText("a" + han, 4), "a" + han.substr(0, 2) + " ");
}

} // namespace
