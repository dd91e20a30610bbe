// frame_mgr_test.cpp: opening frames into engine windows and laying them out: centring, scroll bars,
// the total size a text asks for, frame-text ids, replacing and refocusing frames, pop-ups, spawned
// windows and the engine-window messages, with frame texts served by the host control's side.
#include "frame_test_support.h"

#include "zvscore/resource.h"
#include "zvscore/resource_mgr.h"

#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// For a child window, geometry() is relative to its parent, so these two give the frame's place in
// the engine window's client, negative once it is scrolled out to the left or top.
int ClientX(const CFrameObj* frame) {
    return frame->GetFrameWnd()->geometry().x();
}
int ClientY(const CFrameObj* frame) {
    return frame->GetFrameWnd()->geometry().y();
}

// Half of the free space goes to each side: (800 - 600) / 2 = 100, and (600 - 335) / 2 = 132.5,
// cut to 132.
TEST(FrameLayout, CentresAFrameThatFits) {
    EngineHost host(800, 600);
    host.AddFixture("A.ZVS", "FR 0 0 0 0 600 335\n");
    const int fid = host.Open("A.ZVS");
    // The request is already out when Open returns; the positions are checked only after Settle.
    ASSERT_EQ(host.Requests(ZVSREQ_FRAMEFILE).size(), 1u);
    EXPECT_EQ(host.Requests(ZVSREQ_FRAMEFILE)[0].text, "A.ZVS");
    host.Settle();
    CFrameObj* frame = host.wnd->GetFrameObj(fid);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->GetFrameWnd(), nullptr);
    CFrameMgr* mgr = host.wnd->GetFrameMgr();
    EXPECT_EQ(mgr->GetXOffset(), 100);
    EXPECT_EQ(mgr->GetYOffset(), 132);
    EXPECT_EQ(ClientX(frame), 100);
    EXPECT_EQ(ClientY(frame), 132);
    EXPECT_TRUE(frame->GetFrameWnd()->isVisible());
    EXPECT_FALSE(host.wnd->IsScrollBarShown(false));
    EXPECT_FALSE(host.wnd->IsScrollBarShown(true));
    EXPECT_STREQ(frame->GetWindowTitle(), "A");
}

// Only the width is too large, 600 against 500, but both bars appear and the vertical one stays
// disabled. The height still fits, so the frame remains centred vertically at 132 while its
// horizontal offset is 0.
TEST(FrameLayout, ScrollsWhatDoesNotFit) {
    // With the bars shown, the client is 500 x 600.
    EngineHost host(500 + CZVSWnd::kBarSize, 600 + CZVSWnd::kBarSize);
    host.AddFixture("A.ZVS", "FR 0 0 0 0 600 335\n");
    host.AddFixture("POP.ZVS", "FR 0 0 0 0 900 900\n");
    const int fid = host.Open("A.ZVS");
    host.Open("POP.ZVS", 1);
    host.Settle();
    CFrameMgr* mgr = host.wnd->GetFrameMgr();
    EXPECT_EQ(host.wnd->GetClientSize(), QSize(500, 600));
    const tagSCROLLSTATE& h = host.wnd->GetHScroll();
    EXPECT_EQ(h.min, 0);
    EXPECT_EQ(h.max, 600);
    EXPECT_EQ(h.page, 500);
    EXPECT_TRUE(host.wnd->IsScrollBarEnabled(false));
    EXPECT_TRUE(host.wnd->IsScrollBarShown(true));
    EXPECT_FALSE(host.wnd->IsScrollBarEnabled(true)); // shown, disabled
    EXPECT_EQ(mgr->GetXOffset(), 0);
    EXPECT_EQ(mgr->GetYOffset(), 132);
    // The pop-up takes no part: the total area is the child frame's.
    EXPECT_EQ(*mgr->GetTFrameArea(), (RECT{0, 0, 600, 335}));

    CFrameObj* frame = host.wnd->GetFrameObj(fid);
    // The pop-up's position is kept to show further down that scrolling the engine window does not
    // move it.
    CWndFrame* popup = ZVSMgr::GetSpawnZVSMgr()->SearchFrame("POP.ZVS")->GetFrameWnd();
    const QPoint popupAt = popup->pos();
    // Half the client is 250, but the range ends at 600 - 500 = 100, so the frame stops at -100. A
    // line step is 5, which brings it back to -95.
    host.wnd->OnHScroll(SB_PAGEDOWN, 0); // half the client
    EXPECT_EQ(ClientX(frame), -100);     // limited to the range's end
    host.wnd->OnHScroll(SB_LINEUP, 0);
    EXPECT_EQ(ClientX(frame), -95);
    host.wnd->OnHScroll(SB_TOP, 0);
    EXPECT_EQ(ClientX(frame), 0);
    host.wnd->OnHScroll(SB_THUMBTRACK, 40);
    EXPECT_EQ(ClientX(frame), -40);
    EXPECT_EQ(popup->pos(), popupAt);

    // A bar's own line-down arrow goes through the same rule.
    host.wnd->findChildren<QScrollBar*>()[0]->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(ClientX(frame), -45);
}

// The frame is 3 pixels wider than the client, so a step of 5 is cut to 3 and the next one moves
// nothing.
TEST(FrameLayout, ALineStepStopsAtTheEndOfTheRange) {
    EngineHost host(500 + CZVSWnd::kBarSize, 600 + CZVSWnd::kBarSize);
    host.AddFixture("A.ZVS", "FR 0 0 0 0 503 700\n"); // too tall, so the bars are there
    const int fid = host.Open("A.ZVS");
    host.Settle();
    host.wnd->OnHScroll(SB_LINEDOWN, 0);
    EXPECT_EQ(ClientX(host.wnd->GetFrameObj(fid)), -3);
    host.wnd->OnHScroll(SB_LINEDOWN, 0);
    EXPECT_EQ(ClientX(host.wnd->GetFrameObj(fid)), -3);
}

// The TS line sets the total to 800 x 600, so the frame lies at (900 - 800) / 2 = 50 and (700 -
// 600) / 2 = 50 and not where its own size would centre it.
TEST(FrameLayout, TotalSizeFromTheTextIsHeld) {
    EngineHost host(900, 700);
    host.AddFixture("A.ZVS", "TS 800 600\nFR 0 0 0 0 600 335\n");
    const int fid = host.Open("A.ZVS");
    host.Settle();
    CFrameMgr* mgr = host.wnd->GetFrameMgr();
    EXPECT_EQ(mgr->GetTFrameWidth(), 800);
    EXPECT_EQ(mgr->GetTFrameHeight(), 600);
    EXPECT_EQ(ClientX(host.wnd->GetFrameObj(fid)), 50);
    EXPECT_EQ(ClientY(host.wnd->GetFrameObj(fid)), 50);
    host.wnd->ResetTFrameSize();
    // The extra pixel is there to bring about a new layout. With the held size gone, the frame's
    // own width counts: (901 - 600) / 2 = 150.5, cut to 150.
    host.wnd->resize(901, 700);
    EXPECT_EQ(ClientX(host.wnd->GetFrameObj(fid)), 150);
}

TEST(FrameMgr, FrameTextIdsAndReopening) {
    EngineHost host;
    host.AddFixture("A.ZVS", "FR 0 0 0 0 100 100\n");
    host.AddFixture("B.ZVS", "FR 0 0 100 0 200 100\n");
    CFrameMgr* mgr = host.wnd->GetFrameMgr();
    EXPECT_EQ(host.Open("A.ZVS", 0, 5), 5);
    // The frame can translate ids under its frame-text id right after opening, before Settle.
    EXPECT_NE(host.wnd->GetFrameObj(5)->ConvertRIDtoGURID(0x7001), -1);
    host.Settle();
    const std::size_t asked = host.Requests(ZVSREQ_FRAMEFILE).size();
    CFrameObj* first = host.wnd->GetFrameObj(5);

    // The same id and name: the frame stays, nothing loads again.
    EXPECT_EQ(host.Open("A.ZVS", 0, 5), 5);
    EXPECT_EQ(host.wnd->GetFrameObj(5), first);
    EXPECT_EQ(host.Requests(ZVSREQ_FRAMEFILE).size(), asked);
    // Reopening the same name under the same id has used up no new frame-text id.
    EXPECT_EQ(mgr->GetFrameTextID(), 0x7001);

    // Another name under the id replaces it.
    EXPECT_EQ(host.Open("B.ZVS", 0, 5), 5);
    host.Settle();
    EXPECT_EQ(mgr->GetNodeNum(), 1);
    EXPECT_STREQ(mgr->GetNameByFID(5), "B.ZVS");
    EXPECT_EQ(host.Requests(ZVSREQ_FRAMEFILE).back().text, "B.ZVS");
    EXPECT_EQ(mgr->GetFIDByName("A.ZVS"), -1);

    // The number is the last one given out. After 0x7FFF the next opening wraps round to 0x7000,
    // which C.ZVS gets although no text is registered for it.
    mgr->SetFrameTextID(0x7FFF);
    const int c = host.Open("C.ZVS", 0, 6);
    EXPECT_NE(host.wnd->GetFrameObj(c)->ConvertRIDtoGURID(0x7000), -1);
    // The ids are walked in ascending order, and -1 ends the walk.
    EXPECT_EQ(mgr->FindFirstFrameID(), 5);
    EXPECT_EQ(mgr->FindNextFrameID(5), 6);
    EXPECT_EQ(mgr->FindNextFrameID(6), -1);
    // A frame has no highest object id until one is set, which -1 shows; an id without a frame
    // gives -1 for the calls below too.
    EXPECT_EQ(mgr->GetMaxObjID(6), -1);
    EXPECT_EQ(mgr->SetMaxObjID(6, 40), 1);
    EXPECT_EQ(mgr->GetMaxObjID(6), 40);
    EXPECT_EQ(mgr->SetMaxObjID(9, 1), -1);
    EXPECT_EQ(mgr->UpdateFrame(9, nullptr), -1);
    EXPECT_EQ(mgr->CreateFrame(nullptr, 0, -1, 1, nullptr), -1);
}

// A last argument of 0 posts the opening and returns the highest id plus one as a forecast.
// Nothing is reserved, so both calls name the same id; on delivery the first opening takes it and
// the second moves on to the next. A caller must not rely on the returned id while other openings
// are waiting.
TEST(FrameMgr, PostedOpeningsPredictTheSameIdAndGetConsecutiveOnes) {
    EngineHost host;
    CSpawnZVSMgr* spawn = ZVSMgr::GetSpawnZVSMgr();
    const int max = spawn->GetMaxFID();
    const int a = spawn->CreateFrame(nullptr, "A.ZVS", 0, -1, 1, nullptr, 0);
    const int b = spawn->CreateFrame(nullptr, "B.ZVS", 0, -1, 1, nullptr, 0);
    EXPECT_EQ(a, max + 1);
    EXPECT_EQ(b, max + 1);
    EXPECT_EQ(host.wnd->GetFrameMgr()->GetNodeNum(), 0); // posted: nothing yet
    TestContainer::DeliverPosted();
    EXPECT_EQ(host.wnd->GetFrameMgr()->GetFIDByName("A.ZVS"), max + 1);
    EXPECT_EQ(host.wnd->GetFrameMgr()->GetFIDByName("B.ZVS"), max + 2);
}

TEST(SpawnMgr, RequestsAcrossEngineWindows) {
    CSpawnZVSMgr* spawn = ZVSMgr::GetSpawnZVSMgr();
    EXPECT_EQ(spawn->CreateFrame(nullptr, "A.ZVS", 0, 3, 1, nullptr, 1), -1); // no engine window
    {
        EngineHost host;
        host.AddFixture("MAIN.ZVS", "FR 0 0 0 0 300 200\nMF 9 SPAWN SUB.ZVS 1 Sub\n");
        host.AddFixture("SUB.ZVS", "FR 0 0 0 0 320 240\n");
        host.AddFixture("OTHER.ZVS", "FR 0 0 0 0 10 10\n");
        host.Open("MAIN.ZVS", 0, 1);
        host.Settle();
        // The MF line in the main text has opened a second engine window holding frame 9.
        ASSERT_EQ(spawn->GetNodeNum(), 2);
        CZVSWnd* spawned = spawn->SearchZVSWnd(9);
        ASSERT_NE(spawned, nullptr);
        EXPECT_NE(spawned, host.wnd);
        EXPECT_EQ(spawned->IsPopupWindow(), 1);
        EXPECT_TRUE(spawned->isWindow());
        EXPECT_EQ(spawned->windowTitle(), QStringLiteral("Sub"));
        EXPECT_EQ(spawned->size(), QSize(320, 240)); // the client takes its frames' size
        EXPECT_EQ(spawn->SearchZVSWnd("MAIN.ZVS"), host.wnd);

        // A null window is the first one created, even with spawned windows about.
        EXPECT_EQ(spawn->CreateFrame(nullptr, "OTHER.ZVS", 0, 4, 1, nullptr, 1), 4);
        EXPECT_EQ(spawn->SearchZVSWnd(4), host.wnd);

        // The two overloads report a miss differently: an unknown name gives -1, an unknown id -2.
        EXPECT_EQ(spawn->DeleteFrame("NONE.ZVS", 1), -1);
        EXPECT_EQ(spawn->DeleteFrame(77, 1), -2);
        // With 0 as the last argument the deletion is only posted; the 1 means accepted, and the
        // frame can be found until the message is delivered.
        EXPECT_EQ(spawn->DeleteFrame(4, 0), 1);
        EXPECT_NE(spawn->SearchFrame(4), nullptr); // posted
        TestContainer::DeliverPosted();
        EXPECT_EQ(spawn->SearchFrame(4), nullptr);

        // Closing the spawned window removes its frames and its entry; the others stay.
        spawned->close();
        // Closing leaves the deletion of the window pending, so it is carried out before the
        // entries are counted.
        FlushDeferredDeletes();
        EXPECT_EQ(spawn->GetNodeNum(), 1);
        EXPECT_EQ(spawn->SearchFrame(9), nullptr);
        EXPECT_NE(spawn->SearchFrame(1), nullptr);

        // The message clears the frames of this window together with the total size they had.
        host.wnd->SendMessage(WM_ZVS_NEWFRAME);
        EXPECT_EQ(host.wnd->GetFrameMgr()->GetNodeNum(), 0);
        EXPECT_EQ(host.wnd->GetFrameMgr()->GetTFrameWidth(), 0);
    }
    EXPECT_EQ(spawn->GetNodeNum(), 0);
}

// Going away takes two steps: the posted message has to be delivered, then the deferred deletion
// carried out. The one entry left is the host's own window.
TEST(SpawnMgr, DestroyMessageAndReset) {
    EngineHost host;
    CSpawnZVSMgr* spawn = ZVSMgr::GetSpawnZVSMgr();
    CZVSWnd* other = spawn->CreateSpawnZVS(&host, 1, "x");
    ASSERT_NE(other, nullptr);
    other->PostMessage(WM_ZVS_DESTROYWND);
    TestContainer::DeliverPosted();
    FlushDeferredDeletes();
    EXPECT_EQ(spawn->GetNodeNum(), 1);

    // The limit applies to spawned windows beside the host's own, and the window destroyed above
    // no longer takes up a place.
    for (int i = 0; i < CSpawnZVSMgr::kMaxSpawned; ++i) {
        ASSERT_NE(spawn->CreateSpawnZVS(&host, 1, nullptr), nullptr);
    }
    EXPECT_EQ(spawn->CreateSpawnZVS(&host, 1, nullptr), nullptr);
    host.AddFixture("A.ZVS", "FR 0 0 0 0 10 10\n");
    host.Open("A.ZVS", 0, 2);
    // The reset drops the host's own window from the list as well, so afterwards only the managers
    // are asked.
    spawn->ResetAllSpawnZVS();
    EXPECT_EQ(spawn->GetNodeNum(), 0);
    EXPECT_EQ(ZVSMgr::GetResourceMgr()->GetNodeNum(), 0);
    EXPECT_EQ(ZVSMgr::GetStreamMgr()->GetStreamNum(), 0);
}

// Every text that arrives opens another frame of the same name, with -1 asking for a new id, so
// only the frame limit ends the chain.
TEST(FrameMgr, ATextThatOpensItselfStopsAtTheFrameLimit) {
    EngineHost host;
    host.AddFixture("LOOP.ZVS", "FR 0 0 0 0 10 10\nMF -1 NORMAL LOOP.ZVS 1\n");
    host.Open("LOOP.ZVS");
    // The bound of 100 rounds ends the test even if the limit is not reached.
    for (int i = 0; i < 100 && host.wnd->GetFrameMgr()->GetNodeNum() < CFrameMgr::kMaxFrames; ++i) {
        host.Settle();
    }
    // One more round after the limit shows that no further frame gets in.
    host.Settle();
    EXPECT_EQ(host.wnd->GetFrameMgr()->GetNodeNum(), CFrameMgr::kMaxFrames);
    EXPECT_EQ(host.Open("ANOTHER.ZVS"), ZVSMgr::GetSpawnZVSMgr()->GetMaxFID() + 1); // predicted ...
    EXPECT_EQ(host.wnd->GetFrameMgr()->GetFIDByName("ANOTHER.ZVS"), -1);            // ... and refused
}

} // namespace

namespace {

TEST(SpawnMgr, MessagesForWindowsAndFramesThatAreGone) {
    EngineHost host;
    CSpawnZVSMgr* spawn = ZVSMgr::GetSpawnZVSMgr();
    host.AddFixture("A.ZVS", "FR 0 0 0 0 100 100\n");
    host.Open("A.ZVS", 0, 3);
    host.Settle();
    CWndFrame* wnd = spawn->SearchFrame(3)->GetFrameWnd();
    // These messages are still waiting when the frame is deleted at once below, so their delivery
    // meets a window whose frame is gone.
    wnd->PostMessage(WM_MOUSEMOVE, 0, PointParam(5, 5));
    wnd->PostMessage(WM_FRAME_SETFOCUS, 0x1234, 0); // no object of the frame
    wnd->PostMessage(WM_LBUTTONDOWN, 0, PointParam(5, 5));
    spawn->DeleteFrame(3, 1);
    TestContainer::DeliverPosted();
    FlushDeferredDeletes();
    EXPECT_EQ(spawn->SearchFrame(3), nullptr);

    // An opening posted to a window destroyed before it is delivered is dropped with its block.
    CZVSWnd* other = spawn->CreateSpawnZVS(&host, 1, nullptr);
    spawn->CreateFrame(other, "A.ZVS", 0, 4, 1, "t", 0);
    // Sent, not posted, so the window is destroyed ahead of the opening that is still waiting for
    // it.
    other->SendMessage(WM_ZVS_DESTROYWND);
    FlushDeferredDeletes();
    TestContainer::DeliverPosted();
    EXPECT_EQ(spawn->SearchFrame(4), nullptr);

    // A request block the manager did not make is not taken.
    tagOPENFRAME forged;
    host.wnd->SendMessage(WM_ZVS_OPENFRAME, 0, reinterpret_cast<LPARAM>(&forged));
    // Frame 3 was deleted above and frame 4 never came about, so any frame counted here would stem
    // from this block.
    EXPECT_EQ(host.wnd->GetFrameMgr()->GetNodeNum(), 0);
}

} // namespace
