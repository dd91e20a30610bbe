// router_test.cpp: the service manager's router and status table on the real frame of an
// application started headless: the modal lock switching the frame's bars and view, and messages
// reaching each SendTarget, held back by the first-delivery flags or dropped without a receiver.
#include "client/shell/tests/app_fixture.h"

#include "client/session/service_manager.h"
#include "client/session/session_messages.h"
#include "client/session/tests/recording_targets.h"
#include "client/shell/lumo_view.h"
#include "client/shell/mainfrm.h"

#include <gtest/gtest.h>

namespace {

// The fixture puts a recording window in the place of the manager's message target, so a test can
// tell what was routed there from what a control or service window took. The frame and manager
// pointers are fetched after Start and belong to the running application, so they must not be used
// once Stop has run.
class RouterTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Start();
        frame_ = static_cast<CLumoApp*>(app_.get())->GetMainFrame();
        manager_ = g_pServiceManager;
        ASSERT_NE(frame_, nullptr);
        // From here on the recorder takes what would go to the frame. A test of the case where the
        // frame is the target has to put the frame's handle back itself.
        manager_->m_pMsgTarget = target_.GetSafeHwnd();
    }
    void TearDown() override {
        // The controls, service windows and bridge that tests plug in are mostly locals of the
        // test body and are already destroyed here. The raw pointers to them have to be dropped
        // before Stop closes the frame.
        manager_->m_pMsgTarget = frame_->GetSafeHwnd();
        frame_->m_pNavigatorWnd = nullptr;
        frame_->m_pMemoWnd = nullptr;
        manager_->m_pServiceWnd = nullptr;
        manager_->m_pfnRecvServiceMsgBridge = nullptr;
        Stop();
        AppTest::TearDown();
    }

    // Whether the parts the lock switches are enabled: navigator bar, advertisement bar, view.
    std::vector<bool> FrameParts() const {
        return {frame_->GetNavigatorBar().isEnabled(), frame_->GetAdvertiseBar().isEnabled(),
                frame_->GetActiveView()->isEnabled()};
    }

    CMainFrame* frame_ = nullptr;
    CServiceManager* manager_ = nullptr;
    TargetWindow target_;
};

const std::vector<bool> kAllEnabled{true, true, true};
const std::vector<bool> kAllDisabled{false, false, false};

TEST_F(RouterTest, LockDisablesTheFramePartsUntilTheLastUnlock) {
    // The connect command at start-up leaves the two bars off until a session enables them.
    EXPECT_EQ(FrameParts(), (std::vector<bool>{false, false, true}));
    // Both bars are switched on first, so that the all-disabled result after the lock shows a
    // change in each of the three parts.
    frame_->EnableDialogBars(TRUE);
    EXPECT_EQ(FrameParts(), kAllEnabled);
    manager_->Lock(7);
    EXPECT_EQ(FrameParts(), kAllDisabled);
    EXPECT_TRUE(manager_->IsBusy());
    // Slot 11 is taken before slot 7 is released. The lock is therefore kept per slot: after
    // Unlock(7) the frame stays disabled on account of 11 alone.
    manager_->Lock(11);
    manager_->Unlock(7);
    EXPECT_EQ(FrameParts(), kAllDisabled);
    manager_->Unlock(11);
    EXPECT_EQ(FrameParts(), kAllEnabled);
    EXPECT_FALSE(manager_->IsBusy());

    // While the frame is disabled the last unlock leaves its two bars off.
    manager_->Lock(9);
    manager_->EnableFrame(FALSE);
    // Only slot 9 is locked, yet passing 100 brings the view back, so this argument releases a
    // slot it does not name.
    manager_->Unlock(100);
    EXPECT_EQ(FrameParts(), (std::vector<bool>{false, false, true}));
    manager_->EnableFrame(TRUE);
    EXPECT_EQ(FrameParts(), kAllEnabled);
}

TEST_F(RouterTest, NamedOperationsReadAndChangeTheStatusWord) {
    manager_->SetLoggedIn();
    manager_->SetTerminalMode();
    EXPECT_TRUE(manager_->IsLoggedIn());
    EXPECT_TRUE(manager_->IsTerminalMode());
    manager_->ClearTerminalMode();
    EXPECT_FALSE(manager_->IsTerminalMode());
    manager_->SetHostReady();
    // The comparison is exact: 0x50 is two bits, 0x40 and 0x10, so a terminal bit left behind by
    // the clear above would fail it too.
    EXPECT_EQ(manager_->Status().Flags(), 0x50u);
    manager_->ClearLoggedIn();
    EXPECT_FALSE(manager_->IsLoggedIn());
    manager_->ServiceStatus(103, 4, 'G');
    // Reading the mode changes it: 'G' is returned once, and the next read gives 'H' with no
    // status call between. The two reads cannot be merged or swapped.
    EXPECT_EQ(manager_->GetClientMode(), 'G');
    EXPECT_EQ(manager_->GetClientMode(), 'H');
}

TEST_F(RouterTest, PresentationTargetFallsBackToTheMessageTargetWindow) {
    // The last argument chooses the delivery. With 1 the window has the message before SendMsg
    // returns; with 0 it waits in the event queue until DrainEvents.
    manager_->SendMsg(2, WM_HOSTEVENT, 'E', 5, 1);
    EXPECT_EQ(target_.received, (Messages{{WM_HOSTEVENT, 'E', 5}})) << "sent at once";
    manager_->SendMsg(2, WM_HOSTEVENT, 'F', 6, 0);
    EXPECT_EQ(target_.received.size(), 1u) << "posted";
    DrainEvents();
    EXPECT_EQ(target_.received.back(), (Message{WM_HOSTEVENT, 'F', 6}));

    // The counter is static because a lambda stored in a plain function pointer cannot capture a
    // local.
    static int bridged = 0;
    manager_->m_pfnRecvServiceMsgBridge = [](LONG, WPARAM wParam, LPARAM, short) -> LONG {
        ++bridged;
        return wParam == 'T' ? 1 : 0;
    };
    target_.received.clear();
    // The bridge is asked first for both messages. It answers 1 for 'T', which ends the delivery,
    // and 0 for 'U', which then goes on to the target window.
    manager_->SendMsg(2, WM_HOSTEVENT, 'T', 0, 1);
    manager_->SendMsg(2, WM_HOSTEVENT, 'U', 0, 1);
    EXPECT_EQ(bridged, 2);
    EXPECT_EQ(target_.received, (Messages{{WM_HOSTEVENT, 'U', 0}}));
}

TEST_F(RouterTest, ServiceTargetReachesTheServiceWindowOnlyWhileTheFrameIsTheTarget) {
    RecordingService service;
    manager_->m_pServiceWnd = &service;
    manager_->SendMsg(3, WM_HOSTEVENT, 'a', 1, 1);
    EXPECT_EQ(target_.received.size(), 1u) << "a dialog that talks to the host takes it";
    EXPECT_TRUE(service.received.empty());

    manager_->m_pMsgTarget = frame_->GetSafeHwnd();
    manager_->m_bAdImageShown = TRUE; // but there is no advertisement control
    // No DrainEvents follows these two calls. The service window is called directly and gets the
    // send flag as an argument, which is why its sends read 0 and then 1.
    manager_->SendMsg(3, 1027, 'b', 2, 0);
    manager_->SendMsg(3, 1027, 'c', 3, 1);
    EXPECT_EQ(service.received, (Messages{{1027, 'b', 2}, {1027, 'c', 3}}));
    EXPECT_EQ(service.sends, (std::vector<short>{0, 1}));
    service.alive = false;
    manager_->SendMsg(3, 1027, 'd', 4, 1);
    EXPECT_EQ(service.received.size(), 2u) << "a dead service window gets nothing";
}

TEST_F(RouterTest, FirstDeliveryFlagsHoldControlDataForTheMessageTarget) {
    RecordingControl navigator;
    RecordingControl memo;
    // Without the controls their messages are dropped.
    for (short target : {4, 6, 7, 8}) {
        manager_->SendMsg(target, WM_HOSTEVENT, 'E', 0, 1);
    }
    DrainEvents();
    EXPECT_TRUE(target_.received.empty());

    frame_->m_pNavigatorWnd = &navigator;
    frame_->m_pMemoWnd = &memo;
    ASSERT_TRUE(frame_->m_bNavigatorFirstDelivery && frame_->m_bAdFirstDelivery &&
                frame_->m_bMemoFirstDelivery);
    // While their first-delivery flags are set, targets 4, 5 and 7 are diverted to the message
    // target in the order sent. The last argument of 1 does not make that immediate.
    manager_->SendMsg(4, WM_HOSTEVENT, 'E', 1, 1);
    manager_->SendMsg(5, WM_HOSTEVENT, 'R', 2, 1);
    manager_->SendMsg(7, WM_HOSTEVENT, '_', 3, 1);
    manager_->SendMsg(6, WM_MEMOCOMMAND, 9, 4, 1);
    EXPECT_TRUE(target_.received.empty()) << "posted even when sent";
    DrainEvents();
    EXPECT_EQ(target_.received,
              (Messages{{WM_HOSTEVENT, 'E', 1}, {WM_HOSTEVENT, 'R', 2}, {WM_HOSTEVENT, '_', 3}}));
    EXPECT_EQ(memo.received, (Messages{{WM_MEMOCOMMAND, 9, 4}})) << "memo commands are never held back";
    EXPECT_TRUE(navigator.received.empty());

    frame_->m_bNavigatorFirstDelivery = FALSE;
    frame_->m_bMemoFirstDelivery = FALSE;
    target_.received.clear();
    manager_->SendMsg(4, 1030, 'F', 5, 1);
    // Target 8 ends at the memo control, as 6 does, and its last argument of 0 is passed along
    // with the message.
    manager_->SendMsg(8, 1030, '?', 6, 0);
    manager_->SendMsg(0, 1030, 'x', 7, 1);
    manager_->SendMsg(9, 1030, 'x', 7, 1);
    DrainEvents();
    EXPECT_EQ(navigator.received, (Messages{{1030, 'F', 5}}));
    EXPECT_EQ(memo.received.back(), (Message{1030, '?', 6}));
    EXPECT_EQ(memo.sends.back(), 0);
    EXPECT_TRUE(target_.received.empty()) << "targets outside 1 to 8 are ignored";
}

TEST_F(RouterTest, RingAccessWithoutADriverHandsOutNothing) {
    // The outputs start with values other than null and zero, so the checks prove that a failed
    // call overwrites them and does not leave them as they were.
    char* data = reinterpret_cast<char*>(1);
    LONG length = 5;
    EXPECT_EQ(manager_->GetSvcData(&data, &length, 0), 0);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(length, 0);
    LPARAM block = 1;
    EXPECT_EQ(manager_->GetCCB(&block), 0);
    EXPECT_EQ(block, 0);
    // Nothing is checked after these three calls; the test passes if they return without a driver.
    manager_->PutSvcData("x", 2);
    manager_->UpdateSvcData(2);
    manager_->SendMsg(1, WM_HOSTCOMMAND, 'r', 0, 0);
}

} // namespace
