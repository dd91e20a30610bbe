// favorite_file_test.cpp: the favourites file against a fixture written independently of the code
// (tests/data/small_tree.fav: a group "게임" holding "바둑" and "대화실", then "편지" at the root),
// the cut of over-long texts, and reading a damaged file.
#include "client/shell/favorites/favorite_file.h"
#include "tests/support/test_paths.h"

#include "client/shell/favorites/tests/favorite_test_support.h"
#include "platform/text/cp949.h"

#include <gtest/gtest.h>

namespace {

// Checks the favourites file format from both sides: a hand-built tree is packed and compared with
// the bytes of a fixture, and the fixture is read back into a tree. Flatten turns a tree into
// lines of type, UTF-8 name and go name, indented by depth, so that two trees compare as string
// lists and a failure is readable. Further tests feed in cut-off, over-long, unterminated and too
// deeply nested data and check how much of it is kept.
const std::filesystem::path kFixture =
    std::filesystem::path(lumo::test::SourcePath("client/shell/favorites/tests/data")) / "small_tree.fav";

FAVORITE_RECORD Record(int type, const char* utf8Name, const char* goName) {
    return {type, platform::Utf8ToCp949(utf8Name), goName};
}

std::vector<FavoriteNode> SmallTree() {
    return {{Record(0, "게임", ""), {{Record(1, "바둑", "DOLGAME"), {}}, {Record(1, "대화실", "CHAT"), {}}}},
            {Record(1, "편지", "MAIL"), {}}};
}

std::vector<std::string> Flatten(const std::vector<FavoriteNode>& nodes, const std::string& indent = "") {
    std::vector<std::string> out;
    for (const FavoriteNode& node : nodes) {
        out.push_back(indent + std::to_string(node.record.type) + " " +
                      platform::Cp949ToUtf8(node.record.name) + " " + node.record.goName);
        for (const std::string& child : Flatten(node.children, indent + "  ")) {
            out.push_back(child);
        }
    }
    return out;
}

} // namespace

TEST(FavoriteFile, WritesTheSmallTreeByteForByte) {
    EXPECT_EQ(WriteFavoriteTree(SmallTree()), ReadBytes(kFixture));
    EXPECT_EQ(WriteFavoriteTree({}), "");
}

TEST(FavoriteFile, ReadsTheFixtureBackIntoTheSameTree) {
    std::vector<FavoriteNode> roots;
    ASSERT_TRUE(LoadFavoriteFile(kFixture, roots));
    EXPECT_EQ(Flatten(roots), Flatten(SmallTree()));
    EXPECT_FALSE(LoadFavoriteFile(kFixture.parent_path() / "missing.fav", roots));
}

TEST(FavoriteFile, ATruncatedRecordEndsTheReadingKeepingWhatCameBefore) {
    const std::string bytes = ReadBytes(kFixture);
    // Cut inside "대화실": the group and "바둑" stay.
    const std::size_t cut = 780 + 4 + 780 + 4 + 4 + 500;
    // The third record starts at 780 + 4 + 780 + 4 + 4 = 1572, so the cut at 2072 leaves 500 of
    // its 780 bytes and that record is dropped whole.
    EXPECT_EQ(Flatten(ReadFavoriteTree(bytes.substr(0, cut))),
              (std::vector<std::string>{"0 게임 ", "  1 바둑 DOLGAME"}));
    // One byte short of a full 780-byte record yields no node at all.
    EXPECT_TRUE(ReadFavoriteTree(bytes.substr(0, 779)).empty());
}

TEST(FavoriteFile, OverlongTextsAreCutWholeCharactersFirstAndUnterminatedFieldsRead) {
    FAVORITE_RECORD record;
    record.type = 1;
    record.name = "a";
    // Makes 301 bytes in all; 1 + 127 * 2 = 255 fills the name field up to its terminator.
    for (int i = 0; i < 150; ++i) {
        record.name += "\xB0\xA1"; // "가"
    }
    record.goName = std::string(600, 'G');
    const std::string packed = PackFavoriteRecord(record);
    ASSERT_EQ(packed.size(), FAVORITE_RECORD::kSize);
    const FAVORITE_RECORD back = UnpackFavoriteRecord(packed.data());
    EXPECT_EQ(back.name.size(), 255u); // "a" and 127 whole characters
    EXPECT_EQ(back.name.back(), '\xA1');
    EXPECT_EQ(back.goName, std::string(519, 'G'));
    // The name field starts after the four-byte type and keeps its last byte for the terminator.
    EXPECT_EQ(packed[4 + 255], '\0');

    // No byte of this record is zero, so the reader has to stop at the width of the field.
    std::string raw(FAVORITE_RECORD::kSize, 'x');
    EXPECT_EQ(UnpackFavoriteRecord(raw.data()).name.size(), 255u);
}

TEST(FavoriteFile, NestingBeyondTheLimitEndsTheReading) {
    FavoriteNode deep{Record(0, "g", ""), {}};
    // Wraps the chain built so far as the one child of a new group, which gives kMaxFavoriteDepth
    // + 6 levels with the first node.
    for (int i = 0; i < kMaxFavoriteDepth + 5; ++i) {
        deep = FavoriteNode{Record(0, "g", ""), {deep}};
    }
    const std::vector<FavoriteNode> read = ReadFavoriteTree(WriteFavoriteTree({deep}));
    int depth = 0;
    for (const FavoriteNode* node = read.empty() ? nullptr : &read.front(); node;
         node = node->children.empty() ? nullptr : &node->children.front()) {
        ++depth;
    }
    // The root counts as depth 0, so levels 0 to kMaxFavoriteDepth survive.
    EXPECT_EQ(depth, kMaxFavoriteDepth + 1);
}
