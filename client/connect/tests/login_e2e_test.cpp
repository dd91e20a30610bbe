// login_e2e_test.cpp: the whole login road of the client, started headless with the real
// communication driver, against the test host (tests/host/test_host.py) over loopback TCP. The
// first start takes the host's address and port from the environment; the member types an ID and
// password and presses Connect; the host plays the switch sequence and the login prompt and checks
// every login packet it gets. Also the first use of a dial-up profile, which asks for the access
// number in the real dialog, and a manual login typed in the modem command window, through a
// scripted modem on a virtual serial port.
#include "client/shell/tests/app_fixture.h"
#include "tests/support/test_paths.h"

#include "client/connect/connect_dlg.h"
#include "client/connect/connection_records.h"
#include "client/connect/modem/modem_term_edit.h"
#include "client/connect/services_store.h"
#include "client/session/service_manager.h"
#include "client/shell/mainfrm.h"
#include "client/shell/resource.h"
#include "client/shell/widgets/text_edit.h"
#include "controls/linkward/host_frame.h"
#include "controls/linkward/tests/host_process.h"
#include "platform/com/module_loader.h"
#include "platform/registry/registry.h"
#include "platform/serial/port_names.h"
#include "platform/serial/virtual_port.h"
#include "platform/text/cp949.h"
#include "tests/modem/scripted_modem.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using linktest::TestHost;
using ::testing::ElementsAre;

// The host's banner and switch sequence, and the driver's answer to it.
const std::string kSwitch = R"({"send": "text", "text": "LumoWin test host\r\n"}, {"sleep": 0.2},
    {"send": "bytes", "hex": "1b5b393925"}, {"expect": "bytes", "hex": "1b2633320d1b2633320d"})";

// A login stage asking for the system information, its attempts given, then the session until the
// client leaves.
std::string LoginScript(const std::string& attempts) {
    return "[" + kSwitch + R"(, {"login": {"system_info": true, "attempts": [)" + attempts +
           R"(]}}, {"serve": true}])";
}

class LoginRoadTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_EQ(platform::RegisterServer(lumo::test::BuildPath(LINKWARD_MODULE)), S_OK);
        CopyConnectPictures(lumo::test::StageRoot() + "/IMAGE");
        fs::copy_file(fs::path(lumo::test::SourceDir()) / "client/connect/tests/data/PhoneDir.ini",
                      root_ / "BIN" / "PhoneDir.ini");
    }
    void TearDown() override {
        Leave();
        unsetenv("LUMOWIN_SERVICE_HOST");
        unsetenv("LUMOWIN_SERVICE_PORT");
        AppTest::TearDown();
    }

    // The first start, with the LAN profile pointing at the host when one is given.
    void StartClient(const TestHost* host = nullptr) {
        if (host) {
            setenv("LUMOWIN_SERVICE_HOST", "127.0.0.1", 1);
            setenv("LUMOWIN_SERVICE_PORT", std::to_string(host->port).c_str(), 1);
        }
        Start();
        frame_ = app_->GetMainFrame();
        ASSERT_NE(frame_, nullptr);
        ASSERT_NE(frame_->m_wndLinkward.GetControl(), nullptr) << "the real driver is created";
        dialog_ = frame_->GetConnectDlg();
        ASSERT_NE(dialog_, nullptr);
    }
    // The member leaves: the frame closes and the program ends, which drops the line.
    void Leave() {
        if (app_) {
            Stop();
            app_.reset();
        }
    }
    void TypeLogin(const std::string& memberId, const std::string& password) {
        dialog_->findChild<QComboBox*>("1196")->setEditText(platform::FromCp949(memberId));
        dialog_->findChild<CTextEdit*>("1197")->SetText(password);
    }
    QPushButton* Button(UINT id) const { return dialog_->findChild<QPushButton*>(QString::number(id)); }
    void Press(UINT id) { Button(id)->click(); }
    std::vector<bool> Buttons() const {
        return {Button(1)->isEnabled(), Button(2)->isEnabled(), Button(1000)->isEnabled()};
    }
    std::string Status() const { return platform::Cp949ToUtf8(dialog_->GetStatusText()); }
    std::string PortPane() {
        CStatusBar& bar = frame_->GetStatusBar();
        return platform::Cp949ToUtf8(bar.GetPaneText(bar.CommandToIndex(ID_INDICATOR_PORT)));
    }
    bool LoggedIn() {
        return PumpUntil([this] { return frame_->GetConnectDlg() == nullptr; }, 20000);
    }
    bool Shown(const std::string& text) {
        return PumpUntil(
            [&] {
                const auto texts = ShownTexts();
                return std::find(texts.begin(), texts.end(), text) != texts.end();
            },
            20000);
    }
    // After the member has left, whether the host played its whole script.
    ::testing::AssertionResult HostPlayed(TestHost& host) {
        Leave();
        std::string log;
        if (host.Finish(&log)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << log;
    }
    // Connect with that ID and password on a fresh client; the login must be accepted at once.
    void LogInAtOnce(const std::string& memberId, const std::string& password, const std::string& group) {
        TestHost host(hostframe::kConnTcp,
                      LoginScript(R"({"member_id": ")" + memberId + R"(", "password": ")" + password +
                                  R"(", "answer": "A", "group": ")" + group + R"("})"));
        ASSERT_NE(host.port, 0) << host.Diagnostics();
        StartClient(&host);
        EXPECT_EQ(PortPane(), "신규가입 / LAN-127.0.0.1") << "the LAN profile, from the environment";
        TypeLogin(memberId, password);
        Press(CConnectDlg::IDC_CONNECT);
        ASSERT_TRUE(LoggedIn()) << "status: " << Status() << "\n" << host.Diagnostics();
        EXPECT_EQ(g_pServiceManager->m_pMsgTarget, frame_->GetSafeHwnd());
        EXPECT_FALSE(frame_->IsConnectDlgActive());
        EXPECT_EQ(g_pServiceManager->m_strUserGroupType, group);
        // The install holds no service-window library: the accepted login asks the host for it.
        EXPECT_THAT(ShownTexts(), ElementsAre("Service Window Dll not found"));
        EXPECT_TRUE(HostPlayed(host));
    }

    CMainFrame* frame_ = nullptr;
    CConnectDlg* dialog_ = nullptr;
};

TEST_F(LoginRoadTest, MemberLogsInAtTheFirstConnect) {
    LogInAtOnce("lumo01", "test", "01");
}

TEST_F(LoginRoadTest, GuestNeedsNoPassword) {
    LogInAtOnce("GUEST", "", "");
}

TEST_F(LoginRoadTest, WrongPasswordKeepsTheLineAndTheNextConnectSendsOnlyThePacket) {
    // The host checks that the second packet comes without the system information, on the same
    // line (a second connect would meet no listener).
    TestHost host(hostframe::kConnTcp,
                  LoginScript(R"({"member_id": "lumo01", "password": "wrong", "answer": "C"},
                                 {"member_id": "lumo01", "password": "test", "answer": "A", "group": "02"})"));
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    StartClient(&host);
    TypeLogin("lumo01", "wrong");
    Press(CConnectDlg::IDC_CONNECT);
    ASSERT_TRUE(Shown("비밀번호가 맞지 않습니다.")) << "status: " << Status() << "\n" << host.Diagnostics();
    EXPECT_TRUE(dialog_->IsConnecting());
    EXPECT_TRUE(Button(CConnectDlg::IDC_CONNECT)->isEnabled());

    TypeLogin("lumo01", "test");
    Press(CConnectDlg::IDC_CONNECT);
    ASSERT_TRUE(LoggedIn()) << "status: " << Status() << "\n" << host.Diagnostics();
    EXPECT_EQ(g_pServiceManager->m_strUserGroupType, "02");
    EXPECT_TRUE(HostPlayed(host));
}

TEST_F(LoginRoadTest, CancelWhileConnectingHangsUp) {
    TestHost host(hostframe::kConnTcp,
                  R"([{"send": "text", "text": "LumoWin test host\r\n"}, {"expect": "closed"}])");
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    StartClient(&host);
    TypeLogin("GUEST", "");
    Press(CConnectDlg::IDC_CONNECT);
    // The host's banner on the status line: the line is up.
    ASSERT_TRUE(PumpUntil([this] { return Status() == "LumoWin test host"; }, 20000)) << Status();
    EXPECT_TRUE(dialog_->IsConnecting());

    Press(CConnectDlg::IDC_CANCEL);
    EXPECT_FALSE(dialog_->IsConnecting());
    std::string log;
    EXPECT_TRUE(host.Finish(&log)) << log;
    EXPECT_EQ(frame_->GetConnectDlg(), dialog_) << "the member may connect again";
    EXPECT_TRUE(PumpUntil([this] { return Buttons() == std::vector<bool>{true, true, true}; }));
}

TEST_F(LoginRoadTest, FirstUseOfTheDialUpProfileAsksForTheAccessNumber) {
    StartClient();
    ASSERT_EQ(TheProfileList().nSelected, 0) << "without a host given, the dial-up profile";
    ASSERT_EQ(TheLoginList().FirstUse, 1u);
    TypeLogin("GUEST", "");

    QString shown;
    std::vector<std::string> numbers;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* asked = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            shown = asked->objectName();
            const auto* list = asked->findChild<QListWidget*>("1273");
            for (int i = 0; list && i < list->count(); ++i) {
                numbers.push_back(list->item(i)->text().toStdString());
            }
            asked->reject();
            closer.stop();
        }
    });
    closer.start(10);
    Press(CConnectDlg::IDC_CONNECT);

    EXPECT_EQ(shown, "225");
    EXPECT_THAT(numbers, ElementsAre("01411", "01421", "01431")) << "the phone book's first area";
    EXPECT_EQ(TheLoginList().FirstUse, 0u) << "asked only once";
    EXPECT_FALSE(dialog_->IsConnecting());
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, true, false})) << "only Cancel is left";
}

TEST_F(LoginRoadTest, ManualLoginTypedInTheModemCommandWindow) {
    TestHost host(hostframe::kConnSerial,
                  LoginScript(R"({"member_id": "GUEST", "password": "", "answer": "A"})"));
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    StartClient();
    // COM3 is a scripted modem whose calls reach the host.
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, platform::kSerialCommKey, &key), ERROR_SUCCESS);
    const std::string device = "virtual:manual-login";
    RegSetValueEx(key, "COM3", 0, REG_SZ, reinterpret_cast<const BYTE*>(device.c_str()),
                  static_cast<DWORD>(device.size() + 1));
    RegCloseKey(key);
    auto pair = std::make_shared<platform::VirtualSerialPair>();
    platform::RegisterVirtualSerialPair("manual-login", pair);
    lumotest::ScriptedModem modem(pair);
    modem.SetPeerFactory([&](const std::string&) { return std::make_unique<lumotest::TcpPeer>(host.port); });

    CONNECTION_PROFILE& profile = *TheProfileList().profiles[0];
    ASSERT_EQ(profile.nNetwork, 0);
    profile.nComPort = 3;
    profile.nLoginMethod = 1;
    TheLoginList().FirstUse = 0;
    TypeLogin("GUEST", "");

    // The member dials by hand in the window, and watches the terminal.
    std::string terminal;
    bool typed = false;
    QElapsedTimer elapsed;
    elapsed.start();
    QTimer member;
    QObject::connect(&member, &QTimer::timeout, [&] {
        auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!window || window->objectName() != "165") {
            return;
        }
        auto* edit = window->findChild<CModemTermEdit*>("1171");
        ASSERT_NE(edit, nullptr);
        terminal = edit->GetText();
        if (elapsed.elapsed() > 20000) {
            window->reject(); // gives up as the member would: Cancel ends the window's run
            return;
        }
        // The member waits for the driver's word that the port is ready.
        if (!typed && !terminal.empty()) {
            typed = true;
            for (const char c : std::string("atdt0145\r")) {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(c)));
                QApplication::sendEvent(edit, &press);
            }
        }
    });
    member.start(20);
    Press(CConnectDlg::IDC_CONNECT);
    member.stop();
    ASSERT_TRUE(typed) << "the manual-login window ran";
    EXPECT_NE(terminal.find("CONNECT"), std::string::npos) << terminal;
    EXPECT_NE(terminal.find("LumoWin test host"), std::string::npos) << terminal;
    EXPECT_EQ(modem.Dialed(), (std::vector<std::string>{"0145"}));
    ASSERT_TRUE(LoggedIn()) << "status: " << Status() << "\n" << host.Diagnostics();
    EXPECT_TRUE(HostPlayed(host));
    platform::UnregisterVirtualSerialPair("manual-login");
}

} // namespace
