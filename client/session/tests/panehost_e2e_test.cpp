// panehost_e2e_test.cpp: the client with the real service-window library (Panehost.so) and the real
// communication driver, started headless against the test host over loopback TCP. The program
// folder holds the library alone, or the library with the recording control modules standing in
// for the navigator and the board controls; the host checks every request byte for byte.
#include "client/shell/tests/app_fixture.h"

#include "client/connect/connect_dlg.h"
#include "client/session/host_dialogs/host_notice_dlg.h"
#include "client/session/service_manager.h"
#include "client/shell/install_paths.h"
#include "client/shell/lumo_view.h"
#include "client/shell/mainfrm.h"
#include "client/shell/module_registration.h"
#include "client/shell/widgets/text_edit.h"
#include "controls/linkward/host_frame.h"
#include "libs/panehost/service_contract.h"
#include "libs/panehost/tests/recording_control.h"
#include "platform/com/module_loader.h"
#include "platform/text/cp949.h"
#include "tests/support/test_paths.h"
#include "veskutil/menuitem.h"

#include "client/session/tests/host_road_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>

namespace {

using linktest::TestHost;

const char kLogin[] = R"(
    {"send": "text", "text": "LumoWin test host\r\n"}, {"sleep": 0.2},
    {"send": "bytes", "hex": "1b5b393925"}, {"expect": "bytes", "hex": "1b2633320d1b2633320d"},
    {"login": {"system_info": true, "attempts": [
        {"member_id": "lumo01", "password": "test", "answer": "A", "group": "01"}]}},)";

fs::path RecordingModule(const char* name) {
    return fs::path(lumo::test::BinaryDir()) / "bin" / "recording" / name;
}

class PanehostRoadTest : public HostRoadTest {
protected:
    void SetUp() override {
        HostRoadTest::SetUp();
        RegisterModulesWithRecordingNavigator();
        // The board's class id is the program folder's stand-in's, not the staged board control's.
        ASSERT_EQ(platform::UnregisterServer(lumo::test::StagedModule("BOARDKIT.OCX")), S_OK);
        CopyConnectPictures(lumo::test::StageRoot() + "/IMAGE");
    }

    // Starts the client, puts the library (and the given recording modules) into its program
    // folder, and logs in.
    void LogIn(TestHost& host, const std::vector<const char*>& modules) {
        StartFor(host);
        programFolder_ = app_->GetProfileString("Path", "ExeDir", "");
        fs::create_directories(programFolder_);
        fs::copy_file(lumo::test::StagedModule(install::kServiceWindowLibrary),
                      programFolder_ / install::kServiceWindowLibrary);
        for (const char* module : modules) {
            fs::copy_file(RecordingModule(module), programFolder_ / module);
        }
        ConnectAndWait(host);
        CloseNoticesAsTheyOpen();
    }
    bool Called(RecordingState& state, const std::string& call, int timeoutMs = 20000) {
        return PumpUntil(
            [&] { return std::find(state.calls.begin(), state.calls.end(), call) != state.calls.end(); },
            timeoutMs);
    }
    // The client runs until the host has played its script to the end; then it stops.
    std::string Finish(TestHost& host) {
        std::string log;
        EXPECT_TRUE(host.Finish(&log)) << log;
        noticeCloser_.stop();
        Stop();
        app_.reset();
        FreeLoadedModules();
        return log;
    }
};

TEST_F(PanehostRoadTest, ABareProgramFolderAsksForTheNavigatorWithoutABox) {
    TestHost host(hostframe::kConnTcp, std::string("[") + kLogin + R"(
        {"expect": "command", "letter": "q", "text": "NAVI9830.CAB|"}])");
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host, {});
    ASSERT_TRUE(PumpUntil([] { return g_pServiceManager->m_nPendingKind == 8; }, 20000))
        << host.Diagnostics();
    EXPECT_THAT(ShownTexts(), ::testing::IsEmpty());
    Finish(host);
}

TEST_F(PanehostRoadTest, TheRecordingControlsRunAListServiceThroughTheLibrary) {
    TestHost host(hostframe::kConnTcp, std::string("[") + kLogin + R"(
        {"expect": "command", "letter": "q", "text": "MEMO9830.CAB|"},
        {"event": "ready"},
        {"event": "record", "letter": "E", "fields": ["MENU"]},
        {"expect": "cue", "text": "TOP.BBS2"},
        {"event": "record", "letter": "L", "fields": ["LIST", "12"], "split": 4, "cue": "HALF"},
        {"expect": "command", "letter": "L", "text": "NEXT|2|"},
        {"event": "record", "letter": "K", "fields": ["GOLIST", "0"]},
        {"expect": "cue", "text": "EXIT"},
        {"expect": "command", "letter": "q", "text": "CHAT9830.CAB|"}])");
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host, {"NAVIGATOR.OCX", "BOARDKIT.OCX"});
    CServiceManager* manager = g_pServiceManager;

    // The navigator registered itself and lives in its bar; the memo control is asked for.
    RecordingState& navigators = RecordingStateOf("NAVIGATOR.OCX");
    ASSERT_TRUE(PumpUntil([&] { return navigators.Find("CNavigator") != nullptr; }, 20000))
        << host.Diagnostics();
    RecordingControl* navigator = navigators.Find("CNavigator");
    EXPECT_EQ(navigator->parentWidget()->parentWidget(), &frame_->GetNavigatorBar());
    EXPECT_THAT(ShownTexts(), ::testing::IsEmpty());
    // Host ready answers the request; the session start reaches the navigator.
    EXPECT_TRUE(Called(navigators, "CNavigator msg 1030 69 0")) << host.Diagnostics();

    // The member opens a board: the navigator asks for the service of a list node.
    RecordingState& boards = RecordingStateOf("BOARDKIT.OCX");
    std::vector<std::string> pulls;
    bool unserved = false;
    boards.onMessage = [&](RecordingControl& board, UINT msg, WPARAM letter, LPARAM lParam) {
        if (msg != WM_HOSTEVENT) {
            return;
        }
        if (letter != 'L') {
            unserved = true;
            board.Raise(1, {Variant(short(2)), Variant(int(WM_HOSTEVENT)), Variant(letter), Variant(lParam),
                            Variant(short(0))});
            return;
        }
        for (;;) {
            char* data = nullptr;
            LONG length = 0;
            board.Raise(600, {Variant(reinterpret_cast<long>(&data)),
                              Variant(reinterpret_cast<long>(&length)), Variant(short(2))});
            pulls.emplace_back(data ? std::string(data, static_cast<std::size_t>(length)) : std::string());
            if (!data) {
                break;
            }
            // The first pull takes the first field only; the next sees the rest again.
            board.Raise(601, {Variant(int(pulls.size() == 2 ? 5 : length))});
        }
    };
    CMenuItem node;
    node.m_strType = "L";
    node.m_strPage = "TOP.BBS2";
    node.m_strScript = "BBS2.LST";
    navigator->Raise(403, {Variant(1), Variant(reinterpret_cast<long>(node.m_strPage.c_str())),
                           Variant(reinterpret_cast<long>(&node))});
    ASSERT_TRUE(PumpUntil([&] { return boards.Find("CBbs") != nullptr; }, 20000)) << host.Diagnostics();
    RecordingControl* board = boards.Find("CBbs");
    std::vector<std::string> started;
    std::copy_if(boards.calls.begin(), boards.calls.end(), std::back_inserter(started),
                 [](const std::string& call) { return call.find(" msg ") == std::string::npos; });
    ASSERT_GE(started.size(), 2u);
    EXPECT_EQ(started[0], "CBbs 3 put " + std::to_string(reinterpret_cast<long>(&node)));
    EXPECT_EQ(started[1], "CBbs 2 13");
    EXPECT_EQ(manager->m_result.frameFlags, 0x0C0B1000u);
    EXPECT_EQ(manager->GetExitFlags(), 0x610u);
    ASSERT_NE(manager->m_pServiceWnd, nullptr);
    DrainEvents();
    EXPECT_EQ(manager->m_pServiceWnd->geometry(), frame_->GetActiveView()->rect());
    EXPECT_EQ(board->size(), manager->m_pServiceWnd->size());

    // The record comes in two frames: nothing while it is incomplete, then all of it.
    ASSERT_TRUE(PumpUntil([&] { return pulls.size() == 1; }, 20000)) << host.Diagnostics();
    EXPECT_EQ(pulls[0], "");
    manager->SendMoveCommand("HALF");
    ASSERT_TRUE(PumpUntil([&] { return pulls.size() == 4; }, 20000)) << host.Diagnostics();
    EXPECT_EQ(pulls[1], std::string("LIST|12|\0", 9));
    EXPECT_EQ(pulls[2], std::string("12|\0", 4));
    EXPECT_EQ(pulls[3], "");

    // The control's request: its record, then the command with its letter.
    const std::string request("NEXT|2|\0", 8);
    board->Raise(602, {Variant(reinterpret_cast<long>(request.data())), Variant(int(request.size()))});
    board->Raise(1, {Variant(short(1)), Variant(int(WM_HOSTCOMMAND)), Variant(WPARAM('L')), Variant(2L),
                     Variant(short(0))});
    // A letter the board does not serve goes back to the frame, which shows the Go answer.
    EXPECT_TRUE(PumpUntil(
        [&] {
            return std::find(notices_.begin(), notices_.end(), "해당 경로가 없습니다.") != notices_.end();
        },
        20000))
        << host.Diagnostics();
    EXPECT_TRUE(unserved);

    // The screen with the service running.
    EXPECT_TRUE(frame_->grab().save(QString::fromStdString(lumo::test::ScreenshotDir()) +
                                    "/panehost_board_service.png"));

    // The board ends: its window closes and the navigator shows the node again.
    navigators.calls.clear();
    board->Raise(8, {Variant(reinterpret_cast<long>(&node))});
    EXPECT_TRUE(Called(navigators, "CNavigator 6 " + std::to_string(reinterpret_cast<long>(&node)) + " 0"));
    EXPECT_TRUE(PumpUntil([&] { return manager->m_pServiceWnd == nullptr; }));
    manager->SendMoveCommand("EXIT");

    // A chat node needs the chat control, which is not there.
    CMenuItem chat;
    chat.m_strType = "A";
    chat.m_strPage = "TOP.CHAT";
    chat.m_strScript = "###CHAT.EXE";
    navigator->Raise(403, {Variant(2), Variant(reinterpret_cast<long>(chat.m_strPage.c_str())),
                           Variant(reinterpret_cast<long>(&chat))});
    EXPECT_TRUE(PumpUntil([&] { return manager->m_nPendingKind == 2; }, 20000));
    boards.onMessage = nullptr;
    const std::string log = Finish(host);
    EXPECT_THAT(log, ::testing::HasSubstr("REQUEST N 544f502e4242533200")) << "TOP.BBS2";
}

} // namespace
