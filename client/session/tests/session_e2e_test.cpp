// session_e2e_test.cpp: a scripted session of the client, started headless with the real
// communication driver, against the test host (tests/host/test_host.py) over loopback TCP. After the
// login the host plays its session events; the test waits for each one's visible effect and then
// lets the host go on with a move command as the cue, and the host checks the client's answers
// byte for byte.
#include "client/session/tests/host_road_fixture.h"
#include "tests/support/test_paths.h"

#include "client/connect/connect_dlg.h"
#include "client/session/host_dialogs/host_notice_dlg.h"
#include "client/session/service_manager.h"
#include "client/session/tests/recording_targets.h"
#include "client/shell/go/go_history.h"
#include "client/shell/mainfrm.h"
#include "client/shell/resource.h"
#include "client/shell/widgets/text_edit.h"
#include "controls/linkward/host_frame.h"
#include "controls/linkward/tests/host_process.h"
#include "platform/com/module_loader.h"
#include "platform/text/cp949.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gmock/gmock.h>

#include <algorithm>
#include <deque>

namespace {

using linktest::TestHost;

// The switch sequence, a login accepted at once, the request for the service-window library that
// the install lacks, then the session events with their cues.
const char kScript[] = R"([
    {"send": "text", "text": "LumoWin test host\r\n"}, {"sleep": 0.2},
    {"send": "bytes", "hex": "1b5b393925"}, {"expect": "bytes", "hex": "1b2633320d1b2633320d"},
    {"login": {"system_info": true, "attempts": [
        {"member_id": "lumo01", "password": "test", "answer": "A", "group": "01"}]}},
    {"expect": "command", "letter": "q", "text": "CREATE_DLL|"},
    {"expect": "cue", "text": "READY"},
    {"event": "version", "version": "9830"},
    {"event": "record", "letter": "E", "fields": ["MENU"]},
    {"expect": "cue", "text": "SESSION"},
    {"event": "hint"},
    {"expect": "cue", "text": "HINT"},
    {"event": "ppp", "answer": "C"},
    {"event": "record", "letter": "K", "fields": ["GOLIST", "0"]},
    {"expect": "cue", "text": "NOTICES"},
    {"event": "record", "letter": "Q", "fields": ["E", "", "비밀번호 확인", "비밀번호를\n입력하세요"]},
    {"expect": "reply", "fields": ["E", "PWD", "pw1"]},
    {"event": "record", "letter": "Q", "fields": ["E", "", "t", "l"]},
    {"expect": "reply", "fields": ["E", "CAN", ""]},
    {"event": "record", "letter": "F", "fields": ["MENU2"]},
    {"expect": "cue", "text": "MENU"},
    {"send": "file", "letter": "M", "name": ">>>PKG.CAB", "size": 3000},
    {"serve": true}])";

class SessionRoadTest : public HostRoadTest {
protected:
    void SetUp() override {
        HostRoadTest::SetUp();
        ASSERT_EQ(platform::RegisterServer(lumo::test::BuildPath(LINKWARD_MODULE)), S_OK);
        CopyConnectPictures(lumo::test::StageRoot() + "/IMAGE");
    }
    void TearDown() override {
        if (frame_) {
            frame_->m_pNavigatorWnd = nullptr;
        }
        HostRoadTest::TearDown();
    }

    void LogIn(TestHost& host) {
        StartFor(host);
        ConnectAndWait(host);
        CloseNoticesAsTheyOpen();
    }
    // The host goes on to its next events.
    void Cue(const std::string& text) { g_pServiceManager->SendMoveCommand(text); }
    // The text was shown in a host notice box.
    bool Noticed(const std::string& text) {
        return PumpUntil([&] { return std::find(notices_.begin(), notices_.end(), text) != notices_.end(); },
                         20000);
    }
};

TEST_F(SessionRoadTest, EachSessionEventHasItsEffect) {
    TestHost host(hostframe::kConnTcp, kScript);
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    CServiceManager* manager = g_pServiceManager;
    // No service-window library in the install: the member is told, and the host is asked for it
    // in place of a navigator.
    EXPECT_THAT(ShownTexts(), ::testing::ElementsAre("Service Window Dll not found"));
    EXPECT_EQ(manager->m_nPendingKind, 1);
    EXPECT_EQ(frame_->m_pNavigatorWnd, nullptr);
    // A navigator as the library would make it, before its first data: the session start reaches
    // the frame.
    RecordingControl navigator;
    frame_->m_pNavigatorWnd = &navigator;
    Cue("READY");

    ASSERT_TRUE(PumpUntil([&] { return !frame_->m_bNavigatorFirstDelivery; }, 20000)) << host.Diagnostics();
    EXPECT_EQ(manager->m_strHostVersion, "9830");
    EXPECT_EQ(app_->GetProfileInt("Connect Status", "Status", 0), 1u);
    EXPECT_EQ(manager->m_strUserID, "lumo01");
    EXPECT_NE(manager->m_pGoAddressTable, nullptr);
    EXPECT_EQ(frame_->GetNavigatorBar().GetDockedSize().width(), 150);
    ASSERT_FALSE(navigator.received.empty());
    EXPECT_EQ(navigator.received.back().wParam, WPARAM('E'));
    EXPECT_TRUE(PumpUntil(
        [&] { return (frame_->GetToolBar().m_wndMainBar.GetState(ID_CONNECT) & TBSTATE_HIDDEN) != 0; },
        20000))
        << "the disconnect button shows";
    Cue("SESSION");

    CStatusBar& bar = frame_->GetStatusBar();
    EXPECT_TRUE(PumpUntil([&] {
        return platform::Cp949ToUtf8(bar.GetPaneText(0)) ==
               "원하는 서비스로 이동하려면 F5를 입력후 GO명을 입력하세요...";
    }));
    Cue("HINT");

    EXPECT_TRUE(Noticed("이서비스를 이용할 제한시간이 초과 하였습니다.")) << host.Diagnostics();
    EXPECT_TRUE(Noticed("해당 경로가 없습니다.")) << host.Diagnostics();
    Cue("NOTICES");

    // The two password prompts: answered, then cancelled.
    std::deque<std::string> answers{"pw1", ""};
    std::vector<std::string> titles;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto* prompt = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!prompt || prompt->objectName() != "135" || answers.empty()) {
            return;
        }
        titles.push_back(platform::ToCp949(prompt->windowTitle()));
        const std::string answer = answers.front();
        answers.pop_front();
        prompt->findChild<QLineEdit*>("1005")->setText(QString::fromStdString(answer));
        prompt->findChild<QPushButton*>(answer.empty() ? "2" : "1")->click();
    });
    answerer.start(10);
    ASSERT_TRUE(PumpUntil([&] { return answers.empty() && !QApplication::activeModalWidget(); }, 20000))
        << host.Diagnostics();
    answerer.stop();
    EXPECT_EQ(titles, (std::vector<std::string>{platform::Utf8ToCp949("비밀번호 확인"), "t"}));

    EXPECT_TRUE(PumpUntil([&] { return manager->m_bReopenZvs200 == TRUE; }, 20000)) << host.Diagnostics();
    EXPECT_EQ(navigator.received.back().wParam, WPARAM('F'));
    EXPECT_FALSE(frame_->GetGoHistory().CanGoBack());
    // The package arrives for a component the manager asked for: it takes the arrival (and forgets
    // the request) whether or not the package installs.
    manager->m_nPendingKind = 3;
    Cue("MENU");

    EXPECT_TRUE(PumpUntil([&] { return manager->m_nPendingKind == 0; }, 20000)) << host.Diagnostics();

    Stop();
    app_.reset();
    frame_ = nullptr;
    std::string log;
    EXPECT_TRUE(host.Finish(&log)) << log;
    EXPECT_THAT(log, ::testing::HasSubstr("REQUEST K 457c5057447c7077317c00")) << "E|PWD|pw1|";
}

} // namespace
