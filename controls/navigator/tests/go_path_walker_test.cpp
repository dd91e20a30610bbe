// go_path_walker_test.cpp: go paths walked through a small tree, recorded as host events.
#include "controls/navigator/go_path_walker.h"

#include <gtest/gtest.h>

namespace {

using Log = std::vector<std::string>;

// Plays both the event side and the tree-view side and writes to one log, so the order between a
// placeholder and a host request can be compared. The calls with empty bodies leave no trace and
// are outside what these tests check.
class Recorder : public navigator::NavigatorEvents, public navigator::GoPathView {
public:
    void SendHostCommand(char letter) override { log.push_back(std::string("cmd ") + letter); }
    void PutSvcData(const std::string& page) override { log.push_back("put " + page); }
    void DoSendMoveIfDiff(const std::string& page) override { log.push_back("move " + page); }
    void SetExeMenuItem(CMenuItem*) override {}
    void CreateService(long type, const std::string*, CMenuItem* node) override {
        log.push_back("create " + std::to_string(type) + " " + node->m_strPage);
    }
    void TakeNavigatorSlot() override { log.push_back("take 11"); }
    void ReleaseNavigatorSlot() override { log.push_back("release 11"); }
    bool WaitForStart() override { return true; }
    void MarkNode(CMenuItem*, bool) override {}
    void ClearMarks() override {}
    void ExpandNode(CMenuItem*) override {}
    void SelectNode(CMenuItem*) override {}
    void PlaceholderAdded(CMenuItem* node) override { log.push_back("placeholder " + node->m_strPage); }

    Log log;
};

class GoPathWalkerTest : public ::testing::Test {
protected:
    // The loaded argument becomes the node's menu id: 1 stands for a menu whose items have
    // arrived, -1 for one that must be asked for first.
    CMenuItem* Add(CMenuItem& parent, const char* type, const char* page, int loaded = 1) {
        auto* node = new CMenuItem(-1, FALSE);
        node->m_strType = type;
        node->m_strPage = page;
        node->m_nMenuId = loaded;
        parent.AddItem(node);
        node->SetParent(&parent);
        return node;
    }
    // Reader reports go into the same log, so an unexpected one fails the comparison.
    void Receive(const char* record) {
        walker.Receive(record, [&](const std::string& text) { recorder.log.push_back("box " + text); });
    }

    // Members are built in this order and destroyed in reverse: the walker and activator are made
    // from the tree and the recorder and go before them.
    CMenuItemTop root;
    Recorder recorder;
    navigator::ItemActivator activator{recorder};
    navigator::GoPathWalker walker{root, activator, recorder, recorder};
};

TEST_F(GoPathWalkerTest, RecordsWithoutAWalkOnlyReleaseTheSlot) {
    for (const char* record : {"TOP|TOP|", "TO", "", "TOP"}) {
        recorder.log.clear();
        Receive(record);
        // The exact log also shows that no report is raised, even for the empty record, which
        // ReadGoPath itself would answer with ZERO INFOPATH.
        EXPECT_EQ(recorder.log, (Log{"release 11"})) << record;
        EXPECT_FALSE(walker.Running()) << record;
    }
}

TEST_F(GoPathWalkerTest, PathInsideTheTreeOpensTheTargetWithoutAsking) {
    CMenuItem* a = Add(root, "M", "TOP.A");
    CMenuItem* b = Add(*a, "M", "TOP.A.B");
    Add(*b, "L", "TOP.A.B.C");
    Add(*a, "L", "TOP.A.X");
    // The recipes come out as SKIP, REQ, REQ. TOP.A.B is to be requested, but its menu id says it
    // is loaded, so the walk passes through without a put. The slot is released before the target
    // service is created.
    Receive("TOP|TOP.A|A|MENU|TOP.A.B|B|MENU|TOP.A.B.C|C|EXEC|");
    EXPECT_EQ(recorder.log, (Log{"release 11", "create 1 TOP.A.B.C"}));
    EXPECT_FALSE(walker.Running());
    EXPECT_TRUE(a->IsOpened());
}

TEST_F(GoPathWalkerTest, SkippedHopsGetPlaceholdersAndOnlyTheTargetIsAskedFor) {
    CMenuItem* a = Add(root, "M", "TOP.A");
    // TOP.A is loaded but has no TOP.A.B below it, so the two missing hops become placeholders at
    // levels 2 and 3. The path ends before the target is requested, which is why slot 11 is
    // released and then taken again for an ordinary menu request.
    Receive("TOP|TOP.A|A|MENU|TOP.A.B|B|MENU|TOP.A.B.C|C|MENU|");
    EXPECT_EQ(recorder.log, (Log{"placeholder TOP.A.B", "placeholder TOP.A.B.C", "release 11",
                                 "put TOP.A.B.C", "cmd C", "take 11"}));
    EXPECT_EQ(a->m_strRequestState, "NONREQUESTED");
    ASSERT_EQ(a->GetCount(), 1);
    EXPECT_EQ(a->GetItem(0)->m_strRequestState, "NONREQUESTED");
    EXPECT_EQ(a->GetItem(0)->GetItem(0)->m_nLevel, 3);
    EXPECT_EQ(activator.RequestNode(), a->GetItem(0)->GetItem(0));
}

TEST_F(GoPathWalkerTest, RequestedHopContinuesWhenItsMenuArrives) {
    CMenuItem* a = Add(root, "M", "TOP.A", -1);
    // Both hops are REQ and TOP.A is unloaded, so the walk pauses after asking for it. The slot is
    // neither released nor taken while the path is running.
    Receive("TOP|TOP.A|A|EXEC|TOP.A.L|L|EXEC|");
    EXPECT_EQ(recorder.log, (Log{"put TOP.A", "cmd C"}));
    EXPECT_TRUE(walker.Running());

    recorder.log.clear();
    // Stands in for the host's answer: the menu id and the child must be in place before NextHop,
    // which looks for TOP.A.L under the node just loaded.
    a->m_nMenuId = 1;
    Add(*a, "L", "TOP.A.L");
    walker.NextHop();
    EXPECT_EQ(recorder.log, (Log{"release 11", "create 1 TOP.A.L"}));
    EXPECT_FALSE(walker.Running());
}

TEST_F(GoPathWalkerTest, ASkippedHopMissingFromTheTreeEndsThePath) {
    Add(root, "M", "TOP.A");
    Receive("TOP|TOP.Z|Z|MENU|TOP.Z.B|B|MENU|");
    EXPECT_EQ(recorder.log, (Log{"release 11"}));
    EXPECT_FALSE(walker.Running());
    // A continuation that comes after the path has ended must do nothing; a second release would
    // show in the log.
    walker.NextHop();
    EXPECT_EQ(recorder.log, (Log{"release 11"}));
}

} // namespace
