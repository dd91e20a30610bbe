// sing_dlg_test.cpp: the karaoke dialog, headless: its layouts, the failures of its start, the
// buttons and bars, the notifications of a song being sung, the microphone's score, the question
// after the song and the ends of the dialog.
#include "controls/singbox2/again_dlg.h"
#include "controls/singbox2/level_bar.h"
#include "controls/singbox2/lyrics_wnd.h"
#include "controls/singbox2/sing_layout.h"
#include "controls/singbox2/song_back_wnd.h"
#include "karaoke_fixture.h"

#include <QKeyEvent>
#include <QPushButton>
#include <gmock/gmock.h>

namespace singbox2::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// Opens the dialog once for each screen size and compares its parts with the layout it chose. A
// screen larger than the largest layout keeps that layout and centres it: at 1280 by 1024 the 1024
// by 768 dialog starts at (1280 - 1024) / 2 = 128 and (1024 - 768) / 2 = 128.
TEST_F(KaraokeTest, LayoutsByScreen) {
    struct Case {
        QSize screen;
        QRect dialog;
        const char* background;
        const char* shot;
    };
    const Case cases[] = {
        {{640, 480}, {0, 0, 640, 480}, "AV640.JPG", "karaoke-640.png"},
        {{800, 600}, {0, 0, 800, 600}, "AV800.JPG", "karaoke-800.png"},
        {{1024, 768}, {0, 0, 1024, 768}, "AV1024.JPG", "karaoke-1024.png"},
        {{1280, 1024}, {128, 128, 1024, 768}, "AV1024.JPG", "karaoke-1280.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.width());
        SetKaraokeScreenSize(c.screen);
        // Each pass needs a new song file, because the dialog deletes its song when it ends.
        session.songPath = WriteSong(TestSong());
        Open();
        ASSERT_TRUE(dialog->isVisible());
        const int layout = dialog->layout();
        EXPECT_EQ(dialog->geometry(), c.dialog);
        EXPECT_TRUE(Near(dialog->rendered().pixelColor(5, 5), PictureColours().at(c.background)));
        EXPECT_EQ(dialog->slides()->geometry(), SlideRect(layout));
        EXPECT_EQ(dialog->lyrics()->geometry(), LyricsRect(layout));
        EXPECT_EQ(dialog->bar(kVolumeBar)->geometry(), LevelBarRect(kVolumeBar, layout));
        auto* play = dialog->findChild<QWidget*>("1000");
        ASSERT_NE(play, nullptr);
        EXPECT_EQ(play->pos(), PlayButton(false).rect[layout].topLeft());
        for (const int id : {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007}) {
            auto* button = dialog->findChild<QWidget*>(QString::number(id));
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->isVisible()) << id;
        }
        // The key bar shows the shift plus 5 and the tempo bar (division - 75) / 5, so no shift
        // and a division of 100 both give 5.
        EXPECT_EQ(dialog->bar(kKeyBar)->position(), 5);
        EXPECT_EQ(dialog->bar(kTempoBar)->position(), 5);
        EXPECT_EQ(dialog->bar(kVolumeBar)->position(), 6);
        EXPECT_TRUE(prompts.Shown().empty());
        Run(1500); // the title and the first line are up
        Screenshot(*dialog, c.shot);
        dialog->reject();
        Pump();
    }
}

// Breaks one thing at a time and expects the same ending for every case: the messages in order, a
// cancelled dialog, BANG_CANCEL| as the session's result, the song file gone and no current song.
TEST_F(KaraokeTest, StartFailuresCancelWithTheirMessage) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::vector<std::string> texts;
    };
    const std::string notPicture = "not a picture";
    const Case cases[] = {
        {"no image folder",
         [this] { session.imageFolder.clear(); },
         {K("노래방 그림화일을 찾을수 없습니다")}},
        {"no microphone",
         [this] { microphone.SetFailOpen(true); },
         {"No wave input device.", K("마이크 입력기를 찾을수 없습니다")}},
        {"no MIDI device",
         [this] { midi.SetFailOpen(true); },
         {"No MIDI synthesizer is available: the sound font is missing or cannot be read.",
          K("미디 연주기를 찾을수 없습니다")}},
        {"song missing",
         [this] { std::filesystem::remove(session.songPath); },
         {K("노래방 화일을 열지 못합니다."), K("노래방 음악화일 열기를 실패했습니다")}},
        {"not a song",
         [this] { root.Write("DOWN/song.mid", "just text"); },
         {K("노래방 화일이 아닙니다."), K("노래방 음악화일 열기를 실패했습니다")}},
        {"no default picture",
         [this] { std::filesystem::remove(pictures / "SINGBOX.JPG"); },
         {"SINGBOX.JPG Load Fail"}},
        {"default picture not a picture",
         [&] { root.Write("SINGBOX/SINGBOX.JPG", notPicture); },
         {"SINGBOX.JPG Load Fail"}},
        {"no song picture",
         [this] { std::filesystem::remove(pictures / "song800.jpg"); },
         {"Song1024.jpg Load Fail"}},
        {"empty picture folder",
         [this] {
             // The folder stays but is empty, so two pictures fail in turn: the background, whose
             // message alone does not stop the start, and then SINGBOX.JPG, which does.
             std::filesystem::remove_all(pictures);
             std::filesystem::create_directories(pictures);
         },
         {K("그림화일을 찾을 수 없습니다."), "SINGBOX.JPG Load Fail"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes whatever the case before broke: pictures, folder path, song, result and both
        // devices. Without it the failures would add up and the expected texts would no longer
        // match.
        WritePictures(pictures);
        session.imageFolder = pictures.string();
        session.songPath = WriteSong(TestSong());
        session.result.clear();
        microphone.SetFailOpen(false);
        midi.SetFailOpen(false);
        c.arrange();
        // A recorder made inside the loop starts empty, so Texts holds only this case's messages.
        // It has to exist before Open, which is where they are shown.
        platform::PromptRecorder shown;
        Open();
        EXPECT_EQ(shown.Texts(), c.texts);
        EXPECT_TRUE(Closed());
        EXPECT_EQ(dialog->result(), platform::IDCANCEL);
        EXPECT_EQ(session.result, "BANG_CANCEL|");
        EXPECT_FALSE(std::filesystem::exists(session.songPath));
        EXPECT_EQ(CurrentSongSerial(), 0u);
        dialog.reset();
    }
    // A missing background only shows its message; the song goes on.
    WritePictures(pictures);
    std::filesystem::remove(pictures / "AV800.JPG");
    session.songPath = WriteSong(TestSong());
    platform::PromptRecorder shown;
    Open();
    EXPECT_THAT(shown.Texts(), ElementsAre(K("그림화일을 찾을 수 없습니다.")));
    EXPECT_FALSE(Closed());
    EXPECT_NE(CurrentSongSerial(), 0u);
}

TEST_F(KaraokeTest, KeyTempoAndVolume) {
    Open();
    // Seven presses against a limit of 5: the last two change nothing, and the bar stands at 5 + 5
    // = 10.
    for (int i = 0; i < 7; ++i) {
        Command(kCmdKeyUp);
    }
    EXPECT_EQ(dialog->keyShift(), 5);
    EXPECT_EQ(dialog->bar(kKeyBar)->position(), 10);
    Command(kCmdKeyDown);
    EXPECT_EQ(dialog->bar(kKeyBar)->position(), 9);

    // Division 100: five steps down reach 75 and bar 0, then nothing; up again by fives.
    for (int i = 0; i < 6; ++i) {
        Command(kCmdTempoDown);
    }
    EXPECT_EQ(GetDivision(), 75);
    EXPECT_EQ(dialog->bar(kTempoBar)->position(), 0);
    Command(kCmdTempoUp);
    EXPECT_EQ(GetDivision(), 80);
    EXPECT_EQ(dialog->bar(kTempoBar)->position(), 1);

    // Both halves of the value are the same, one 16-bit volume for each stereo channel. The log
    // may hold other lines from the opening, hence Contains; it is cleared next so that the steps
    // can be compared exactly.
    EXPECT_THAT(MidiLines(), Contains("volume D622D622"));
    midi.Clear();
    // The falls are 22375 divided by 5, 4, 3, 2 and 1 with the fraction dropped: 0xD622 is 54818,
    // and 54818 - 4475 = 50343, which is 0xC4A7. Six presses give five lines, as the last one
    // finds the volume at its lowest and sends nothing.
    for (int i = 0; i < 6; ++i) {
        Command(kCmdVolumeDown);
    }
    // 0xD622 less 4475, 5593, 7458, 11187 and 22375, then no change.
    EXPECT_EQ(MidiLines(), (std::vector<std::string>{"volume C4A7C4A7", "volume AECEAECE", "volume 91AC91AC",
                                                     "volume 65F965F9", "volume 0E920E92"}));
    EXPECT_EQ(dialog->volumeStep(), 0);
    EXPECT_EQ(dialog->bar(kVolumeBar)->position(), 0);
    Command(kCmdVolumeUp);
    EXPECT_EQ(dialog->bar(kVolumeBar)->position(), 1);
}

TEST_F(KaraokeTest, PauseAndPlaySwapTheStateButtons) {
    Open();
    Run(600);
    Command(kCmdPlayPause);
    EXPECT_TRUE(dialog->paused());
    // Emptied after the pause has taken effect, so that any line found after the next 2000 ms
    // would have been sent while paused.
    midi.Clear();
    Run(2000);
    EXPECT_TRUE(MidiLines().empty());
    auto* play = dialog->findChild<QAbstractButton*>("1000");
    ASSERT_NE(play, nullptr);
    play->click();
    Pump();
    EXPECT_FALSE(dialog->paused());
    Run(600);
    // A note-on for channel 0, note 0x3C = 60, velocity 0x64 = 100: the music is sounding again.
    EXPECT_THAT(MidiLines(), Contains("short 90 3C 64"));
}

// Follows one song from its title to the end of its lyrics. The clock only moves forward, so the
// waits have to stand in the order of the song's events; a wait for a text that has already gone
// would fail.
TEST_F(KaraokeTest, NotificationsShowTheLyricsAndScores) {
    Open();
    CLyricsWnd& lyrics = *dialog->lyrics();
    ASSERT_TRUE(RunUntil([&] { return !lyrics.Line(2).text.empty(); }));
    EXPECT_EQ(lyrics.Line(1).text, K("제목"));
    EXPECT_EQ(lyrics.Line(1).textColour, 0x1EFFFFu);
    EXPECT_EQ(lyrics.Line(1).format, kAlignCentre);
    EXPECT_EQ(lyrics.Line(2).text, K("가수"));
    EXPECT_EQ(lyrics.Line(2).textColour, 0xFFFF1Eu);
    EXPECT_EQ(dialog->activeLine(), 2);

    // The first line: on line 1 left-aligned, the next on line 2 right-aligned, both white.
    ASSERT_TRUE(RunUntil([&] { return lyrics.Line(1).text == K("가나 다"); }));
    EXPECT_EQ(lyrics.Line(1).format, kAlignLeft);
    EXPECT_EQ(lyrics.Line(1).textColour, 0xFFFFFFu);
    EXPECT_EQ(lyrics.Line(2).text, "la");
    EXPECT_EQ(lyrics.Line(2).format, kAlignRight);
    EXPECT_EQ(dialog->activeLine(), 1);
    // Syllables of 100 ms or more sample the microphone, once while the buffer fills.
    ASSERT_TRUE(RunUntil([&] { return microphone.Queued() == 1; }));
    EXPECT_EQ(microphone.Starts(), 1);
    ASSERT_TRUE(microphone.Fill(Loud()));
    Pump();
    // The score starts at 1 voiced of 1, so one loud buffer makes 2 of 2, which is the 100 points
    // shown further on.
    EXPECT_EQ(dialog->microphone().score().total(), 2);
    EXPECT_EQ(dialog->microphone().score().voiced(), 2);
    EXPECT_EQ(platform::RecordedMixerSettings().front(),
              (platform::MixerSetting{"microphone volume", 0xCCCC}));

    // The second line was already shown: line 2 becomes active and its text stays.
    ASSERT_TRUE(RunUntil([&] { return dialog->activeLine() == 2; }));
    EXPECT_EQ(lyrics.Line(2).text, "la");
    // The score so far; then the last line; then the end of the lyrics.
    ASSERT_TRUE(RunUntil([&] { return lyrics.Line(1).text == K(" 현재까지의 점수는 100점입니다."); }));
    EXPECT_EQ(lyrics.Line(2).text, K("와!! 만점 방심하지말고.."));
    EXPECT_EQ(lyrics.Line(1).textColour, 0xFF7D32u);
    EXPECT_EQ(lyrics.Line(2).textColour, 0x8728FFu);
    ASSERT_TRUE(RunUntil([&] { return lyrics.Line(1).text == K("라"); }));
    EXPECT_EQ(lyrics.Line(2).text, "");
    ASSERT_TRUE(RunUntil([&] { return lyrics.Line(1).text == K("점수를 계산중입니다"); }));
    EXPECT_EQ(lyrics.Line(2).text, K("잠깐만 기다려주세요~~"));
}

// The score is the voiced share of all samples in percent, with the starting 1 and 1 counted: 10
// loud samples of 19 give 100 * 11 / 20 = 55, and 14 give 100 * 15 / 20 = 75.
TEST_F(KaraokeTest, ScoresAtTheEndByTier) {
    struct Case {
        int voiced; // of 19 samples after the starting 1 and 1
        long score;
        const char* second;
    };
    const Case cases[] = {
        {10, 55, "좀더 분발해 주십시오."},
        {14, 75, "우수한 실력입니다."},
        {16, 85, "가수실력 입니다."},
        {19, 100, "만점!! 빵빠레를 울려 주십시오."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        session.songPath = WriteSong(TestSong());
        Open();
        for (int i = 0; i < 19; ++i) {
            const Bytes sample = i < c.voiced ? Loud() : Silence();
            dialog->microphone().score().AddSample(sample.data(), sample.size());
        }
        std::string first;
        std::string second;
        // The question is modal, so its answer must be set before the song's end is notified. The
        // texts are read while it is up, and the click then lets the dialog end.
        onModal = [&](QWidget* modal) {
            first = dialog->lyrics()->Line(1).text;
            second = dialog->lyrics()->Line(2).text;
            Screenshot(*modal, "karaoke-question.png");
            static_cast<CAgainDlg*>(modal)->OkButton()->click();
        };
        // Ends the song at once without playing it, so the samples added above are the only ones
        // counted.
        Notify(kGasaSongEnd);
        char text[64];
        std::snprintf(text, sizeof text, K("당신의 점수는 %ld점입니다.").c_str(), c.score);
        EXPECT_EQ(first, text);
        EXPECT_EQ(second, K(c.second));
        EXPECT_TRUE(Closed());
        EXPECT_EQ(dialog->result(), platform::IDOK);
        EXPECT_EQ(session.result, "BANG_RESULT|" + std::to_string(c.score) + "|");
        dialog.reset();
    }
}

TEST_F(KaraokeTest, SongsWithoutLyricsOrWithLyricsCutShortPlayOn) {
    // 200 ticks at 100 a beat are two beats, one second at the default MIDI tempo, well inside the
    // 5000 ms allowed below.
    TrackBuilder music;
    music.NoteOn(0, 0, 60, 100).NoteOff(200, 0, 60);
    const Bytes plain = Smf(100, {music.End().Chunk()});
    // A line whose durations are cut off by the end of the lyrics track.
    const Bytes cut = KaraokeSong({3, 0, 0, 0, 0, 0}, {0xFF, 0x90, 0x02, 'a', 'b', 0, 0, 0, 0, 0x05}, plain);
    for (const Bytes& song : {plain, cut}) {
        session.songPath = WriteSong(song);
        Open();
        std::string scored;
        onModal = [&](QWidget* modal) {
            scored = dialog->lyrics()->Line(1).text;
            static_cast<CAgainDlg*>(modal)->OkButton()->click();
        };
        ASSERT_TRUE(RunUntil([&] { return Closed(); }, 5000));
        // No microphone sample is counted in either song, so the starting 1 of 1 stands and gives
        // 100 points.
        EXPECT_EQ(scored, K("당신의 점수는 100점입니다."));
        EXPECT_EQ(session.result, "BANG_RESULT|100|");
        EXPECT_TRUE(prompts.Shown().empty());
        dialog.reset();
    }
}

TEST_F(KaraokeTest, AgainSingsTheSongFromTheStart) {
    Open();
    // Moves the key so that its return to 0 after the question can be seen.
    Command(kCmdKeyUp);
    ASSERT_TRUE(RunUntil([&] { return microphone.Queued() == 1; }));
    // One silent buffer makes 1 voiced of 2, the 50 points expected below. Later buffers are left
    // unfilled and add nothing.
    microphone.Fill(Silence());
    Pump();
    EXPECT_EQ(dialog->microphone().score().total(), 2);
    std::string scored;
    onModal = [&](QWidget* modal) {
        scored = dialog->lyrics()->Line(1).text;
        static_cast<CAgainDlg*>(modal)->AgainButton()->click();
    };
    ASSERT_TRUE(RunUntil([&] { return !scored.empty(); }));
    EXPECT_EQ(scored, K("당신의 점수는 50점입니다."));
    EXPECT_FALSE(Closed());
    EXPECT_EQ(dialog->microphone().score().total(), 1);
    EXPECT_EQ(dialog->microphone().score().voiced(), 1);
    EXPECT_EQ(dialog->keyShift(), 0);
    EXPECT_EQ(dialog->bar(kKeyBar)->position(), 5);
    // The title comes again: the song plays from its start.
    ASSERT_TRUE(RunUntil([&] { return dialog->lyrics()->Line(1).text == K("제목"); }));
}

TEST_F(KaraokeTest, KeepAliveAndSlidesEveryTenSeconds) {
    // 60 seconds, longer than the 30 that the test runs, so the song's end cannot come in between.
    session.songPath = WriteSong(TestSong(60));
    Open();
    EXPECT_EQ(dialog->slides()->current(), 0u);
    Run(10000);
    // The info timer (10 s after the singer's line, stopped by the first line) never fired.
    EXPECT_EQ(keepAlive.count, 1);
    EXPECT_EQ(dialog->slides()->current(), 1u);
    Run(20000);
    EXPECT_EQ(keepAlive.count, 3);
}

// Both ways out delete the song but leave different dialog results: Stop ends with IDOK, although
// the session's result is BANG_CANCEL|, and the Escape key with Rejected.
TEST_F(KaraokeTest, StopAndTheClosingKeyEndTheSongAndDeleteIt) {
    Open();
    Run(500);
    Command(kCmdStop);
    EXPECT_TRUE(Closed());
    EXPECT_EQ(dialog->result(), platform::IDOK);
    EXPECT_EQ(session.result, "BANG_CANCEL|");
    EXPECT_FALSE(std::filesystem::exists(session.songPath));
    EXPECT_EQ(MidiLines().back(), "close");

    session.songPath = WriteSong(TestSong());
    session.result.clear();
    Open();
    Run(500);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dialog.get(), &escape);
    Pump();
    EXPECT_TRUE(Closed());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(std::filesystem::exists(session.songPath));
}

TEST_F(KaraokeTest, NotificationsOfAFreedSongAreDropped) {
    Open();
    ASSERT_TRUE(RunUntil([&] { return dialog->lyrics()->Line(1).text == K("제목"); }));
    // A notification packs two things in its wParam: the code in the low 16 bits and the serial of
    // its song above them. A serial other than the current song's makes the dialog ignore the
    // message.
    const DWORD serial = CurrentSongSerial();
    // One of another song: nothing changes.
    ::PostMessage(dialog->GetSafeHwnd(), GasaEventMessage(), kGasaLyricsEnd | WPARAM{serial + 1} << 16, 0);
    Pump();
    EXPECT_EQ(dialog->lyrics()->Line(1).text, K("제목"));
    // The sequencer's messages still queued when the dialog closes go nowhere.
    const HWND hwnd = dialog->GetSafeHwnd();
    Command(kCmdStop);
    ::PostMessage(hwnd, GasaEventMessage(), kGasaSongEnd | WPARAM{serial} << 16, 0);
    ::PostMessage(hwnd, MM_WIM_DATA, 0, 0);
    Pump();
    dialog.reset();
    Pump();
    EXPECT_FALSE(IsWindow(hwnd));
}

} // namespace
} // namespace singbox2::test
