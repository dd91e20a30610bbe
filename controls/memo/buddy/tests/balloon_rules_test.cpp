// balloon_rules_test.cpp: the balloon banner's letters, baselines, scheme choice and layout as
// tables, on a fixed random source.
#include "controls/memo/buddy/balloon_rules.h"
#include "platform/text/cp949.h"

#include <gtest/gtest.h>

namespace {

using namespace banner;

// Gives the values in turn, then repeats the last.
RandomSource Fixed(std::vector<unsigned> values) {
    auto at = std::make_shared<std::size_t>(0);
    return [values, at] { return values[std::min(values.size() - 1, (*at)++)]; };
}

TEST(BalloonRules, LettersAndBaselines) {
    const std::string korean = platform::Utf8ToCp949("김철");
    const struct {
        std::string text;
        std::vector<std::string> letters;
    } cases[] = {
        {"Kim", {"K", "i", "m"}},
        {"kim", {"k", "i", "m"}},
        {"KIM2", {"K", "i", "m", "2"}},
        {korean, {korean.substr(0, 2), korean.substr(2, 2)}},
        {"a" + korean.substr(0, 2) + "B", {"a", korean.substr(0, 2), "b"}},
        // A lone lead byte at the end stays one letter.
        {"k\xB1", {"k", "\xB1"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitLetters(c.text), c.letters) << c.text;
    }
    const std::pair<const char*, int> bottoms[] = {{"g", 50}, {"y", 50}, {"a", 55}, {"z", 55},
                                                   {"K", 60}, {"7", 60}, {"_", 60}};
    for (const auto& [letter, bottom] : bottoms) {
        EXPECT_EQ(LetterBottom(letter), bottom) << letter;
    }
    EXPECT_EQ(LetterBottom(korean.substr(0, 2)), 43);
}

TEST(BalloonRules, SchemeDiffersFromTheLast) {
    EXPECT_EQ(ChooseScheme(Fixed({5, 18, 31, 7}), 5), 7);
    EXPECT_EQ(ChooseScheme(Fixed({18}), kNoScheme), 5);
    EXPECT_EQ(ChooseScheme(Fixed({12}), kNoScheme), 12);
    // The table's spot checks: scheme 8's pattern body and scheme 11's plain ones.
    EXPECT_TRUE(kSchemes[8].body[0].pattern);
    EXPECT_EQ(kSchemes[8].background.colour, 0xB95636u);
    EXPECT_FALSE(kSchemes[11].body[2].outline);
    EXPECT_EQ(kSchemes[10].highlight.patternFill, 0xDFE8FFu);
}

TEST(BalloonRules, Layout) {
    EXPECT_EQ(BannerOrigin(1024, 768, 3), (Point{437, 288}));
    EXPECT_EQ(RandomOrder(Fixed({2, 2, 0, 2, 1}), 3), (std::vector<int>{2, 0, 1}));
    // Letters keep their reading order across; their heights follow their step in the order.
    const auto places = LayoutLetters({100, 200}, {2, 0, 1}, -1);
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[0], (Point{105, 225}));
    EXPECT_EQ(places[1], (Point{155, 240}));
    EXPECT_EQ(places[2], (Point{205, 210}));
    const auto regrouped = LayoutLetters(RegroupOrigin({305, 400}, 2), {2, 0, 1}, 2);
    EXPECT_FALSE(regrouped[2].has_value());
    EXPECT_EQ(regrouped[0], (Point{210, 385}));
    // Buttons 82 wide, 84 apart, centred under the letters; "확인" alone in the middle.
    const auto three = LayoutButtons({100, 200}, 3, true);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0], (std::pair<int, Point>{0, {50, 330}}));
    EXPECT_EQ(three[2], (std::pair<int, Point>{2, {218, 330}}));
    const int middle = three[1].second.x + kButtonWidth / 2;
    EXPECT_EQ(middle, 100 + 3 * kTileWidth / 2);
    EXPECT_EQ(LayoutButtons({100, 200}, 3, false), (std::vector<std::pair<int, Point>>{{2, {134, 330}}}));
}

} // namespace
