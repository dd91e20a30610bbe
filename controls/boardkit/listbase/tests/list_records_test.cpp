// list_records_test.cpp: key lists and the list controls' column rule.
#include "controls/boardkit/listbase/list_records.h"

#include <gtest/gtest.h>

namespace listbase {
namespace {

TEST(KeyListTest, RunsAndSinglesAsTheHostReadsThem) {
    struct Case {
        std::vector<std::string> keys;
        std::size_t buffer;
        std::string list;
    } cases[] = {
        {{"15", "14", "13", "10", "8", "7"}, 1024, "15-13,10,8-7"},
        {{"9", "7"}, 1024, "9,7"},
        {{"9", "8", "7"}, 1024, "9-7"},
        {{"7", "8", "9"}, 1024, "7-9"},
        {{"5"}, 1024, "5"},
        // A run keeps its direction: 5 4 5 is a run and a single.
        {{"5", "4", "5"}, 1024, "5-4,5"},
        // Keys that are no numbers stand alone.
        {{"A1", "A2", "3"}, 1024, "A1,A2,3"},
        // The list with its zero must fit: "9-7" needs 4 bytes.
        {{"9", "8", "7"}, 4, "9-7"},
        {{"9", "8", "7"}, 3, ""},
        {{"12", "", "10"}, 1024, ""},
        {{}, 1024, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BuildKeyList(c.keys, c.buffer), c.list) << c.keys.size() << " keys, buffer " << c.buffer;
    }
}

TEST(KeyListTest, ALongListIsRefusedNotCut) {
    std::vector<std::string> keys;
    for (int key = 10000; key > 0; key -= 2) {
        keys.push_back(std::to_string(key));
    }
    EXPECT_EQ(BuildKeyList(keys, 448), "");
    EXPECT_EQ(WholeKey("1234567890123456", 15), "");
    EXPECT_EQ(WholeKey("123456789012345", 15), "123456789012345");
}

TEST(ListColumnRuleTest, ListControlsRightAlignTheirCountHeadingsAndWidenTheKeyBy25) {
    const std::string hoesu = "\xC8\xB8\xBC\xF6"; // 회수
    const auto columns = MakeColumns({"4"}, {hoesu}, 3, -16, 2, kListColumns);
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_TRUE(columns[0].rightAligned);
    EXPECT_EQ(columns[2].width, 12 * 10 + 25);
}

} // namespace
} // namespace listbase
