// frame_session_test.cpp: how the frame ends a session, with a stand-in service window answering
// the exit questions: the disconnect command (the service asked first, the basket question, the
// ending page), the logout record, the exit command's choices, the tear-down after the line is
// gone, and the re-login command's lock and memo handling when the member cancels.
#include "client/shell/tests/frame_fixture.h"

#include "client/connect/relogin_dlg.h"
#include "client/session/session_messages.h"
#include "client/shell/resource.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

std::vector<short> g_opened;
int g_navigatorDestroyed = 0;
int g_memoDestroyed = 0;
int g_memoCreated = 0;
CMemoProxy* g_recreated = nullptr;

class FrameSessionTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        LogIn();
        g_opened.clear();
        g_navigatorDestroyed = g_memoDestroyed = g_memoCreated = 0;
        manager_->m_hServiceDll = this;
        manager_->m_bridges.DMOpenZVSBridge = [](short id, BOOL) { g_opened.push_back(id); };
    }

    // The exit command with the logout choice answered.
    void Exit(int choice) {
        logoutChoice_ = choice;
        frame_->SendMessage(WM_COMMAND, ID_APP_EXIT, 0);
        DrainEvents();
    }
    bool FrameClosed() const { return app_->GetMainFrame() == nullptr; }

    StandInService service_;
    StandInMemo memo_;
    StandInMemo recreated_;
};

// "장바구니에 파일이 있습니다. ..."
const std::string kBasketQuestion =
    "장바구니에 파일이 있습니다. 다운 받으시겠습니까?\n다운받지 않으시면 자동 삭제 됩니다.";

} // namespace

TEST_F(FrameSessionTest, DisconnectAsksTheServiceFirst) {
    struct Case {
        const char* what;
        DWORD flags;
        BOOL willing;
        bool parked;
    };
    const Case cases[] = {
        {"asked and willing", SRX_ASKEXIT, TRUE, true},
        {"handles it itself", SRX_OWNGO, FALSE, true},
        {"asked and refusing: basket and ending page", SRX_ASKEXIT, FALSE, false},
        {"nothing to ask", 0, TRUE, false},
    };
    for (const Case& c : cases) {
        service_.exitPossible = c.willing;
        SetService(&service_, c.flags);
        frame_->OnDisconnect();
        EXPECT_EQ(manager_->m_bDisconnectOnReady != FALSE, c.parked) << c.what;
        EXPECT_EQ(service_.calls,
                  c.parked ? std::vector<std::string>{"Terminate"} : std::vector<std::string>{})
            << c.what;
        EXPECT_EQ(g_opened, c.parked ? std::vector<short>{} : std::vector<short>{202}) << c.what;
        EXPECT_EQ(frame_->isEnabled(), c.parked) << c.what;
        manager_->m_bDisconnectOnReady = FALSE;
        service_.calls.clear();
        g_opened.clear();
        frame_->setEnabled(true);
    }
}

TEST_F(FrameSessionTest, BasketQuestionChoosesBetweenBasketAndEndingPage) {
    manager_->m_bBagItemInsertion = TRUE;
    prompts_->QueueReply(platform::IDNO);
    frame_->OnDisconnect();
    EXPECT_EQ(ShownTexts().back(), kBasketQuestion);
    EXPECT_EQ(g_opened, std::vector<short>{202});
    EXPECT_FALSE(frame_->isEnabled());
    frame_->setEnabled(true);
    g_opened.clear();

    // Yes opens the basket; cancelled in a terminal service it logs out at once.
    SetService(&service_, SRX_TERMINAL);
    prompts_->QueueReply(platform::IDYES);
    frame_->OnDisconnect();
    EXPECT_TRUE(g_opened.empty());
    // Each disconnect first asks the host about the basket; the basket asks for its list.
    EXPECT_EQ(TakeHostCommands(),
              (std::vector<DriverCall>{HostCommand('U', "BBYE|"), HostCommand('U', "BBYE|"),
                                       HostCommand('U', "BAGLIST|"), HostCommand('U', "BYE|")}));
    EXPECT_EQ(dialogs_, (std::vector<std::string>{"149", "149", "150"}));
    EXPECT_TRUE(manager_->IsBusy());
    manager_->Unlock(9);
    EXPECT_TRUE(manager_->IsBusy()) << "slot 9 was taken twice";
}

TEST_F(FrameSessionTest, SendByeHoldsTheLockTwice) {
    frame_->SendBye();
    EXPECT_EQ(TakeHostCommands(), std::vector<DriverCall>{HostCommand('U', "BYE|")});
    manager_->Unlock(9);
    EXPECT_TRUE(manager_->IsBusy());
    manager_->Unlock(9);
    EXPECT_FALSE(manager_->IsBusy());
}

TEST_F(FrameSessionTest, ExitChoicesWhileLoggedIn) {
    // Disconnect: the disconnect command runs (ending page).
    Exit(platform::IDOK);
    EXPECT_EQ(g_opened, std::vector<short>{202});
    EXPECT_FALSE(frame_->m_bExitAfterDisconnect);
    frame_->setEnabled(true);
    g_opened.clear();

    // Disconnect and exit: the same, and the end of the disconnect will close the program.
    Exit(1037);
    EXPECT_EQ(g_opened, std::vector<short>{202});
    EXPECT_TRUE(frame_->m_bExitAfterDisconnect);
    frame_->setEnabled(true);
    frame_->m_bExitAfterDisconnect = FALSE;
    g_opened.clear();

    // With the frame disabled a service that cannot be asked keeps the session.
    manager_->m_bFrameEnabled = FALSE;
    SetService(&service_, SRX_GO);
    Exit(platform::IDOK);
    ASSERT_FALSE(notices_.empty());
    EXPECT_EQ(notices_.back(), "이 서비스에서는 접속종료를 할수 없습니다.");
    EXPECT_TRUE(g_opened.empty());
    // ... and one that agrees is told to end, the disconnection waiting for it.
    service_.exitPossible = TRUE;
    SetService(&service_, SRX_GO | SRX_ASKEXIT);
    Exit(1037);
    EXPECT_EQ(service_.calls, std::vector<std::string>{"Terminate"});
    EXPECT_TRUE(manager_->m_bDisconnectOnReady);
    EXPECT_TRUE(frame_->m_bExitAfterDisconnect);
    manager_->m_bDisconnectOnReady = FALSE;
    manager_->m_bFrameEnabled = TRUE;
    service_.calls.clear();

    // Exit at once in a service that handles it: the exit waits for the service.
    SetService(&service_, SRX_GO | SRX_OWNGO);
    Exit(1036);
    EXPECT_TRUE(manager_->m_bCloseAfterExit);
    EXPECT_EQ(service_.calls, std::vector<std::string>{"Terminate"});
    EXPECT_FALSE(FrameClosed());

    // Cancel does nothing.
    Exit(platform::IDCANCEL);
    EXPECT_FALSE(FrameClosed());
}

TEST_F(FrameSessionTest, ExitAtOnceWithoutServiceWindowClosesTheProgram) {
    // The service's bits still ask for it, but its window is gone.
    SetService(nullptr, SRX_GO | SRX_OWNGO);
    Exit(1036);
    EXPECT_TRUE(FrameClosed());
}

TEST_F(FrameSessionTest, ExitLoggedOutClosesUnlessTheServiceHandlesIt) {
    manager_->ClearLoggedIn();
    SetService(&service_, SRX_OWNGO);
    frame_->SendMessage(WM_COMMAND, ID_APP_EXIT, 0);
    DrainEvents();
    EXPECT_TRUE(manager_->m_bCloseAfterExit);
    EXPECT_FALSE(FrameClosed());
    SetService(nullptr, 0);
    frame_->SendMessage(WM_COMMAND, ID_APP_EXIT, 0);
    DrainEvents();
    EXPECT_TRUE(FrameClosed());
}

TEST_F(FrameSessionTest, TearDownAfterTheLineIsGone) {
    StandInMemo memo;
    frame_->m_pMemoWnd = &memo;
    manager_->m_bridges.DestroyMemoBuddyOcxBridge = [](CMemoProxy** slot) {
        ++g_memoDestroyed;
        *slot = nullptr;
    };
    manager_->m_bridges.DestroyNavigatorOcxBridge = [](CNavigatorProxy** slot) {
        ++g_navigatorDestroyed;
        *slot = nullptr;
    };
    frame_->m_bAdFirstDelivery = FALSE;
    manager_->Lock(9);
    manager_->Lock(11);
    frame_->OnDisconnected();
    EXPECT_FALSE(manager_->IsLoggedIn());
    EXPECT_EQ(frame_->GetStatusBar().GetPaneText(0),
              "\xC1\xA2\xBC\xD3\xC0\xBB \xC1\xBE\xB7\xE1 \xC7\xD5\xB4\xCF\xB4\xD9.");
    EXPECT_TRUE(frame_->m_bAdFirstDelivery);
    EXPECT_EQ(g_memoDestroyed, 1);
    EXPECT_EQ(g_navigatorDestroyed, 1);
    EXPECT_EQ(frame_->m_pMemoWnd, nullptr);
    // The viewer's class is not installed here.
    EXPECT_EQ(ShownTexts().back(), "Failed to create CViewer\n");
    EXPECT_FALSE(manager_->IsBusy()) << "slot 9 and then every slot released";
}

TEST_F(FrameSessionTest, ReloginCancelledKeepsTheLockAndTheMemoWindow) {
    memo_.buddyShown = TRUE;
    frame_->m_pMemoWnd = &memo_;
    g_recreated = &recreated_;
    manager_->m_bridges.DestroyMemoBuddyOcxBridge = [](CMemoProxy** slot) {
        ++g_memoDestroyed;
        *slot = nullptr;
    };
    manager_->m_bridges.CreateMemoBuddyOcxBridge = [](CMemoProxy** slot, QWidget*, UINT id) -> BOOL {
        ++g_memoCreated;
        *slot = id == 32911 ? g_recreated : nullptr;
        return TRUE;
    };
    manager_->Lock(11);
    HWND targetDuringDialog = nullptr;
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<CReloginDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        targetDuringDialog = manager_->m_pMsgTarget;
        dialog->reject();
    });
    frame_->OnRelogin();
    EXPECT_NE(targetDuringDialog, frame_->GetSafeHwnd());
    EXPECT_EQ(manager_->m_pMsgTarget, frame_->GetSafeHwnd());
    EXPECT_EQ(g_memoDestroyed, 1);
    EXPECT_EQ(g_memoCreated, 1);
    EXPECT_EQ(frame_->m_pMemoWnd, &recreated_);
    EXPECT_TRUE(recreated_.buddyShown) << "the buddy window shows again";
    manager_->Unlock(11);
    EXPECT_FALSE(manager_->IsBusy()) << "slot 9 back as it was";
}

TEST_F(FrameSessionTest, ReloginInServiceHandlingItWaitsForTheService) {
    SetService(&service_, SRX_GO | SRX_OWNGO);
    frame_->OnRelogin();
    EXPECT_TRUE(manager_->m_bReloginAfterExit);
    EXPECT_EQ(service_.calls, std::vector<std::string>{"Terminate"});
    EXPECT_EQ(manager_->m_result.exitFlags, SRX_GO);
    EXPECT_FALSE(manager_->IsBusy());
}
