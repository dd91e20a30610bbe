// go_history_test.cpp: the back/forward history: what a visit records, stepping both ways, the
// 1,024-entry cap, and the contents of the pop-up lists with the steps their items take.
#include "client/shell/go/go_history.h"

#include "client/shell/go/go_ids.h"

#include <gtest/gtest.h>

namespace {

// Steps a CGoHistory through numbered pages and checks where each move lands. The history is a
// current page between a back and a forward list: a visit to another page pushes the current one
// onto the back list and empties the forward list, while stepping moves pages from one side to the
// other. Because the names carry numbers, the expected page and list sizes can be worked out from
// the count of visits.
std::string Name(int n) {
    return "PAGE" + std::to_string(n);
}

// Visits PAGE1 .. PAGEcount with titles "Title <n>".
void VisitPages(CGoHistory& history, int count) {
    for (int n = 1; n <= count; ++n) {
        history.Visit(0, Name(n), "Title " + std::to_string(n));
    }
}

} // namespace

TEST(GoHistory, VisitRecordsThePageLeftAndEmptiesTheForwardList) {
    CGoHistory history;
    // The first visit leaves no page behind, so nothing is recorded and the result is FALSE.
    EXPECT_FALSE(history.Visit(0, "FIND", "Find"));
    EXPECT_FALSE(history.CanGoBack());
    EXPECT_EQ(history.Current().name, "FIND");

    EXPECT_TRUE(history.Visit(0, "MAIL", "Mail"));
    // The same name again is no new visit, even with another id and title, and the stored title
    // stays.
    EXPECT_FALSE(history.Visit(7, "MAIL", "Again"));
    EXPECT_EQ(history.BackCount(), 1u);
    EXPECT_EQ(history.Current().title, "Mail");

    std::int32_t id = 0;
    std::string name, title;
    ASSERT_TRUE(history.Back(&id, &name, &title));
    EXPECT_EQ(name, "FIND");
    EXPECT_EQ(title, "Find");
    EXPECT_FALSE(history.CanGoBack());
    EXPECT_TRUE(history.CanGoForward());
    EXPECT_FALSE(history.Back(&id, &name, &title));

    ASSERT_TRUE(history.Forward(&id, &name, &title));
    EXPECT_EQ(name, "MAIL");
    // Steps back once more so that the next visit has a forward entry to drop.
    ASSERT_TRUE(history.Back(&id, &name, &title));

    EXPECT_TRUE(history.Visit(0, "CHAT", "Chat"));
    EXPECT_FALSE(history.CanGoForward());
    EXPECT_EQ(history.BackCount(), 1u);

    history.Clear();
    EXPECT_FALSE(history.CanGoBack());
    // An id of -1 marks that there is no current page, so the next visit again records nothing.
    EXPECT_EQ(history.Current().id, -1);
    EXPECT_FALSE(history.Visit(0, "FIND", "Find"));
}

TEST(GoHistory, KeepsAtMost1024EntriesEachWay) {
    CGoHistory history;
    // 1026 visits leave 1025 pages behind, one more than the cap.
    VisitPages(history, 1026);
    ASSERT_EQ(history.BackCount(), 1024u);
    std::string name, title;
    EXPECT_TRUE(history.GetBackEntry(ID_GO_HISTORY_FIRST, &name, &title));
    EXPECT_EQ(name, Name(1025));

    // Going all the way back ends at the oldest entry kept: PAGE1 was dropped.
    std::int32_t id = 0;
    while (history.Back(&id, &name, &title)) {
    }
    EXPECT_EQ(name, Name(2));
    // From PAGE1026 back to PAGE2 is 1024 steps, which fills the forward list with PAGE3 nearest.
    EXPECT_EQ(history.ForwardCount(), 1024u);
    EXPECT_TRUE(history.GetForwardEntry(ID_GO_HISTORY_FIRST, &name, &title));
    EXPECT_EQ(name, Name(3));
}

TEST(GoHistory, PopUpListsShowTheNewest32AndStepToTheChosenEntry) {
    CGoHistory history;
    // PAGE41 is current and 40 pages lie behind it; the 32 newest are 40 down to 9.
    VisitPages(history, 41);
    const auto items = history.BackMenuItems();
    ASSERT_EQ(items.size(), 32u);
    EXPECT_EQ(items[0].id, 32974u);
    EXPECT_EQ(items[0].text, "&1 Title 40");
    EXPECT_EQ(items[31].id, 33005u);
    EXPECT_EQ(items[31].text, "&32 Title 9");
    EXPECT_TRUE(history.ForwardMenuItems().empty());

    std::string name, title;
    // 32976 is two past the first id, so it means the third newest page: 40, 39, 38.
    ASSERT_TRUE(history.GetBackEntry(32976, &name, &title));
    EXPECT_EQ(name, Name(38));
    EXPECT_EQ(title, "Title 38");

    // "&3" steps back three times.
    ASSERT_TRUE(history.ChooseBackItem(32976, &name));
    EXPECT_EQ(name, Name(38));
    EXPECT_EQ(history.Current().name, Name(38));
    EXPECT_EQ(history.BackCount(), 37u);
    const auto forward = history.ForwardMenuItems();
    ASSERT_EQ(forward.size(), 3u);
    EXPECT_EQ(forward[0].text, "&1 Title 39");
    EXPECT_EQ(forward[2].text, "&3 Title 41");

    // The second forward item takes two steps, 39 and 40, and leaves only PAGE41 ahead.
    ASSERT_TRUE(history.ChooseForwardItem(32975, &name));
    EXPECT_EQ(name, Name(40));
    EXPECT_EQ(history.ForwardCount(), 1u);

    EXPECT_FALSE(history.GetForwardEntry(32975, &name, &title));
    EXPECT_FALSE(history.GetBackEntry(32973, &name, &title));
    EXPECT_FALSE(history.ChooseBackItem(33006, &name));
    // An item beyond the list's end steps as far as it can and fails.
    EXPECT_FALSE(history.ChooseForwardItem(32975, &name));
    EXPECT_FALSE(history.CanGoForward());
}
