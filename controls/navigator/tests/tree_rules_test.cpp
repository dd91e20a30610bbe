// tree_rules_test.cpp: the pictures of each type, the order of a menu's children and the pop-up's
// line breaks over double-byte text.
#include "controls/navigator/tree_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using navigator::NodePictures;

TEST(TreeRules, EachTypeHasItsPicturesInEitherCase) {
    const struct {
        const char* type;
        bool open;
        int normal;
        int selected;
    } cases[] = {
        {"M", false, 0, 0},    {"m", true, 1, 1},    {"A", false, 2, 3},   {"b", false, 4, 5},
        {"D", true, 6, 7},     {"H", false, 8, 9},   {"l", false, 10, 11}, {"N", false, 12, 13},
        {"P", false, 14, 15},  {"t", false, 18, 19}, {"X", false, -1, -1}, {"", false, -1, -1},
        {"MM", false, -1, -1},
    };
    for (const auto& c : cases) {
        const NodePictures pictures = navigator::PicturesOf(c.type, c.open);
        EXPECT_EQ(pictures.normal, c.normal) << c.type;
        EXPECT_EQ(pictures.selected, c.selected) << c.type;
    }
}

TEST(TreeRules, MenusComeFirstThenTheTypesInByteOrder) {
    std::vector<std::string> types{"L", "\xB0", "M", "A", "m", "a", "D", "\x7F"};
    std::stable_sort(types.begin(), types.end(), navigator::SortsBefore);
    EXPECT_EQ(types, (std::vector<std::string>{"M", "m", "A", "D", "L", "a", "\x7F", "\xB0"}));
    EXPECT_FALSE(navigator::SortsBefore("M", "m"));
    EXPECT_FALSE(navigator::SortsBefore("L", "L"));
}

TEST(TreeRules, PopupLinesBreakAtBlanksAndNeverInsideADoubleByteCharacter) {
    // Every byte is 10 units wide; a line holds 50.
    const auto measure = [](std::string_view text) { return static_cast<int>(text.size()) * 10; };
    using Lines = std::vector<std::string>;
    EXPECT_EQ(navigator::BreakPopupLines("short", 50, measure), Lines{"short"});
    EXPECT_EQ(navigator::BreakPopupLines("ab cd efgh", 50, measure), (Lines{"ab cd", "efgh"}));
    EXPECT_EQ(navigator::BreakPopupLines("ab cdefgh", 50, measure), (Lines{"ab", "cdefg", "h"}));
    EXPECT_EQ(navigator::BreakPopupLines("abcdefghij", 50, measure), (Lines{"abcde", "fghij"}));
    // Two-byte characters: five bytes fit, so a line holds two of them.
    EXPECT_EQ(navigator::BreakPopupLines("\xB8\xDE\xB4\xBA\xBB\xF3", 50, measure),
              (Lines{"\xB8\xDE\xB4\xBA", "\xBB\xF3"}));
    EXPECT_EQ(navigator::BreakPopupLines("a\xB8\xDE\xB4\xBA\xBB\xF3", 50, measure),
              (Lines{"a\xB8\xDE\xB4\xBA", "\xBB\xF3"}));
    // CR ends a line, LF after it goes with it; an empty paragraph is an empty line.
    EXPECT_EQ(navigator::BreakPopupLines("ab\r\ncd\r\refgh", 50, measure), (Lines{"ab", "cd", "", "efgh"}));
    // A character wider than the line stands alone.
    EXPECT_EQ(navigator::BreakPopupLines("\xB8\xDE", 15, measure), (Lines{"\xB8\xDE"}));
    EXPECT_EQ(navigator::BreakPopupLines("", 50, measure), Lines{});
    // A lead byte at the very end is one character.
    EXPECT_EQ(navigator::BreakPopupLines("abcd\xB8", 50, measure), Lines{"abcd\xB8"});
}

} // namespace
