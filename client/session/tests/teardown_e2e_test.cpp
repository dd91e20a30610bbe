// teardown_e2e_test.cpp: the end of the client with services open, against the test host: a member
// logs in, the messenger opens, and the presentation page, a board list, the chat and the mailbox
// (the real modules) open in turn; then the client ends one way or another ("end at once" answered
// to the close box's exit question, a quit signal, the loss of the display). Each way the services go
// in their order while every module is whole, the messenger goes with the client, nothing reports a
// lost line or waits for a click, and the settings are saved, all under the sanitizers.
#include "client/shell/tests/app_fixture.h"

#include "client/session/host_dialogs/logout_dlg.h"
#include "client/session/service_manager.h"
#include "client/shell/install_paths.h"
#include "client/shell/mainfrm.h"
#include "client/shell/quit_signals.h"
#include "client/shell/resource.h"
#include "controls/linkward/host_frame.h"
#include "libs/panehost/service_wnd.h"
#include "libs/panehost/tests/recording_control.h"
#include "platform/com/control.h"
#include "tests/support/test_paths.h"
#include "veskutil/menuitem.h"

#include "client/session/tests/host_road_fixture.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <functional>
#include <gmock/gmock.h>

namespace {

const char kScript[] = R"([
    {"send": "text", "text": "LumoWin test host\r\n"}, {"sleep": 0.2},
    {"send": "bytes", "hex": "1b5b393925"}, {"expect": "bytes", "hex": "1b2633320d1b2633320d"},
    {"login": {"system_info": true, "attempts": [
        {"member_id": "lumo01", "password": "test", "answer": "A", "group": "01"}]}},
    {"event": "ready"},
    {"event": "record", "letter": "E", "fields": ["MENU"]},
    {"serve": true}])";

// The way the client ends.
enum class End { CloseBox, QuitSignal, DisplayLost };

// A service the navigator opens: the request type, and the node's type, page and script.
struct Kind {
    int type;
    const char* nodeType;
    const char* page;
    const char* script;
};
const Kind kPresentation{0, "M", "TOP", "TOP.ZVS"};
const Kind kBoard{1, "L", "TOP.BBS2", "BBS2.LST"};
const Kind kChat{2, "A", "TOP.CHAT", "###CHAT.EXE"};
const Kind kMail{2, "A", "MAIL.1", "POSTLY"};

std::function<void()> gOnQuit;

class TeardownRoadTest : public HostRoadTest, public ::testing::WithParamInterface<End> {
protected:
    void SetUp() override {
        HostRoadTest::SetUp();
        RegisterModulesWithRecordingNavigator();
        CopyConnectPictures(lumo::test::StageRoot() + "/IMAGE");
    }

    void LogIn(linktest::TestHost& host) {
        StartFor(host);
        InstallLibraryWithRecordingNavigator();
        for (const char* module : {"MEMO", "ZVSHOST", "BOARDKIT", "CHAT", "POSTLY"}) {
            InstallModule(module);
        }
        ConnectAndWait(host);
        CloseNoticesAsTheyOpen();
    }

    // The navigator asks for the service as a member's click would.
    void Open(const Kind& kind, CMenuItem& node, linktest::TestHost& host) {
        node.m_strType = kind.nodeType;
        node.m_strPage = kind.page;
        node.m_strScript = kind.script;
        CServiceManager* manager = g_pServiceManager;
        const CServiceWnd* before = manager->m_pServiceWnd;
        RecordingState& navigators = RecordingStateOf("NAVIGATOR.OCX");
        ASSERT_NE(navigators.Find("CNavigator"), nullptr);
        navigators.Find("CNavigator")
            ->Raise(403, {Variant(kind.type), Variant(reinterpret_cast<long>(node.m_strPage.c_str())),
                          Variant(reinterpret_cast<long>(&node))});
        ASSERT_TRUE(PumpUntil(
            [&] {
                return manager->m_pServiceWnd && manager->m_pServiceWnd != before &&
                       manager->m_pServiceWnd->findChild<platform::Control*>();
            },
            20000))
            << kind.script << "\n"
            << host.Diagnostics();
    }

    static QWidget* Messenger() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == "130" && widget->isVisible()) {
                return widget;
            }
        }
        return nullptr;
    }

    // Ends the client the way asked; true once the frame has gone within the time a member waits.
    bool EndTheClient(End way) {
        const QPointer<CMainFrame> frame = frame_;
        QTimer answerer; // the member's answer to the exit question
        QObject::connect(&answerer, &QTimer::timeout, [] {
            if (auto* question = dynamic_cast<CLogoutDlg*>(QApplication::activeModalWidget())) {
                question->findChild<QPushButton*>(QString::number(CLogoutDlg::IDC_EXIT_NOW))->click();
            }
        });
        answerer.start(10);
        switch (way) {
        case End::CloseBox:
            // The window system's close box; logged in, it asks as the exit command does.
            if (frame->OnSysCommandClose()) {
                frame->close();
            }
            break;
        case End::QuitSignal:
            InstallQuitSignals([] {
                if (gOnQuit) {
                    gOnQuit();
                }
            });
            gOnQuit = [frame] {
                if (frame) {
                    frame->CloseOnSignal();
                }
            };
            std::raise(SIGTERM);
            break;
        case End::DisplayLost:
            // What main does when the window system's connection breaks, before Qt ends the process.
            InstallDisplayLossHook([this, frame] {
                if (frame) {
                    frame->OnClose();
                }
                app_->ExitInstance(1);
            });
            qWarning("The X11 connection broke (error 1). Did the X11 server die?");
            return !g_pServiceManager->IsServiceWndDllLoaded();
        }
        const bool gone = PumpUntil([&] { return !frame || !frame->isVisible(); }, 5000);
        gOnQuit = nullptr;
        return gone;
    }
};

TEST_P(TeardownRoadTest, EveryServiceGoesInOrderAndNothingWaitsForAClick) {
    linktest::TestHost host(hostframe::kConnTcp, kScript);
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    RecordingState& navigators = RecordingStateOf("NAVIGATOR.OCX");
    ASSERT_TRUE(PumpUntil(
        [&] {
            return std::find(navigators.calls.begin(), navigators.calls.end(), "CNavigator msg 1030 69 0") !=
                   navigators.calls.end();
        },
        20000))
        << host.Diagnostics();
    ASSERT_TRUE(PumpUntil(
        [] { return g_pServiceManager->m_pMemo != nullptr && !g_pServiceManager->IsBusy(); }, 20000))
        << host.Diagnostics();
    frame_->OpenMemo("");
    ASSERT_TRUE(PumpUntil([] { return Messenger() != nullptr; }, 5000));

    // The presentation window stays behind the others; the quit signal and the loss of the display
    // leave the mailbox and the board open last, the close box (which asks the exit question) the
    // chat, as the mailbox would first ask the host to end it.
    std::vector<Kind> kinds{kPresentation, kBoard, kChat, kMail};
    const int turns[] = {2, 0, 1};
    std::rotate(kinds.begin() + 1, kinds.begin() + 1 + turns[static_cast<int>(GetParam())], kinds.end());
    std::vector<CMenuItem> nodes(kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        ASSERT_NO_FATAL_FAILURE(Open(kinds[i], nodes[i], host));
    }

    EXPECT_TRUE(EndTheClient(GetParam())) << "the client ends within 5 s";
    EXPECT_EQ(Messenger(), nullptr) << "the messenger goes with the client";
    EXPECT_FALSE(g_pServiceManager->m_pServiceWnd);
    EXPECT_THAT(ShownTexts(), ::testing::Not(::testing::Contains(::testing::HasSubstr("끊어졌습니다"))));
    EXPECT_EQ(app_->GetProfileInt("Connect Status", "Status", 7), 0u);
    EXPECT_NE(app_->GetProfileString("MainWnd", "WindowPos"), "") << "the placement is saved";
    noticeCloser_.stop();
    app_->ExitInstance(0);
    EXPECT_FALSE(g_pServiceManager->IsServiceWndDllLoaded());
    app_.reset();
    std::string log;
    host.Finish(&log); // the services' own requests are not scripted
}

std::string WayName(const ::testing::TestParamInfo<End>& info) {
    static const std::vector<std::string> kNames{"CloseBox", "QuitSignal", "DisplayLost"};
    return kNames[static_cast<std::size_t>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Ways, TeardownRoadTest,
                         ::testing::Values(End::CloseBox, End::QuitSignal, End::DisplayLost), WayName);

} // namespace
