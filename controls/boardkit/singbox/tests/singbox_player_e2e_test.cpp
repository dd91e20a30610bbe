// singbox_player_e2e_test.cpp: the karaoke song list in the real client with the real karaoke
// player: the staged BOARDKIT.OCX created from the menu's "MBANG.ZVS" item, the test host's song
// list (tests/host/host_kwd.py) over loopback, and the staged SINGBOX2.OCX under the player's class
// id. The member picks a song; the host sends a song file of the player's own format through the
// driver, then the start; the player sings it to its end (MIDI recorded, microphone scripted), its
// keep-alive and its score reach the host and the player is gone.
#include "client/shell/tests/app_fixture.h"

#include "controls/boardkit/singbox/tests/song_road_fixture.h"

#include "controls/linkward/host_frame.h"
#include "platform/prompt/prompt_recorder.h"
#include "platform/sound/recording_midi_out.h"
#include "platform/text/cp949.h"
#include "scripted_wave_in.h"
#include "song_builder.h"
#include "tests/support/test_paths.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <fstream>
#include <gmock/gmock.h>

namespace {

using linktest::TestHost;

// Eleven and a half seconds of music (a quarter is half a second) under one line of lyrics: long
// enough for one keep-alive.
singbox2::test::Bytes SongOfElevenSeconds() {
    using namespace singbox2::test;
    LyricsBuilder lyrics;
    lyrics.Info1(platform::Utf8ToCp949("노래")).Info2(platform::Utf8ToCp949("우리"), 100);
    lyrics.Line({platform::Utf8ToCp949("라"), platform::Utf8ToCp949("라")}, {60, 60}, {0, 0});
    lyrics.End();
    TrackBuilder music;
    for (int beat = 0; beat < 12; ++beat) {
        music.NoteOn(beat == 0 ? 0 : 100, 0, 64, 90).NoteOff(100, 0, 64);
    }
    return KaraokeSong({1, 0, 0, 0, 0, 0}, lyrics.Events(), Smf(100, {music.End().Chunk()}));
}

class SingboxPlayerRoadTest : public SongRoadFixture {
protected:
    // The frame's offer to open the downloaded file is declined; the player's closing question
    // (dialog 211) is answered. The karaoke dialog (213) runs modally, so it is seen from here.
    void AnswerDialogs() {
        QObject::connect(&answerer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) {
                return;
            }
            sang_ = sang_ || modal->objectName() == "213";
            if (modal->objectName() == "102") {
                if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                    dialog->reject();
                }
            } else if (modal->objectName() == "211") {
                modal->findChild<QPushButton*>("1")->click();
            }
        });
        answerer_.start(20);
    }

    platform::RecordingMidiOut midi_;
    singbox2::test::ScriptedWaveIn microphone_;
    bool sang_ = false;
};

TEST_F(SingboxPlayerRoadTest, TheRealPlayerSingsTheDeliveredSongAndItsScoreGoesToTheHost) {
    const fs::path folder = tmp_ / "songs";
    fs::create_directories(folder);
    const fs::path song = folder / "SONG0003.MID";
    const singbox2::test::Bytes bytes = SongOfElevenSeconds();
    std::ofstream(song, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const std::string service =
        R"js({"board": 1, "count": 5, "song": ")js" + song.string() + R"js(", "until": "KWD_DONE"})js";
    TestHost host(hostframe::kConnTcp, Script(service));
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    fs::copy(fs::path(lumo::test::StageRoot()) / "IMAGE" / "SINGBOX", root_ / "IMAGE" / "SINGBOX",
             fs::copy_options::recursive);
    platform::PromptRecorder prompts(platform::IDOK);
    AnswerDialogs();

    CSingboxCtrl* shown = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenSongList(host, &shown));
    QPointer<CSingboxCtrl> songs = shown;

    songs->ReportList()->SelectRow(2, TRUE);
    songs->RequestSong();
    // The song is sung inside the player's modal dialog; the player is gone once it has ended.
    ASSERT_TRUE(PumpUntil([&] { return !songs || (sang_ && songs->Player() == nullptr); }, 60000))
        << Finish(host);
    ASSERT_TRUE(songs) << Finish(host);
    const std::string downloads = app_->GetProfileString("Path", "DownDir", "");
    EXPECT_EQ(fs::path(songs->SongPath()).parent_path(), fs::path(downloads));
    EXPECT_FALSE(midi_.Messages().empty());
    PumpUntil([] { return false; }, 1000);
    EXPECT_TRUE(prompts.Texts().empty()) << prompts.Texts().front();

    songs->CloseService();
    g_pServiceManager->SendMoveCommand("KWD_DONE");
    const std::string log = Finish(host);
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U RET|1|3|"));
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U BANG_ACK|"));
    EXPECT_THAT(log, ::testing::ContainsRegex("LISTREQ U BANG_RESULT\\|[0-9]+\\|"));
    EXPECT_THAT(log, ::testing::Not(::testing::HasSubstr("BANG_CANCEL")));
}

} // namespace
