// singbox_e2e_test.cpp: the karaoke song list in the real client: the staged BOARDKIT.OCX created
// by the service-window library from the menu's "MBANG.ZVS" item, the real service manager, rings
// and driver, the test host's song list (tests/host/host_kwd.py) over loopback and the recording
// player stand-in under the karaoke player's class id. The member picks a song; the host sends the
// song file through the driver, then the start; the player gets the downloaded file's path, its
// acknowledgement and result reach the host. Screenshot of the song list.
#include "client/shell/tests/app_fixture.h"

#include "controls/boardkit/singbox/tests/song_road_fixture.h"

#include "controls/linkward/host_frame.h"
#include "libs/panehost/service_contract.h"
#include "libs/panehost/tests/recording_control.h"
#include "platform/com/module_loader.h"
#include "platform/prompt/prompt_recorder.h"
#include "tests/support/test_paths.h"

#include <QApplication>
#include <QDialog>
#include <fstream>
#include <gmock/gmock.h>

namespace {

using linktest::TestHost;

class SingboxRoadTest : public SongRoadFixture {
protected:
    // The frame's offer to open a downloaded file is declined.
    void DeclineOpening() {
        QObject::connect(&answerer_, &QTimer::timeout, [] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->objectName() == "102") {
                if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                    dialog->reject();
                }
            }
        });
        answerer_.start(50);
    }
};

TEST_F(SingboxRoadTest, ASongIsDeliveredThroughTheDriverAndSungByThePlayer) {
    const fs::path folder = fs::temp_directory_path() / ("singbox_e2e_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path song = folder / "SONG0001.SBX";
    std::ofstream(song, std::ios::binary) << "a packed song";
    const std::string service =
        R"js({"board": 1, "count": 5, "song": ")js" + song.string() + R"js(", "until": "KWD_DONE"})js";
    TestHost host(hostframe::kConnTcp, Script(service));
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    RecordingState& players = RegisterStandIns();
    platform::PromptRecorder prompts(platform::IDOK);
    DeclineOpening();

    CSingboxCtrl* songs = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenSongList(host, &songs));
    Shot("singbox_e2e_song_list.png");

    songs->ReportList()->SelectRow(1, TRUE);
    songs->RequestSong();
    ASSERT_TRUE(PumpUntil([&] { return players.Find("CSingbox2") != nullptr; }, 30000)) << Finish(host);
    const std::string downloads = app_->GetProfileString("Path", "DownDir", "");
    EXPECT_THAT(players.calls, ::testing::Contains(::testing::HasSubstr("SONG0001.SBX'")));
    EXPECT_NE(songs->SongPath().find(downloads), std::string::npos);

    RecordingControl* player = players.Find("CSingbox2");
    const std::string ack = "BANG_ACK|";
    player->Raise(ServiceEvent::EventPutSvcData,
                  {Variant(reinterpret_cast<long>(ack.c_str())), Variant(10L)});
    const std::string result = "BANG_RESULT|90|";
    player->Raise(ServiceEvent::EventServiceExit, {Variant(reinterpret_cast<long>(result.c_str()))});
    ASSERT_TRUE(PumpUntil([&] { return players.Find("CSingbox2") == nullptr; }, 20000)) << Finish(host);
    PumpUntil([] { return false; }, 1000);

    songs->CloseService();
    g_pServiceManager->SendMoveCommand("KWD_DONE");
    const std::string log = Finish(host);
    fs::remove_all(folder);
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U RET|1|4|"));
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U BANG_ACK|"));
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U BANG_RESULT|90|"));
}

} // namespace
