// chat_e2e_test.cpp: the chat in the real client, headless, against the test host over loopback:
// the member logs in, the navigator (its recording stand-in, as the other end-to-end runs open
// services) asks for the chat page, the service-window library creates CHAT.OCX in the frame, and
// the host's chat stage answers the page's move command and plays the lobby. The control holds the
// frame's modal lock until 20 seconds have passed on the test clock; closing it in its lobby
// stores its identity and ends the service.
#include "client/shell/tests/app_fixture.h"

#include "client/session/service_manager.h"
#include "client/shell/install_paths.h"
#include "client/shell/lumo_view.h"
#include "client/shell/mainfrm.h"
#include "client/shell/module_registration.h"
#include "controls/linkward/host_frame.h"
#include "libs/panehost/tests/recording_control.h"
#include "platform/com/module_loader.h"
#include "platform/core/clock.h"
#include "platform/registry/registry_values.h"
#include "tests/support/test_paths.h"
#include "veskutil/menuitem.h"

#include "client/session/tests/host_road_fixture.h"

#include <QProcess>
#include <algorithm>
#include <cstdlib>
#include <gmock/gmock.h>

namespace {

const char kScript[] = R"([
    {"send": "text", "text": "LumoWin test host\r\n"}, {"sleep": 0.2},
    {"send": "bytes", "hex": "1b5b393925"}, {"expect": "bytes", "hex": "1b2633320d1b2633320d"},
    {"login": {"system_info": true, "attempts": [
        {"member_id": "lumo01", "password": "test", "answer": "A", "group": "01"}]}},
    {"expect": "command", "letter": "q", "text": "MEMO9830.CAB|"},
    {"event": "ready"},
    {"event": "record", "letter": "E", "fields": ["MENU"]},
    {"chat": {"page": "TOP.CHAT",
              "waiting": [["민수", "minsu"], ["길동", "hong"], ["별님", "star"]],
              "rooms": [["1", "O", "2/10", "hong", "즐거운 대화방", [["길동", "hong"], ["민수", "minsu"]]],
                        ["3", "O", "10/10", "chul", "꽉 찬 방",
                         [["a", "a1"], ["b", "b2"], ["c", "c3"], ["d", "d4"], ["e", "e5"],
                          ["f", "f6"], ["g", "g7"], ["h", "h8"], ["i", "i9"], ["j", "j0"]]]],
              "then": [{"expect": "cue", "text": "LOBBY"}]}},
    {"serve": true}])";

// How the host logs the driver's acknowledgement of a record.
const char kZeroAck[] = "b'\\x00\\x00\\x00\\x00'";

class ChatRoadTest : public HostRoadTest {
protected:
    void SetUp() override {
        HostRoadTest::SetUp();
        RegisterModulesWithRecordingNavigator();
        CopyConnectPictures(lumo::test::StageRoot() + "/IMAGE");
    }

    // The client with the library, the navigator stand-in and the chat module in its program
    // folder, logged in.
    void LogIn(linktest::TestHost& host) {
        setenv("LUMOWIN_SERVICE_HOST", "127.0.0.1", 1);
        setenv("LUMOWIN_SERVICE_PORT", std::to_string(host.port).c_str(), 1);
        Start();
        frame_ = app_->GetMainFrame();
        ASSERT_NE(frame_, nullptr);
        programFolder_ = app_->GetProfileString("Path", "ExeDir", "");
        fs::create_directories(programFolder_);
        fs::copy_file(lumo::test::StagedModule(install::kServiceWindowLibrary),
                      programFolder_ / install::kServiceWindowLibrary);
        fs::copy_file(fs::path(lumo::test::BinaryDir()) / "bin" / "recording" / "NAVIGATOR.OCX",
                      programFolder_ / "NAVIGATOR.OCX");
        fs::copy_file(lumo::test::StagedModule("CHAT.OCX"), programFolder_ / "CHAT.OCX");
        CConnectDlg* dialog = frame_->GetConnectDlg();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QComboBox*>("1196")->setEditText("lumo01");
        dialog->findChild<CTextEdit*>("1197")->SetText("test");
        dialog->findChild<QPushButton*>(QString::number(CConnectDlg::IDC_CONNECT))->click();
        ASSERT_TRUE(PumpUntil([this] { return frame_->GetConnectDlg() == nullptr; }, 20000))
            << host.Diagnostics();
        CloseNoticesAsTheyOpen();
    }
};

TEST_F(ChatRoadTest, TheChatOpensFromTheNavigatorHoldsTheLockAndClosesFromItsLobby) {
    linktest::TestHost host(hostframe::kConnTcp, kScript);
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    CServiceManager* manager = g_pServiceManager;
    RecordingState& navigators = RecordingStateOf("NAVIGATOR.OCX");
    ASSERT_TRUE(PumpUntil([&] { return navigators.Find("CNavigator") != nullptr; }, 20000))
        << host.Diagnostics();
    RecordingControl* navigator = navigators.Find("CNavigator");
    // The session start has reached the navigator.
    ASSERT_TRUE(PumpUntil(
        [&] {
            return std::find(navigators.calls.begin(), navigators.calls.end(), "CNavigator msg 1030 69 0") !=
                   navigators.calls.end();
        },
        20000))
        << host.Diagnostics();
    ASSERT_TRUE(PumpUntil([&] { return !manager->IsBusy(); }, 20000)) << host.Diagnostics();

    CMenuItem chat;
    chat.m_strType = "A";
    chat.m_strPage = "TOP.CHAT";
    chat.m_strScript = "###CHAT.EXE";
    navigator->Raise(403, {Variant(2), Variant(reinterpret_cast<long>(chat.m_strPage.c_str())),
                           Variant(reinterpret_cast<long>(&chat))});
    // The lobby's four panes in the service window.
    const auto pane = [&](const char* id) -> QWidget* {
        return manager->m_pServiceWnd ? manager->m_pServiceWnd->findChild<QWidget*>(id) : nullptr;
    };
    ASSERT_TRUE(PumpUntil([&] { return pane("502") != nullptr; }, 20000)) << host.Diagnostics();
    // The control took the lock and set its timer just before its lobby appeared.
    const DWORD shown = GetTickCount();
    for (const char* id : {"503", "504", "505"}) {
        EXPECT_NE(pane(id), nullptr) << id;
    }
    EXPECT_TRUE(manager->m_pServiceWnd->IsWindowAlive());
    EXPECT_EQ(chat.m_nItemData != 0, true);
    EXPECT_TRUE(manager->IsBusy());

    // The host answers the page's move command with the start event and plays the lobby's two
    // records, each acknowledged with four zero bytes after those of the login and the session start.
    ASSERT_TRUE(PumpUntil(
        [&] {
            const std::string& log = host.Output();
            std::size_t acks = 0;
            for (std::size_t at = log.find(kZeroAck); at != std::string::npos;
                 at = log.find(kZeroAck, at + 1)) {
                ++acks;
            }
            return acks >= 4;
        },
        20000))
        << host.Diagnostics();
    manager->SendMoveCommand("LOBBY");
    DrainEvents();
    {
        // The rest of the 20 seconds passes on the test clock (the line waits meanwhile).
        const DWORD elapsed = GetTickCount() - shown;
        ASSERT_LT(elapsed, 19'000u);
        platform::TestClock clock;
        clock.Advance(19'000 - elapsed);
        DrainEvents();
        EXPECT_TRUE(manager->IsBusy());
        clock.Advance(1'000);
        DrainEvents();
        EXPECT_FALSE(manager->IsBusy());
    }
    EXPECT_TRUE(
        frame_->grab().save(QString::fromStdString(lumo::test::ScreenshotDir()) + "/chat_e2e_lobby.png"));

    manager->m_pServiceWnd->Terminate();
    EXPECT_TRUE(
        PumpUntil([&] { return !manager->m_pServiceWnd || !manager->m_pServiceWnd->IsWindowAlive(); }, 5000));
    EXPECT_EQ(pane("502"), nullptr);
    // The login wrote the member's ID where the chat control reads it, so the chat keeps it.
    EXPECT_EQ(platform::ReadRegistryString(HKEY_CURRENT_USER, "Software\\Orvane\\CHAT\\CHATINFO", "ID"),
              "lumo01");
    EXPECT_EQ(platform::ReadRegistryString(HKEY_CURRENT_USER, "Software\\Orvane\\CHAT\\CHATINFO", "TYPE"),
              "A");
    EXPECT_THAT(ShownTexts(), ::testing::IsEmpty());

    noticeCloser_.stop();
    Stop();
    app_.reset();
    std::string log;
    EXPECT_TRUE(host.Finish(&log)) << log;
    EXPECT_THAT(log, ::testing::Not(::testing::HasSubstr("CHAT9830.CAB")));
}

} // namespace
