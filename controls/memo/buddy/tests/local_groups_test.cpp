// local_groups_test.cpp: the local group text read and written back, its bounds on a stored text
// that is malformed, and the group recipient texts.
#include "controls/memo/buddy/local_groups.h"
#include "platform/text/cp949.h"

#include <gtest/gtest.h>

namespace {

using namespace buddy;

std::string Cp(std::string_view utf8) {
    return platform::Utf8ToCp949(utf8);
}

// The items as "name(children)" for a group, the ID alone otherwise, joined by blanks.
std::string Shape(const std::vector<LocalItem>& items) {
    std::string out;
    for (const LocalItem& item : items) {
        out += out.empty() ? "" : " ";
        out += item.group ? item.text + "(" + Shape(item.children) + ")" : item.text;
    }
    return out;
}

TEST(LocalGroups, ReadsAndWritesBack) {
    const std::string text = Cp("$내 친구들|kim|$학교|lee|#|#|");
    const auto roots = ParseLocalGroups(text);
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(Shape(roots), Cp("내 친구들(kim 학교(lee))"));
    EXPECT_EQ(WriteLocalGroups(roots[0]), text);
}

TEST(LocalGroups, MalformedTexts) {
    const struct {
        std::string text;
        std::string shape;
    } cases[] = {
        {"", ""},
        // Unclosed groups are closed at the end; a '#' too many ends the parse.
        {"$a|kim|$b|lee", "a(kim b(lee))"},
        {"$a|#|#|$b|#|", "a()"},
        // An empty field ends it as well.
        {"$a|kim||lee|#|", "a(kim)"},
        {"$a|$|x|#|#|", "a((x))"},
        {"kim|$a|#|", "kim a()"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Shape(ParseLocalGroups(c.text)), c.shape) << c.text;
    }
}

TEST(LocalGroups, BoundsOnDepthAndItems) {
    std::string deep;
    for (int i = 0; i < kMaxLocalDepth + 10; ++i) {
        deep += "$g|";
    }
    deep += "kim|";
    for (int i = 0; i < kMaxLocalDepth + 10; ++i) {
        deep += "#|";
    }
    deep += "$after|#|";
    const auto roots = ParseLocalGroups(deep);
    // The groups past the bound are dropped with what they hold; the parse goes on after them.
    ASSERT_EQ(roots.size(), 2u);
    int depth = 0;
    for (const LocalItem* item = &roots[0]; !item->children.empty(); item = &item->children[0]) {
        ++depth;
    }
    EXPECT_EQ(depth, kMaxLocalDepth - 1);
    EXPECT_EQ(roots[1].text, "after");

    std::string many = "$a|";
    for (int i = 0; i < kMaxLocalItems + 50; ++i) {
        many += "id|";
    }
    EXPECT_EQ(ParseLocalGroups(many)[0].children.size(), static_cast<std::size_t>(kMaxLocalItems - 1));
}

TEST(LocalGroups, RecipientTexts) {
    EXPECT_EQ(GroupRecipient({Cp("내 친구들")}, Cp("학교"), 2), Cp("$내 친구들/학교(2명)"));
    EXPECT_EQ(GroupRecipient({}, Cp("떴다 ID"), 3), Cp("$떴다 ID(3명)"));
    EXPECT_EQ(GroupPathOf(Cp("$내 친구들/학교(2명)")),
              (std::vector<std::string>{Cp("내 친구들"), Cp("학교")}));
    EXPECT_EQ(GroupPathOf("$a"), (std::vector<std::string>{"a"}));

    std::string gathered;
    EXPECT_TRUE(AddDistinctId(gathered, "kim"));
    EXPECT_FALSE(AddDistinctId(gathered, "KIM"));
    // "im" is not "kim": only whole entries count.
    EXPECT_TRUE(AddDistinctId(gathered, "im"));
    EXPECT_EQ(gathered, "kim|im|");

    const std::string group = Cp("$내 친구들/학교(1명)");
    EXPECT_EQ(AppendRecipient("", "kim"), "kim");
    EXPECT_EQ(AppendRecipient("   " + group, "kim"), group + ", kim");
    EXPECT_EQ(AppendRecipient(group + ", kim", "KIM"), group + ", kim");
}

} // namespace
