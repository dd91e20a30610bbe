// item_activator_test.cpp: type letters to host requests, menu opens, forward flags and the wait
// for a started service, recorded as the events the control would raise.
#include "controls/navigator/item_activator.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One log keeps the events in the order they were raised, which matters where a move or a wait
// must come before a create.
class RecordingEvents : public navigator::NavigatorEvents {
public:
    void SendHostCommand(char letter) override { log.push_back(std::string("cmd ") + letter); }
    void PutSvcData(const std::string& page) override { log.push_back("put " + page); }
    void DoSendMoveIfDiff(const std::string& page) override { log.push_back("move " + page); }
    void SetExeMenuItem(CMenuItem* node) override { log.push_back("exe " + node->m_strPage); }
    void CreateService(long type, const std::string* text, CMenuItem* node) override {
        // The text is written when the pointer is not null, so a missing text and an empty one
        // give different entries: an empty one would leave two spaces before the page.
        log.push_back("create " + std::to_string(type) + (text ? " " + *text : "") + " " + node->m_strPage);
    }
    void TakeNavigatorSlot() override { log.push_back("take 11"); }
    void ReleaseNavigatorSlot() override { log.push_back("release 11"); }
    bool WaitForStart() override {
        log.push_back("wait");
        // With no hook set the wait succeeds at once. A hook runs in the middle of the activator's
        // wait, so a test can confirm the start or report a close from there.
        return wait ? wait() : true;
    }
    void MarkNode(CMenuItem*, bool) override {}
    void ClearMarks() override {}

    std::vector<std::string> log;
    std::function<bool()> wait;
};

using Log = std::vector<std::string>;

class ItemActivatorTest : public ::testing::Test {
protected:
    ItemActivatorTest() {
        menu = Add(root, "M", "TOP.A");
        // A positive menu id marks the menu as loaded, so opening it shows it instead of asking
        // the host for its items.
        menu->m_nMenuId = 2;
    }
    CMenuItem* Add(CMenuItem& parent, const char* type, const char* page, const char* script = "") {
        auto* node = new CMenuItem(-1, FALSE);
        node->m_strType = type;
        node->m_strPage = page;
        node->m_strScript = script;
        parent.AddItem(node);
        node->SetParent(&parent);
        return node;
    }

    CMenuItemTop root;
    CMenuItem* menu = nullptr;
    RecordingEvents events;
    navigator::ItemActivator activator{events};
};

TEST_F(ItemActivatorTest, TypeLettersChooseTheServiceRequest) {
    struct Case {
        const char* type;
        const char* page;
        const char* script;
        Log log;
        bool waits;
        bool current;
    };
    // Letters count in either case. The last two columns are separate results: a service can be
    // created without a wait (D, or ###wwwppp.exe with no argument), and a node can become current
    // with no event at all (B with run.exe). With an argument, as in the CHAT.EXE case, the start
    // is waited for. The page TOP changes the outcome: L does nothing there, and D releases the
    // slot.
    const Case cases[] = {
        {"L", "TOP.A.L", "", {"create 1 TOP.A.L"}, true, true},
        {"l", "TOP.A.L", "", {"create 1 TOP.A.L"}, true, true},
        {"A", "TOP.A.S", "x.zvs", {"create 2 TOP.A.S"}, true, true},
        {"B", "TOP.A.S", "run.exe", {}, false, true},
        {"A", "TOP.A.S", "###wwwppp.exe", {"create 2 TOP.A.S"}, false, true},
        {"A", "TOP.A.S", "###WWWPPP.EXE CHAT.EXE", {"create 2 TOP.A.S"}, true, true},
        {"A", "TOP.A.S", "###other.exe", {"create 2 TOP.A.S"}, true, true},
        {"P", "TOP.A.P", "", {"exe TOP.A.P"}, false, true},
        {"N", "TOP.A.P", "term.EXE", {}, false, true},
        {"D", "TOP.A.D", "", {"create 5 TOP.A.D"}, false, true},
        {"D", "TOP", "", {"release 11"}, false, true},
        {"L", "TOP", "", {}, false, true},
        {"H", "TOP.A.H", "http://x", {"create 4 http://x TOP.A.H"}, true, true},
        {"t", "TOP", "", {"create 7 TOP"}, false, true},
        {"Q", "TOP.A.Q", "", {}, false, false},
        {"LL", "TOP.A.Q", "", {}, false, false},
    };
    for (const Case& c : cases) {
        CMenuItem* node = Add(*menu, c.type, c.page, c.script);
        // A new activator per case has no current node and no pending start, either of which could
        // add a move or a wait to the log.
        navigator::ItemActivator fresh(events);
        events.log.clear();
        fresh.Activate(node);
        EXPECT_EQ(events.log, c.log) << c.type << " " << c.script;
        EXPECT_EQ(fresh.WaitingForStart(), c.waits) << c.type << " " << c.script;
        EXPECT_EQ(fresh.Current() == node, c.current) << c.type << " " << c.script;
        // Holds for the unknown letter Q and the two-letter type too, although those do not become
        // current.
        EXPECT_TRUE(node->IsOpened()) << c.type;
    }
}

TEST_F(ItemActivatorTest, PickingTheCurrentNodeAgainFirstMovesToItsMenu) {
    CMenuItem* board = Add(*menu, "D", "TOP.A.D");
    activator.Activate(board);
    events.log.clear();
    // The board is already current, so the host is first moved to its menu's page, TOP.A, and the
    // board is then created afresh. Type D starts no wait, so nothing has to be confirmed between
    // the two picks.
    activator.Activate(board);
    EXPECT_EQ(events.log, (Log{"move TOP.A", "create 5 TOP.A.D"}));
}

TEST_F(ItemActivatorTest, UnloadedMenuIsRequestedAndLoadedMenuIsShown) {
    // The menu id is left as constructed, which counts as not loaded. The request sends the page
    // first and the command letter after it, because the put is the record of the next host
    // command.
    CMenuItem* sub = Add(*menu, "m", "TOP.A.SUB");
    activator.Activate(sub);
    EXPECT_EQ(events.log, (Log{"put TOP.A.SUB", "cmd C", "take 11"}));
    EXPECT_EQ(activator.RequestNode(), sub);
    EXPECT_EQ(activator.NodeToOpen(), sub);
    // The lower-case type letter is rewritten in the node once its menu is requested.
    EXPECT_EQ(sub->m_strType, "M");

    // Inside a go path the navigator takes no slot of its own.
    sub->m_strRequestState = "NONREQUESTED";
    sub->m_nMenuId = 0;
    activator.SetGoPath(true, 1);
    events.log.clear();
    activator.Activate(sub);
    EXPECT_EQ(events.log, (Log{"put TOP.A.SUB", "cmd C"}));
    // The mark is used up by the request.
    EXPECT_EQ(sub->m_strRequestState, "");

    activator.SetGoPath(false, 0);
    events.log.clear();
    activator.Activate(menu);
    EXPECT_EQ(events.log, (Log{"create 0 TOP.A"}));
    EXPECT_EQ(activator.Current(), menu);
    EXPECT_EQ(activator.ParentOfOpened(), &root);
    events.log.clear();
    // The menu is now the current one and already shown, so picking it again raises nothing.
    activator.Activate(menu);
    EXPECT_TRUE(events.log.empty());
}

TEST_F(ItemActivatorTest, ForwardFlagTellsWhetherTheMenuWasEnteredFromBelow) {
    CMenuItem* sub = Add(*menu, "M", "TOP.A.SUB");
    sub->m_nMenuId = 1;
    CMenuItem* list = Add(*sub, "L", "TOP.A.SUB.L");
    activator.Activate(list);
    // Ends the wait that starting the list began; otherwise the menu opens below would wait for
    // the service first.
    activator.ServiceStarted();
    // Closing the list makes its menu current again. Sub is reached from its own child, so its
    // flag is FALSE; going up from sub to menu gives FALSE too, while entering sub from menu gives
    // TRUE.
    activator.Deactivate(list);
    EXPECT_EQ(sub->m_nNaviFlag, FALSE);
    EXPECT_FALSE(list->IsOpened());
    EXPECT_EQ(activator.Current(), sub);

    // Up from sub to its menu, then down again.
    activator.Activate(menu);
    EXPECT_EQ(menu->m_nNaviFlag, FALSE);
    activator.Activate(sub);
    EXPECT_EQ(sub->m_nNaviFlag, TRUE);
}

TEST_F(ItemActivatorTest, MenuOpenWaitsForAStartingService) {
    CMenuItem* list = Add(*menu, "L", "TOP.A.L");
    activator.Activate(list);
    events.log.clear();
    // The start is confirmed from inside the wait, as it would be by a message handled there. The
    // open then goes on and the menu is created after the wait.
    events.wait = [&] {
        activator.ServiceStarted();
        return true;
    };
    activator.Activate(menu);
    EXPECT_EQ(events.log, (Log{"move TOP.A", "wait", "create 0 TOP.A"}));

    // A close during the wait abandons the open and ends the wait.
    activator.Activate(list);
    events.log.clear();
    events.wait = [] { return false; };
    // The root must count as loaded, or opening it would ask the host for the menu instead of
    // reaching the wait.
    root.m_nMenuId = 1;
    // The move has already gone out when the wait fails, so it stays in the log, but no create
    // follows and the pending start is dropped.
    activator.OpenMenu(&root);
    EXPECT_EQ(events.log, (Log{"move TOP", "wait"}));
    EXPECT_FALSE(activator.WaitingForStart());
}

} // namespace
