// frame_messages_test.cpp: the frame's own messages, the ways the program ends (close box, exit
// command, closing, the end of the desktop session) and the session clock pane, on the frame of
// an application started headless.
#include "app_fixture.h"

#include "client/session/host_dialogs/host_notice_dlg.h"
#include "client/session/service_manager.h"
#include "client/session/session_messages.h"
#include "client/shell/mainfrm.h"
#include "client/shell/resource.h"
#include "libs/panehost/service_wnd.h"
#include "libs/veskutil/menuitem.h"
#include "platform/core/clock.h"
#include "platform/text/cp949.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <gmock/gmock.h>

#include <cstring>
#include <memory>

namespace {

using ::testing::ElementsAre;

// A live service window that counts the requests to end it.
class AliveWindow : public CServiceWnd {
public:
    bool IsWindowAlive() const override { return true; }
    void Terminate() override { ++terminated; }
    int terminated = 0;
};

// The calls that reached the service-window library's bridges the tests put in place.
std::vector<std::string>& BridgeCalls() {
    static std::vector<std::string> calls;
    return calls;
}

class FrameMessagesTest : public AppTest {
protected:
    void StartFrame() {
        Start();
        frame_ = app_->GetMainFrame();
        manager_ = g_pServiceManager;
        ASSERT_NE(frame_, nullptr);
        BridgeCalls().clear();
        // A Go is allowed.
        manager_->m_result.exitFlags = SRX_GO;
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
    // Runs f on the next modal dialog once it is open.
    template <typename F> void WhenModal(F f) {
        QTimer::singleShot(0, frame_, [f] {
            PumpUntil([] { return QApplication::activeModalWidget() != nullptr; });
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                f(*dialog);
            }
        });
    }
    // Presses the button of the next modal dialog; its id goes to *name.
    void PressInNextDialog(const char* button, std::string* name) {
        WhenModal([button, name](QDialog& dialog) {
            *name = dialog.objectName().toStdString();
            dialog.findChild<QPushButton*>(button)->click();
        });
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
    EXPECT_GT(manager_->Status().SlotCount(11), 0) << "the Go went out and waits for its answer";

    // An empty path opens nothing, and the buffer is freed all the same (the sanitizer sees a leak).
    char* path = new char[1]{'\0'};
    frame_->SendMessage(WM_VIEWEROPEN, reinterpret_cast<WPARAM>(path), 1);
    frame_->SendMessage(WM_VIEWEROPEN, 0, 0);
}

TEST_F(FrameMessagesTest, ServiceWindowRequestsOfTheLibraryAndTheDriver) {
    StartFrame();
    CMenuItem item;
    // The library's install check of the web window answers "not installed, nothing to fetch".
    static int library = 0;
    manager_->m_hServiceDll = &library;
    manager_->m_bridges.CheckExistHtmlBridge = [](std::string*) -> BOOL {
        BridgeCalls().push_back("CheckExistHtml");
        return FALSE;
    };
    frame_->SendMessage(WM_OPENHTMLSERVICE, 0, reinterpret_cast<LPARAM>(&item));
    manager_->m_hServiceDll = nullptr;
    manager_->m_bridges = ServiceBridges();
    EXPECT_EQ(manager_->m_pCurrentItem, &item);
    EXPECT_TRUE(manager_->m_bWebService);
    EXPECT_FALSE(manager_->m_bWebBrowser);
    EXPECT_THAT(BridgeCalls(), ElementsAre("CheckExistHtml"));

    // Without the library the terminal window cannot be made, after the frame was readied for it.
    frame_->SendMessage(WM_TERMINALMODE, 0, 0);
    EXPECT_TRUE(manager_->IsTerminalMode());
    EXPECT_THAT(Shown(), ElementsAre("Failed to call CreateTerminalService()"));
    manager_->ClearTerminalMode();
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

    // The navigator's own state: the bar around it follows the frame's idle update rules.
    frame_->SendMessage(WM_ENABLENAVIGATOR, 1, 0);
    EXPECT_FALSE(navigator->isEnabledTo(navigator->parentWidget()));
    frame_->SendMessage(WM_SUBWINDOWCTL, 100, 0);
    EXPECT_TRUE(navigator->isEnabledTo(navigator->parentWidget()));
}

TEST_F(FrameMessagesTest, CloseBoxAsksTheLogoutQuestionWhileLoggedIn) {
    StartFrame();
    EXPECT_TRUE(frame_->OnSysCommandClose()) << "without a session the window closes";

    manager_->SetLoggedIn();
    // The question comes from a posted command: it is answered whenever it opens.
    std::string asked;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&asked] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            asked = dialog->objectName().toStdString();
            dialog->reject();
        }
    });
    answerer.start(5);
    EXPECT_FALSE(frame_->OnSysCommandClose());
    PumpUntil([&asked] { return !asked.empty(); });
    answerer.stop();
    DrainEvents();
    EXPECT_EQ(asked, "151") << "the exit command asks";
    EXPECT_TRUE(frame_->isVisible());
}

TEST_F(FrameMessagesTest, ExitCommandChoices) {
    StartFrame();
    manager_->SetLoggedIn();
    AliveWindow service;

    // Exit at once while a service that handles its own end runs: the service is told first.
    manager_->m_pServiceWnd = &service;
    manager_->m_result.exitFlags = SRX_GO | SRX_OWNGO;
    std::string asked;
    PressInNextDialog("1036", &asked);
    frame_->OnExit();
    EXPECT_EQ(asked, "151");
    EXPECT_TRUE(manager_->m_bCloseAfterExit);
    EXPECT_EQ(service.terminated, 1);
    manager_->m_bCloseAfterExit = FALSE;

    // Disconnect while the frame is disabled and no service can be left.
    manager_->m_pServiceWnd = nullptr;
    manager_->m_bFrameEnabled = FALSE;
    std::string notice;
    WhenModal([this, &notice](QDialog& choice) {
        choice.findChild<QPushButton*>("1")->click();
        WhenModal([&notice](QDialog& box) {
            if (auto* dialog = dynamic_cast<CHostNoticeDlg*>(&box)) {
                notice = platform::Cp949ToUtf8(dialog->m_strText);
            }
            box.reject();
        });
    });
    frame_->OnExit();
    PumpUntil([&notice] { return !notice.empty(); });
    EXPECT_EQ(notice, "이 서비스에서는 접속종료를 할수 없습니다.");
    EXPECT_FALSE(manager_->m_bDisconnectOnReady);
    manager_->m_bFrameEnabled = TRUE;
}

TEST_F(FrameMessagesTest, EndOfTheDesktopSession) {
    StartFrame();
    EXPECT_TRUE(frame_->SendMessage(WM_QUERYENDSESSION, 0, 0));

    manager_->SetLoggedIn();
    manager_->Lock(7);
    EXPECT_FALSE(frame_->SendMessage(WM_QUERYENDSESSION, 0, 0)) << "refused without a disconnect";
    manager_->Unlock(7);
    // The disconnect starts by asking the host about the download basket; the member gives up.
    std::string asked;
    WhenModal([&asked](QDialog& dialog) {
        asked = dialog.objectName().toStdString();
        dialog.reject();
    });
    EXPECT_FALSE(frame_->SendMessage(WM_QUERYENDSESSION, 0, 0));
    EXPECT_EQ(asked, "149");
}

TEST_F(FrameMessagesTest, ClosingEndsTheServiceAndStoresTheSessionEnd) {
    StartFrame();
    app_->WriteProfileInt("Connect Status", "Status", 1);
    // The library's kill bridge ends the service window.
    AliveWindow service;
    static int library = 0;
    manager_->m_pServiceWnd = &service;
    manager_->m_hServiceDll = &library;
    manager_->m_bridges.KillSvcBridge = [](CServiceWnd** window, BOOL alsoPresentation) {
        BridgeCalls().push_back(alsoPresentation ? "KillSvc(all)" : "KillSvc");
        *window = nullptr;
    };
    frame_->SendMessage(WM_CLOSE);
    DrainEvents();
    manager_->m_hServiceDll = nullptr;
    manager_->m_bridges = ServiceBridges();
    EXPECT_THAT(BridgeCalls(), ElementsAre("KillSvc(all)"));
    EXPECT_EQ(manager_->m_pServiceWnd, nullptr);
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
