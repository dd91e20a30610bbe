// object_tree_test.cpp: the factory, default actions and resource online, the tree's ring and
// searches, id ranges and renumbering, radio selection, and how objects hand messages to the frame.
#include "engine_test_support.h"

#include "zvscore/ellipse_obj.h"
#include "zvscore/engine_lists.h"
#include "zvscore/group_obj.h"
#include "zvscore/page_obj.h"
#include "zvscore/radio_button.h"
#include "zvscore/rect_obj.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The tests build small object trees and check them through return codes, links and what a
// recording frame has logged. They begin with single parts: creation and cloning by type code, the
// action lists of one object, and its online resource slots. Larger cases put a page under the
// frame, add children, and then search, renumber, select or send window messages down to them. A
// message either runs actions from the object's slot lists or reaches the frame as a mouse
// message, and both end up in logs the tests compare. The page must be shown in the frame before
// messages are sent, since the frame is where they end.
TEST(ObjectFactory, NumbersOnlyWhatItMakes) {
    CObjectMgr mgr;
    std::unique_ptr<CZVMLObj> first(mgr.CreateObject(0x1008));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetID(), 1);
    EXPECT_EQ(mgr.CreateObject(0x1234), nullptr);
    EXPECT_EQ(mgr.CreateObject(0x2201), nullptr); // the frame is not made from a stream
    std::unique_ptr<CZVMLObj> second(mgr.CreateObject(0x9004));
    EXPECT_EQ(second->GetID(), 2);

    struct Row {
        WORD type;
        int slotCount;
    } rows[] = {{0x0005, 0}, {0x0006, 0}, {0x0007, 0}, {0x1008, 0}, {0x1009, 0}, {0x100A, 0},
                {0x100B, 0}, {0x100C, 0}, {0x100D, 0}, {0x100E, 0}, {0x100F, 0}, {0x1010, 0},
                {0x1011, 0}, {0x311B, 1}, {0x9004, 0}, {0xB103, 1}, {0xB202, 2}};
    // Each row pairs a type code with the number of online resource slots a new object of that
    // type has, for example 2 for 0xB202. The count of action slots does not vary with the type:
    // it is 7 for all rows.
    for (const Row& row : rows) {
        std::unique_ptr<CZVMLObj> obj(mgr.CreateObject(row.type));
        ASSERT_NE(obj, nullptr) << std::hex << row.type;
        EXPECT_EQ(obj->GetType(), row.type);
        EXPECT_EQ(obj->GetResourceNum(), row.slotCount) << std::hex << row.type;
        EXPECT_EQ(obj->GetDefAction()->GetSlotNum(), 7);
    }
}

// The clone gets a fresh id while the name, flags and action lists carry over. Comparing stored
// records covers the fields that have no check of their own here.
TEST(ObjectFactory, CloneCopiesAndCopiesBetweenTypesFail) {
    std::unique_ptr<CEllipseObj> pie(Make<CEllipseObj>(0x100E));
    pie->SetName("pie");
    pie->SetESPosFlag(9);
    pie->GetDefAction()->AddDefAction(1, 4, "go");
    std::unique_ptr<CZVMLObj> clone(ZVSMgr::GetObjectMgr()->CloneObj(pie.get()));
    auto* copy = dynamic_cast<CEllipseObj*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetID(), pie->GetID());
    EXPECT_EQ(copy->GetName(), "pie");
    EXPECT_EQ(copy->GetESPosFlag(), 9);
    // The id is a 16-bit value at the start of the record, so dropping two bytes leaves only what
    // must match.
    EXPECT_EQ(StoreRecord(copy).substr(2), StoreRecord(pie.get()).substr(2)); // all but the id

    // Holding the rectangle as the base type lets the assignment compile for an ellipse too, so
    // the mismatch of 0x1008 and 0x100E only shows at run time, as an exception with reason 2.
    std::unique_ptr<CZVMLObj> rect(Make<CZVMLObj>(0x1008));
    try {
        *rect = *pie;
        FAIL() << "copied across types";
    } catch (const CCopyObjException& e) {
        EXPECT_EQ(e.GetReason(), 2);
    }
}

// Slot 2 is built up step by step: 5 "a" first, then 6 is appended, then 7 goes in after index 0,
// which gives 5, 7, 6. Later checks depend on that order. A bad slot gives -2 and a bad position
// gives -4.
TEST(DefaultActions, EdgeResults) {
    CDefAction actions;
    int code = 0;
    const char* arg = nullptr;
    EXPECT_EQ(actions.GetDefAction(0, 0, code, arg), -2); // no lists yet
    ASSERT_EQ(actions.InitDefAction(7), 1);
    // Position -1 is accepted on an empty list. Only the low byte of the code is kept, so 0x105
    // reads back as 5.
    EXPECT_EQ(actions.InsertDefAction(2, -1, 0x105, "a"), 1);
    EXPECT_EQ(actions.GetDefAction(2, 0, code, arg), 1);
    EXPECT_EQ(code, 5);
    EXPECT_STREQ(arg, "a");
    EXPECT_EQ(actions.AddDefAction(2, 6, ""), 1);
    // The list holds two entries here, so position 3 is out of range and nothing is inserted.
    EXPECT_EQ(actions.InsertDefAction(2, 3, 1, "x"), -4);
    EXPECT_EQ(actions.InsertDefAction(2, 0, 7, "mid"), 1);
    EXPECT_EQ(actions.GetDefAction(2, 1, code, arg), 1);
    EXPECT_EQ(code, 7);
    EXPECT_EQ(actions.GetDefAction(2, 2, code, arg), 1);
    // An empty argument text reads back as a null pointer, not as "", so callers must test it
    // before use.
    EXPECT_EQ(arg, nullptr);
    EXPECT_EQ(actions.AddDefAction(7, 1, "x"), -2);
    EXPECT_EQ(actions.GetDefAction(2, 3, code, arg), -4);
    // A second InitDefAction with 0 reports success yet changes nothing: slot 2 still has its
    // three actions and slot 7 is still out of range.
    EXPECT_EQ(actions.InitDefAction(0), 1);
    EXPECT_EQ(actions.GetActionList(2)->size(), 3u);
    EXPECT_EQ(actions.GetActionList(7), nullptr);
    RecordingFrame frame;
    EXPECT_EQ(actions.DefActionProc(nullptr, nullptr, 2), -1);
    EXPECT_EQ(actions.DefActionProcOneStep(nullptr, &frame, 2, 5), -4);
    // One step runs only index 1, the action with code 7. The full run that follows returns the
    // number of actions it ran, 3, so the frame has logged four in all, and its second entry is
    // "a" from index 0.
    EXPECT_EQ(actions.DefActionProcOneStep(nullptr, &frame, 2, 1), 1);
    EXPECT_EQ(actions.DefActionProc(nullptr, &frame, 2), 3);
    ASSERT_EQ(frame.actions.size(), 4u);
    EXPECT_EQ(frame.actions[0].code, 7);
    EXPECT_EQ(frame.actions[1].arg, "a");
}

// A group is a 16-bit count, low byte first, and each action is a 16-bit code, a length byte and
// the text. The explicit length 7 is needed because the literal contains a zero byte. The 12 zeros
// are the counts of the other six groups.
TEST(DefaultActions, StreamFormKeepsTheLowByteOfACode) {
    // Seven slot groups; slot 0 holds one action 0x0105 "go", the rest are empty.
    std::string bytes = std::string("\x01\x00\x05\x01\x02go", 7) + std::string(12, '\0');
    std::stringstream s(bytes);
    CZVMLArchive in(&s, CZVMLArchive::kLoading);
    CDefAction actions;
    actions.InitDefAction(7);
    actions.Serialization(in);
    int code = 0;
    const char* arg = nullptr;
    ASSERT_EQ(actions.GetDefAction(0, 0, code, arg), 1);
    EXPECT_EQ(code, 5);

    CDefAction empty;
    empty.InitDefAction(7);
    std::stringstream out;
    CZVMLArchive ar(&out, 0);
    empty.Serialization(ar);
    // Seven empty groups store as seven 16-bit zero counts, 14 bytes in all.
    EXPECT_EQ(out.str(), std::string(14, '\0'));
}

// The count claims 65,535 actions with three bytes left. Those bytes would make one valid action,
// code 1 with empty text, so the empty list shows that the count is checked against the remaining
// data before the first action is read.
TEST(DefaultActions, HugeCountFailsBeforeAnythingIsAdded) {
    std::stringstream s(std::string("\xFF\xFF\x01\x00\x00", 5));
    CZVMLArchive in(&s, CZVMLArchive::kLoading);
    CDefAction actions;
    actions.InitDefAction(7);
    EXPECT_THROW(actions.Serialization(in), CZVMLArchiveException);
    EXPECT_TRUE(actions.GetActionList(0)->empty());
}

// Unset resource ids and GURIDs read as -100. Lookups by GURID work only once a slot has been
// given that GURID, so the same kind of call fails with -5 before the GURID is set and succeeds
// after it.
TEST(OnlineSlots, FreshSlotsAndLookups) {
    COnLineAttr online;
    EXPECT_EQ(online.Init(-1), -1);
    ASSERT_EQ(online.Init(2), 1);
    EXPECT_EQ(online.GetOnLineResourceID(0), -100);
    EXPECT_EQ(online.GetOnLineResourceGUID(1), -100);
    EXPECT_EQ(online.GetOnLineResourceHandleByGURID(-100), 0);
    EXPECT_EQ(online.SetOnLineStateByGURID(5, 6), -5);
    EXPECT_EQ(online.GetOnLineState(0), 0);
    online.SetOnLineResourceGUID(1, 5);
    // The state keeps the low byte only: 0x106 is stored as 6.
    EXPECT_EQ(online.SetOnLineStateByGURID(5, 0x106), 1);
    EXPECT_EQ(online.GetOnLineState(1), 6);
    EXPECT_EQ(online.SetOnLineRHndlByGURID(5, 42), 1);
    EXPECT_EQ(online.GetOnLineResourceHandleByGURID(5), 42);
    EXPECT_EQ(online.GetOnLineState(2), -3);
    EXPECT_EQ(online.SetOnLineResourceID(2, 1), -3);
    // With two slots, index 2 is out of range. The handle getter answers that with 0 instead of
    // the -3 the other two calls give.
    EXPECT_EQ(online.GetOnLineResourceHandle(2), 0);
}

// A page under a recording frame with three rectangles a, b, c.
struct SmallTree {
    SmallTree() {
        page = Make<CPageObj>(0xB103);
        owner.reset(page);
        frame.Show(page);
        for (CRectObj*& r : rects) {
            r = Make<CRectObj>(0x1008);
            page->AddObj(r);
        }
    }
    RecordingFrame frame;
    // Declared after the frame, so it is destroyed first and the page goes away while its frame
    // still exists. The rectangles are plain pointers that the tests never delete themselves.
    std::unique_ptr<CPageObj> owner;
    CPageObj* page;
    CRectObj* rects[3];
};

// The children form a closed ring, a to b to c and back to a, with the page pointing at the first.
// Removing a must move that pointer to b and relink c to b; a lone child links to itself, and
// removing it leaves the page with no child.
TEST(ObjectTree, RingOperations) {
    SmallTree t;
    auto [a, b, c] = t.rects;
    EXPECT_EQ(t.page->GetChildObj(), a);
    EXPECT_EQ(a->GetNextObj(), b);
    EXPECT_EQ(c->GetNextObj(), a); // the ring closes
    EXPECT_EQ(a->GetPrevObj(), c);
    EXPECT_EQ(b->GetParentObj(), t.page);
    EXPECT_EQ(b->GetFrameObj(), &t.frame);
    EXPECT_EQ(b->GetTopObj(), t.page);
    EXPECT_EQ(t.page->GetTopObj(), t.page);

    EXPECT_EQ(t.page->DelObj(a), 1);
    EXPECT_EQ(t.page->GetChildObj(), b);
    EXPECT_EQ(c->GetNextObj(), b);
    EXPECT_EQ(t.page->DelObj(c), 1);
    EXPECT_EQ(b->GetNextObj(), b);
    EXPECT_EQ(b->GetPrevObj(), b);
    EXPECT_EQ(t.page->DelObj(b), 1);
    EXPECT_EQ(t.page->GetChildObj(), nullptr);

    // The frame refuses to remove the page, which stays alive for the lines below.
    EXPECT_EQ(t.frame.DelObj(t.page), -5);
    EXPECT_EQ(t.page->DelObj(nullptr), -1);
    std::unique_ptr<CRectObj> loose(Make<CRectObj>(0x1008));
    std::unique_ptr<CRectObj> notContainer(Make<CRectObj>(0x1008));
    // The second argument is the intended parent and must be a container. The refused call leaves
    // the object without a node or frame, so it still belongs to the test.
    EXPECT_EQ(t.page->GetObjList()->AddObj(loose.get(), notContainer.get()), -3);
    EXPECT_EQ(loose->GetNode(), nullptr);
    EXPECT_EQ(loose->GetFrameObj(), nullptr);
}

// The walk visits an object before its children and the children in ring order: page, a, b, c,
// group, inner. Two objects share the name "twin", and c wins because it comes before the group.
TEST(ObjectTree, SearchesWalkTheSubtreeInOrder) {
    SmallTree t;
    auto* group = Make<CGroupObj>(0x9004);
    t.page->AddObj(group);
    auto* inner = Make<CRectObj>(0x1008);
    group->AddObj(inner);
    inner->SetName("twin");
    t.rects[2]->SetName("twin");
    EXPECT_EQ(t.frame.SearchObjectByOID(inner->GetID()), inner);
    EXPECT_EQ(t.page->SearchObj(t.page->GetID()), t.page);
    EXPECT_EQ(t.page->SearchObj(std::string("twin")), t.rects[2]); // earlier in the walk
    EXPECT_EQ(t.page->SearchObj(std::string("none")), nullptr);

    // The frame's window-object list: window objects only (type bit 14), groups walked into.
    struct FakeWindow : CRectObj {
        // Overwriting the type turns a plain rectangle into a window object for the walk: 0x5012
        // contains 0x4000, while 0x1008, 0x9004 and 0xB103 do not.
        FakeWindow() { SetObjType(0x5012); }
    };
    auto* top = new FakeWindow;
    auto* nested = new FakeWindow;
    group->AddObj(nested);
    t.page->AddObj(top);
    CObjPtrList windows;
    t.page->RegistWndObj(&windows);
    ASSERT_EQ(windows.GetNodeNum(), 2);
    // The nested window comes first although top is a direct child of the page, because the group
    // was added before top and is walked on the way.
    EXPECT_EQ(windows.GetNodeContent(windows.SearchNode(0)), static_cast<CZVMLObj*>(nested));
    EXPECT_EQ(windows.GetNodeContent(windows.SearchNode(1)), static_cast<CZVMLObj*>(top));

    CObjPtrList list;
    // The cast to the base type has to come before the cast to void*, since a void* no longer
    // knows its type and the list must hold the address of the CZVMLObj part.
    list.AddNode(static_cast<void*>(static_cast<CZVMLObj*>(t.rects[2])));
    list.AddNode(static_cast<void*>(static_cast<CZVMLObj*>(inner)));
    EXPECT_EQ(list.SearchObj(std::string("twin")), inner); // searched from the end
}

// Renumbering adds the first argument and subtracts the second, so id 5 with 100 and 40 becomes
// 65. The result is 16 bits wide: 10 + 0 - 20 is -10, which reads as 0xFFF6.
TEST(ObjectTree, IdRangesAndRenumbering) {
    CObjectMgr mgr;
    std::unique_ptr<CRectObj> rect(dynamic_cast<CRectObj*>(mgr.CreateObject(0x1008)));
    rect->SetID(5);
    EXPECT_EQ(rect->RemakingObjectID(100, 40), 65);
    rect->SetID(10);
    EXPECT_EQ(rect->RemakingObjectID(0, 20), 0xFFF6); // wraps at 16 bits

    std::unique_ptr<CPageObj> page(Make<CPageObj>(0xB103));
    page->SetID(1);
    auto* group = Make<CGroupObj>(0x9004);
    group->SetID(2);
    // The larger id is added first, so a maximum taken from the last child would be wrong.
    for (WORD id : {7, 3}) {
        auto* r = Make<CRectObj>(0x1008);
        r->SetID(id);
        group->AddObj(r);
    }
    page->AddObj(group);
    const std::string bytes = StoreRecord(page.get());
    std::unique_ptr<CPageObj> loaded(Make<CPageObj>(0xB103));
    ASSERT_TRUE(LoadRecord(loaded.get(), bytes));
    // The range covers the object itself and everything below it: the page gives 1 to 7, and the
    // group starts at its own id 2, not at its child's 3.
    EXPECT_EQ(loaded->GetMinOID(), 1);
    EXPECT_EQ(loaded->GetMaxOID(), 7);
    auto* loadedGroup = dynamic_cast<CGroupObj*>(loaded->GetChildObj());
    EXPECT_EQ(loadedGroup->GetMinOID(), 2);
    // The call renumbers the whole subtree and returns the highest new id, 7 + 100 = 107. The
    // rectangle that was 3 is found as 103.
    EXPECT_EQ(loaded->RemakingObjectID(100, 0), 107);
    EXPECT_NE(loaded->SearchObj(WORD{103}), nullptr);
}

// A radio button stand-in: a rectangle that keeps the status it is given and, chosen, tells its
// container as a radio button does.
class FakeRadio : public CRectObj, public IRadioButton {
public:
    int SetBtnStatus(int s) override {
        status = s;
        // Only being chosen is reported. The container sets the previous button to 0 through this
        // same method, and reporting that as well would make the button being cleared look like
        // the chosen one.
        if (s == 2) {
            dynamic_cast<CContainerObj*>(GetParentObj())->RadioBtnSelect(this);
        }
        return 1;
    }
    int status = -1;
};

// Choosing by id, by name or by pointer ends in SetBtnStatus(2) on the button, which reports back
// to the page; the page then clears the old choice and remembers the new one. With nothing chosen
// the id is -1 and the name is null.
TEST(ObjectTree, RadioSelection) {
    RecordingFrame frame;
    std::unique_ptr<CPageObj> owner(Make<CPageObj>(0xB103));
    CPageObj* page = owner.get();
    frame.Show(page);
    auto* one = new FakeRadio;
    auto* two = new FakeRadio;
    one->SetID(11);
    two->SetID(12);
    two->SetName("two");
    const RECT oneArea{0, 0, 10, 10};
    const RECT twoArea{20, 0, 30, 10};
    one->SetArea(&oneArea);
    two->SetArea(&twoArea);
    page->AddObj(one);
    page->AddObj(two);
    EXPECT_EQ(page->GetRadioBtnObjID(), -1);
    EXPECT_EQ(page->GetRadioBtnObjName(), nullptr);

    page->SetRadioBtnObj(11);
    EXPECT_EQ(one->status, 2);
    EXPECT_EQ(page->GetRadioBtnObjID(), 11);
    page->SetRadioBtnObj(std::string("two"));
    EXPECT_EQ(one->status, 0);
    EXPECT_EQ(two->status, 2);
    EXPECT_STREQ(page->GetRadioBtnObjName(), "two");
    // One redraw covers both buttons: the areas 0 to 10 and 20 to 30 join into 0 to 30.
    EXPECT_EQ(frame.updates.back(), (RECT{0, 0, 30, 10}));

    const std::size_t redraws = frame.updates.size();
    page->SetRadioBtnObj(two);
    EXPECT_EQ(frame.updates.size(), redraws); // already chosen: nothing
    EXPECT_EQ(one->status, 0);
}

// Slot 1 holds the action for a left button release and slot 5 the one for entering the object. A
// message with an action runs it, returns 1 and does not reach the frame's mouse log; a press or
// double click without one is passed on and returns 0.
TEST(ObjectMessages, MouseMessagesRunActionsOrReachTheFrame) {
    SmallTree t;
    CRectObj* r = t.rects[0];
    const RECT area{0, 0, 50, 50};
    r->SetArea(&area);
    r->GetDefAction()->AddDefAction(1, 9, "up");
    r->GetDefAction()->AddDefAction(5, 3, "enter");

    EXPECT_EQ(r->WindowProcA(WM_LBUTTONDOWN, 0, PointParam(5, 5)), 0);
    EXPECT_EQ(r->WindowProcA(WM_LBUTTONUP, 0, PointParam(5, 5)), 1);
    EXPECT_EQ(r->WindowProcA(WM_LBUTTONDBLCLK, 0, PointParam(5, 5)), 0);
    // Released outside the area: no action, nothing for the frame.
    EXPECT_EQ(r->WindowProcA(WM_LBUTTONUP, 0, PointParam(60, 5)), 0);
    EXPECT_EQ(r->WindowProcA(WM_OBJ_ENTER, 0, 0), 1);
    EXPECT_EQ(t.frame.mouse, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}));
    ASSERT_EQ(t.frame.actions.size(), 2u);
    EXPECT_EQ(t.frame.actions[0].arg, "up");
    EXPECT_EQ(t.frame.actions[1].obj, r);
}

// With no mouse message seen yet there is nothing to replay and the result is 0. After the right
// button press the frame has the message twice, once from normal handling and once from the
// replay.
TEST(ObjectMessages, ForwardingReplaysTheLastMouseMessageOnce) {
    SmallTree t;
    CRectObj* r = t.rects[0];
    EXPECT_EQ(r->MessageForwardProc(), 0);
    r->WindowProcA(WM_RBUTTONDOWN, 0, 0);
    EXPECT_EQ(r->MessageForwardProc(), 1);
    EXPECT_EQ(t.frame.mouse.size(), 2u);
    r->WindowProcA(WM_OBJ_ENTER, 0, 0);
    EXPECT_EQ(r->MessageForwardProc(), 0); // any other message clears the memory
}

// Forwards the object's message again from inside its handling, as a script may from its callback.
class ForwardingFrame : public RecordingFrame {
public:
    // The message is logged before the forward, and the forward's result is added only when it
    // returns, so results of inner calls come before those of outer ones.
    void PostMouseMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        RecordingFrame::PostMouseMessage(msg, wParam, lParam);
        results.push_back(target->MessageForwardProc());
    }
    // Must be set before the first message arrives, since PostMouseMessage uses it without a
    // check.
    CZVMLObj* target = nullptr;
    std::vector<int> results;
};

TEST(ObjectMessages, AForwardFromInsideAForwardDoesNothing) {
    ForwardingFrame frame;
    std::unique_ptr<CPageObj> page(Make<CPageObj>(0xB103));
    frame.Show(page.get());
    auto* r = Make<CRectObj>(0x1008);
    page->AddObj(r);
    frame.target = r;
    r->WindowProcA(WM_MOUSEMOVE, 0, 0);
    // The first forward replays the message once; the forward inside it is refused.
    EXPECT_EQ(frame.results, (std::vector<int>{0, 1}));
    EXPECT_EQ(frame.mouse.size(), 2u);
}

// For a resource report the low word of wParam is the GURID, the high word is the kind of notice
// and lParam is the new state. The GURID 9 picks slot 0 because that slot was given 9 just before.
TEST(ObjectMessages, ResourceStateReachesItsSlot) {
    std::unique_ptr<CPageObj> page(Make<CPageObj>(0xB103));
    COnLineAttr* online = page->GetOnLineAttr();
    online->SetOnLineResourceGUID(0, 9);
    page->WindowProc(WM_NOTIFY, MAKELONG(9, ZVS_NOTIFY_RESOURCE), 4);
    EXPECT_EQ(online->GetOnLineState(0), 4);
    page->WindowProc(WM_NOTIFY, MAKELONG(9, 100), 5); // not a resource report
    EXPECT_EQ(online->GetOnLineState(0), 4);

    // Registration maps waiting RIDs to the frame's GURIDs; without the frame's list it does nothing.
    CResourceList list;
    list.RegistResource(3, 30);
    std::unique_ptr<CBackObj> back(Make<CBackObj>(0xB202));
    // Slot 1 waits for RID 3, which the list maps to 30. Slot 0 is left unset to show that
    // registration skips it.
    back->GetOnLineAttr()->SetOnLineResourceID(1, 3);
    back->WindowProc(WM_OBJ_REGISTRESOURCE, 0, 0);
    EXPECT_EQ(back->GetOnLineAttr()->GetOnLineResourceGUID(1), -100);
    back->WindowProc(WM_OBJ_REGISTRESOURCE, reinterpret_cast<WPARAM>(&list), 0);
    EXPECT_EQ(back->GetOnLineAttr()->GetOnLineResourceGUID(1), 30);
    EXPECT_EQ(back->GetOnLineAttr()->GetOnLineResourceGUID(0), -100); // no RID in slot 0
}

} // namespace
