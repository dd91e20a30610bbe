// go_path_test.cpp: go-path records into page, title and recipe queues.
#include "controls/navigator/go_path.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// GetHead removes the entry it returns, which is what ends this loop, so a queue can be compared
// once per read: a second Drain gives an empty list.
std::vector<std::string> Drain(CStringQueue& queue) {
    std::vector<std::string> texts;
    while (!queue.IsEmpty())
        texts.push_back(queue.GetHead());
    return texts;
}

using Texts = std::vector<std::string>;

} // namespace

TEST(GoPath, OnlyRecordsBeginningWithTopAndGoingSomewhereAreWalked) {
    EXPECT_TRUE(navigator::GoPathHasWalk("TOP|TOP.A|A|MENU|"));
    EXPECT_FALSE(navigator::GoPathHasWalk("TOP|TOP|"));
    EXPECT_FALSE(navigator::GoPathHasWalk("TO"));
    EXPECT_FALSE(navigator::GoPathHasWalk(""));
    EXPECT_FALSE(navigator::GoPathHasWalk("XTOP|TOP.A|A|MENU|"));
}

TEST(GoPath, RecipesBecomeSkipOrRequestAndTheTargetIsAlwaysRequested) {
    struct Case {
        const char* record;
        Texts recipes;
    };
    // After TOP the fields run in threes: page, title, recipe word. A MENU hop is queued as SKIP
    // but becomes REQ when the next hop is EXEC or when it is the last. MENU, EXEC thus gives REQ,
    // REQ, and an unknown word such as OTHER queues nothing.
    const Case cases[] = {
        {"TOP|TOP.A|A|MENU|TOP.A.B|B|EXEC|", {"REQ", "REQ"}},
        {"TOP|TOP.A|A|MENU|TOP.A.B|B|MENU|", {"SKIP", "REQ"}},
        {"TOP|TOP.A|A|MENU|TOP.A.B|B|MENU|TOP.A.B.C|C|MENU|", {"SKIP", "SKIP", "REQ"}},
        // The first hop's EXEC marks only the top placeholder, which is then dropped.
        {"TOP|TOP.A|A|PAWD|TOP.A.B|B|MENU|", {"REQ", "REQ"}},
        {"TOP|TOP.A|A|OTHER|", {}},
    };
    for (const Case& c : cases) {
        navigator::GoPathQueues queues;
        EXPECT_TRUE(navigator::ReadGoPath(c.record, queues, [](const std::string&) {}));
        EXPECT_EQ(Drain(queues.recipes), c.recipes) << c.record;
    }
}

TEST(GoPath, PagesAndTitlesQueueInOrderAndTheNextPathStartsEmpty) {
    navigator::GoPathQueues queues;
    // Left over from an earlier path: if the read appended instead of starting over, "stale" would
    // come out ahead of TOP.A below.
    queues.pages.AddTail("stale");
    queues.recipes.AddTail("stale");
    Texts boxes;
    ASSERT_TRUE(navigator::ReadGoPath("TOP|TOP.A|A|MENU|TOP.A.B|B|EXEC|", queues,
                                      [&](const std::string& text) { boxes.push_back(text); }));
    EXPECT_EQ(Drain(queues.pages), (Texts{"TOP.A", "TOP.A.B"}));
    EXPECT_EQ(Drain(queues.titles), (Texts{"A", "B"}));
    EXPECT_TRUE(boxes.empty());
}

TEST(GoPath, IrregularRecordsAreReportedAndReadAsFarAsTheyGo) {
    navigator::GoPathQueues queues;
    Texts boxes;
    auto box = [&](const std::string& text) { boxes.push_back(text); };

    // The first field X gives the missing-Top report, the first hop's empty page and title give
    // one report each, and the last hop's absent recipe gives the fourth. Empty texts are reported
    // but not queued, so pages and titles keep just the second hop.
    EXPECT_TRUE(navigator::ReadGoPath("X|||MENU|TOP.B|B", queues, box));
    EXPECT_EQ(boxes, (Texts{"INFO_PATH-->There's no Top", "Length 0 at m_sQueue", "Length 0 at m_sTitleQ",
                            "Length 0 at m_sRecipeQ"}));
    EXPECT_EQ(Drain(queues.pages), (Texts{"TOP.B"}));
    EXPECT_EQ(Drain(queues.titles), (Texts{"B"}));
    // The last hop's empty recipe adds nothing, so the first hop's SKIP becomes the asked-for target.
    EXPECT_EQ(Drain(queues.recipes), (Texts{"REQ"}));

    boxes.clear();
    EXPECT_FALSE(navigator::ReadGoPath("", queues, box));
    EXPECT_EQ(boxes, (Texts{"ZERO INFOPATH"}));

    boxes.clear();
    // A lone TOP is a valid record with no hops: it succeeds without a report, unlike the empty
    // record above.
    EXPECT_TRUE(navigator::ReadGoPath("TOP", queues, box));
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(queues.pages.IsEmpty());
}
