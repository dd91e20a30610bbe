// frame_messages_test.cpp: the frame's own messages, the ways the program ends (close box, exit
// command, closing, the end of the desktop session) and the session clock pane, on the frame of
// an application started headless.
#include "app_fixture.h"

#include "client/session/recv_msg_target.h"
#include "client/session/service_manager.h"
#include "client/session/session_messages.h"
#include "client/shell/mainfrm.h"
#include "client/shell/resource.h"
#include "libs/veskutil/menuitem.h"
#include "platform/core/clock.h"
#include "platform/text/cp949.h"

#include <gmock/gmock.h>

#include <cstring>
#include <memory>

// What the stand-ins of the service manager's session operations and the frame's commands were
// asked (interim_dispatch.cpp).
std::vector<std::string>& InterimCallLog();
extern DWORD g_dwInterimExitFlags;

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AliveWindow : public CRecvMsgTarget {
public:
    bool IsWindowAlive() const override { return true; }
    LONG RecvMsg(LONG msg, WPARAM wParam, LPARAM lParam, short) override {
        received.push_back({static_cast<UINT>(msg), wParam, lParam});
        return 0;
    }
    std::vector<std::tuple<UINT, WPARAM, LPARAM>> received;
};

class FrameMessagesTest : public AppTest {
protected:
    void StartFrame() {
        Start();
        frame_ = app_->GetMainFrame();
        manager_ = g_pServiceManager;
        ASSERT_NE(frame_, nullptr);
        InterimCallLog().clear();
        g_dwInterimExitFlags = 0;
        shownAtStart_ = prompts_->Shown().size();
    }
    void TearDown() override {
        if (manager_) {
            manager_->m_pServiceWnd = nullptr;
            manager_->Unlock(100);
            manager_->ClearLoggedIn();
            Stop();
        }
        AppTest::TearDown();
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (std::size_t i = shownAtStart_; i < prompts_->Shown().size(); ++i) {
            texts.push_back(platform::Cp949ToUtf8(prompts_->Shown()[i].text));
        }
        return texts;
    }
    std::string ClockPane() {
        CStatusBar& bar = frame_->GetStatusBar();
        return bar.GetPaneText(bar.CommandToIndex(ID_INDICATOR_CONNECTTIME));
    }

    CMainFrame* frame_ = nullptr;
    CServiceManager* manager_ = nullptr;
    std::size_t shownAtStart_ = 0;
};

TEST_F(FrameMessagesTest, GoRequestCopiesTheSendersTextThenGoes) {
    StartFrame();
    frame_->SendMessage(WM_GOREQUEST, 0, reinterpret_cast<LPARAM>(new std::string("MAIL.200")));
    EXPECT_THAT(InterimCallLog(), ElementsAre("GoTo(MAIL.200)"));

    // An empty path opens nothing, and the buffer is freed all the same (the sanitizer sees a leak).
    char* path = new char[1]{'\0'};
    frame_->SendMessage(WM_VIEWEROPEN, reinterpret_cast<WPARAM>(path), 1);
    frame_->SendMessage(WM_VIEWEROPEN, 0, 0);
}

TEST_F(FrameMessagesTest, ServiceWindowRequestsOfTheLibraryAndTheDriver) {
    StartFrame();
    CMenuItem item;
    frame_->SendMessage(WM_OPENHTMLSERVICE, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(manager_->m_pCurrentItem, &item);
    EXPECT_TRUE(manager_->m_bWebService);
    EXPECT_FALSE(manager_->m_bWebBrowser);
    frame_->SendMessage(WM_TERMINALMODE, 0, 0);
    EXPECT_THAT(InterimCallLog(), ElementsAre("OpenHtmlService()", "CreateTerminalService"));
    manager_->m_pCurrentItem = nullptr;
}

TEST_F(FrameMessagesTest, SubWindowControlShowsAndHidesTheNavigatorAndEnablesIt) {
    StartFrame();
    auto* navigator = new QWidget(&frame_->GetNavigatorBar());
    navigator->setObjectName(QString::number(IDC_NAVIGATOR));
    navigator->show();
    frame_->SendMessage(WM_SUBWINDOWCTL, 3002, SW_HIDE);
    EXPECT_TRUE(navigator->isHidden());
    frame_->SendMessage(WM_SUBWINDOWCTL, 3002, SW_SHOWNORMAL);
    EXPECT_FALSE(navigator->isHidden());

    frame_->SendMessage(WM_ENABLENAVIGATOR, 1, 0);
    EXPECT_FALSE(navigator->isEnabled());
    frame_->SendMessage(WM_SUBWINDOWCTL, 100, 0);
    EXPECT_TRUE(navigator->isEnabled());
}

TEST_F(FrameMessagesTest, CloseBoxAsksTheLogoutQuestionWhileLoggedIn) {
    StartFrame();
    EXPECT_TRUE(frame_->OnSysCommandClose()) << "without a session the window closes";

    manager_->SetLoggedIn();
    EXPECT_FALSE(frame_->OnSysCommandClose());
    DrainEvents();
    EXPECT_THAT(Shown(), ElementsAre("logout")) << "the exit command asks";
    EXPECT_TRUE(frame_->isVisible());
}

TEST_F(FrameMessagesTest, ExitCommandChoices) {
    StartFrame();
    manager_->SetLoggedIn();
    AliveWindow service;

    // Exit at once while a service that handles its own end runs: the service is told first.
    manager_->m_pServiceWnd = &service;
    g_dwInterimExitFlags = 0x100;
    prompts_->QueueReply(platform::IDNO);
    frame_->OnExit();
    EXPECT_TRUE(manager_->m_bCloseAfterExit);
    EXPECT_THAT(InterimCallLog(), ElementsAre("TerminateService"));

    // Disconnect while the frame is disabled and no service can be left.
    manager_->m_pServiceWnd = nullptr;
    manager_->m_bFrameEnabled = FALSE;
    prompts_->QueueReply(platform::IDYES);
    frame_->OnExit();
    EXPECT_THAT(Shown(), ElementsAre("logout", "logout", "이 서비스에서는 접속종료를 할수 없습니다."));
    manager_->m_bFrameEnabled = TRUE;
}

TEST_F(FrameMessagesTest, EndOfTheDesktopSession) {
    StartFrame();
    EXPECT_TRUE(frame_->SendMessage(WM_QUERYENDSESSION, 0, 0));

    manager_->SetLoggedIn();
    manager_->Lock(7);
    EXPECT_FALSE(frame_->SendMessage(WM_QUERYENDSESSION, 0, 0));
    EXPECT_THAT(InterimCallLog(), IsEmpty()) << "refused without a disconnect";
    manager_->Unlock(7);
    EXPECT_FALSE(frame_->SendMessage(WM_QUERYENDSESSION, 0, 0));
    EXPECT_THAT(InterimCallLog(), ElementsAre("OnDisconnect"));
}

TEST_F(FrameMessagesTest, ClosingEndsTheServiceAndStoresTheSessionEnd) {
    StartFrame();
    app_->WriteProfileInt("Connect Status", "Status", 1);
    frame_->SendMessage(WM_CLOSE);
    DrainEvents();
    EXPECT_THAT(InterimCallLog(), ElementsAre("KillService"));
    EXPECT_EQ(app_->GetProfileInt("Connect Status", "Status", 1), 0u);
    EXPECT_FALSE(app_->GetProfileString("MainWnd", "WindowPos").empty());
    manager_ = nullptr;
    app_->ExitInstance(0);
}

TEST_F(FrameMessagesTest, ClockPaneCountsTheSessionModuloOneDay) {
    platform::TestClock clock;
    const auto start = std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 50));
    clock.SetWallTime(start);
    StartFrame();
    clock.Advance(1000);
    EXPECT_EQ(ClockPane(), "00:00:00") << "outside a session";
    manager_->SetLoggedIn();
    clock.SetWallTime(start + std::chrono::hours(25) + std::chrono::seconds(5));
    clock.Advance(1000);
    EXPECT_EQ(ClockPane(), "01:00:05");
}

} // namespace
