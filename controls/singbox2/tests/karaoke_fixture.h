// karaoke_fixture.h: the karaoke dialog on the test clock with the recording MIDI output, the
// scripted microphone and the prompt recorder, a picture folder of plain coloured pictures, a
// download folder for the song, and a window standing in for the control that counts the
// keep-alive messages. Time moves in 10 ms steps with the posted messages delivered after each.
#pragma once

#include "controls/singbox2/sing_dlg.h"
#include "controls/singbox2/song_picture.h"
#include "platform/core/clock.h"
#include "platform/prompt/prompt_recorder.h"
#include "platform/sound/recording_midi_out.h"
#include "platform/text/cp949.h"
#include "scripted_wave_in.h"
#include "song_builder.h"
#include "temp_folder.h"
#include "test_paths.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace singbox2::test {

inline std::string K(const char* utf8) {
    return platform::Utf8ToCp949(utf8);
}

// The colour each picture of the folder is filled with, so a test can tell which one is shown.
inline const std::map<std::string, QColor>& PictureColours() {
    static const std::map<std::string, QColor> colours = {
        {"SINGBOX.JPG", QColor(0, 200, 0)},  {"song640.jpg", QColor(40, 0, 80)},
        {"song800.jpg", QColor(40, 0, 80)},  {"song1024.jpg", QColor(40, 0, 80)},
        {"AV640.JPG", QColor(200, 0, 0)},    {"AV800.JPG", QColor(0, 0, 200)},
        {"AV1024.JPG", QColor(200, 200, 0)}, {"03a.jpg", QColor(250, 250, 250)},
        {"03b.jpg", QColor(0, 0, 0)},        {"07x.jpg", QColor(0, 200, 200)},
    };
    return colours;
}

inline void WritePicture(const std::filesystem::path& file, const QColor& colour) {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "JPG"));
}

inline void WritePictures(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (const auto& [name, colour] : PictureColours()) {
        WritePicture(folder / name, colour);
    }
}

// Colours compare loosely: the pictures went through JPEG.
inline bool Near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 &&
           std::abs(a.blue() - b.blue()) < 24;
}

inline Bytes Loud() {
    Bytes bytes(kSampleBytes);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = i % 2 == 0 ? 128 : 200;
    }
    return bytes;
}
inline Bytes Silence() {
    return Bytes(kSampleBytes, 128);
}

// A song of about `seconds` at 5 ms a tick (division 100, 500 ms a quarter): picture categories 3,
// 3, 7; an information title and singer; two lines of lyrics, a request for the score, another
// line, the end of the lyrics; and a note every half second on the music track.
inline Bytes TestSong(int seconds = 6) {
    LyricsBuilder lyrics;
    lyrics.Info1(K("제목")).Info2(K("가수"), 200);
    lyrics.Line({K("가"), K("나"), " ", K("다")}, {40, 40, 10, 40}, {0, 0, 0});
    lyrics.Line({"l", "a"}, {30, 30}, {10, 0});
    lyrics.Score(K("점수"), 20);
    lyrics.Line({K("라")}, {30}, {0});
    lyrics.End();
    TrackBuilder music;
    for (int i = 0; i < seconds * 2; ++i) {
        music.NoteOn(i == 0 ? 0 : 100, 0, 60, 100);
    }
    return KaraokeSong({3, 3, 7, 0, 0, 0}, lyrics.Events(), Smf(100, {music.End().Chunk()}));
}

// Counts WM_SINGBOX_TIMER like the control it stands in for.
class KeepAliveWindow : public MessageWindow {
public:
    LRESULT WindowProc(UINT msg, WPARAM, LPARAM) override {
        if (msg == SingboxTimerMessage()) {
            ++count;
        }
        return 0;
    }
    int count = 0;
};

class KaraokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetKaraokeScreenSize(QSize(800, 600));
        WritePictures(pictures);
        std::filesystem::create_directories(down);
        session.control = keepAlive.GetSafeHwnd();
        session.imageFolder = pictures.string();
        session.resourceFolder = lumo::test::StageRoot() + "/BIN";
        session.songPath = WriteSong(TestSong());
        QObject::connect(&modalWatch, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && !modal->property("answered").toBool() && onModal) {
                modal->setProperty("answered", true);
                onModal(modal);
            }
        });
        modalWatch.start(5);
    }
    void TearDown() override {
        modalWatch.stop();
        dialog.reset();
        SetKaraokeScreenSize(QSize());
    }

    std::string WriteSong(const Bytes& bytes, const std::string& name = "song.mid") {
        return root.Write("DOWN/" + name, bytes).string();
    }
    // Creates and shows the dialog, which starts as its first showing does.
    void Open() {
        dialog = std::make_unique<CSingDlg>(nullptr, session);
        dialog->show();
        Pump();
    }
    void Pump() {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
        }
    }
    void Run(DWORD ms) {
        for (DWORD i = 0; i < ms; i += 10) {
            clock.Advance(10);
            Pump();
        }
    }
    bool RunUntil(const std::function<bool()>& done, DWORD maxMs = 20000) {
        for (DWORD i = 0; i < maxMs; i += 10) {
            if (done()) {
                return true;
            }
            Run(10);
        }
        return done();
    }
    // A notification of the song now loaded, as the sequencer posts it.
    void Notify(WORD code, LPARAM value = 0) {
        ::PostMessage(dialog->GetSafeHwnd(), GasaEventMessage(), code | WPARAM{CurrentSongSerial()} << 16,
                      value);
        Pump();
    }
    void Command(int id) {
        ::PostMessage(dialog->GetSafeHwnd(), WM_COMMAND, id, 0);
        Pump();
    }
    std::vector<std::string> MidiLines() const { return midi.Lines(); }
    bool Closed() const { return !dialog->isVisible(); }
    void Screenshot(QWidget& widget, const std::string& name) {
        widget.grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/" + name));
    }

    platform::TestClock clock;
    platform::RecordingMidiOut midi;
    platform::PromptRecorder prompts;
    ScriptedWaveIn microphone;
    TempFolder root;
    std::filesystem::path pictures = root.path() / "SINGBOX";
    std::filesystem::path down = root.path() / "DOWN";
    KeepAliveWindow keepAlive;
    SingSession session{};
    QTimer modalWatch;
    std::function<void(QWidget*)> onModal;
    std::unique_ptr<CSingDlg> dialog;
};

} // namespace singbox2::test
