// sound_resource_test.cpp: MIDI and wave resources played by name from the cache or a download, on
// the silent sink, whose devices play until the test ends them.
#include "test_container.h"

#include "zvscore/media_resource.h"
#include "zvscore/resource_mgr.h"

#include "platform/prompt/prompt_recorder.h"
#include "platform/sound/silent_sink.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>

namespace {

CResourceMgr* Resources() {
    return ZVSMgr::GetResourceMgr();
}

// A minimal type-0 MIDI file: one track with its end.
std::string MidiFile() {
    const std::string header("MThd\0\0\0\x06\0\0\0\x01\0\x60", 14);
    const std::string track("MTrk\0\0\0\x04\0\xFF\x2F\0", 12);
    return header + track;
}

// A 100 ms mono 8-bit wave file.
std::string WaveFile() {
    const std::uint32_t samples = 800;
    std::string data(samples, '\x80');
    auto le32 = [](std::uint32_t v) {
        return std::string{char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
    };
    std::string fmt = std::string("fmt ") + le32(16) + std::string("\x01\0\x01\0", 4) + le32(8000) +
                      le32(8000) + std::string("\x01\0\x08\0", 4);
    return "RIFF" + le32(static_cast<std::uint32_t>(4 + fmt.size() + 8 + data.size())) + "WAVE" + fmt +
           "data" + le32(samples) + data;
}

// The resource of a sound (names are kept in capitals).
CMMFileResource* Sound(const char* name) {
    std::string upper(name);
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return static_cast<CMMFileResource*>(Resources()->SearchResource(upper.c_str()));
}

// The sink's device ends its play; the multimedia layer notices it within its polling period.
void EndPlay(platform::SilentSoundSink& sink, const char* alias) {
    sink.EndPlay(alias);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 200) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

class SoundResourceTest : public ::testing::Test {
protected:
    void Put(const std::string& file, const std::string& bytes) {
        std::ofstream(host.pictures / file, std::ios::binary) << bytes;
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (const std::string& l : sink.Lines()) {
            n += l == line ? 1 : 0;
        }
        return n;
    }

    TestContainer host;
    platform::SilentSoundSink sink;
};

TEST_F(SoundResourceTest, MidiRepeatCountPlaysOnceMoreThanItSays) {
    Put("SONG.MID", MidiFile());
    Resources()->OpPlayMidi("song.mid", 2);
    ASSERT_NE(Sound("song.mid"), nullptr);
    EndPlay(sink, "midi");
    EndPlay(sink, "midi");
    EXPECT_NE(Sound("song.mid"), nullptr);
    EndPlay(sink, "midi");
    EXPECT_EQ(Count("play midi from 0"), 3);
    EXPECT_EQ(Count("close midi"), 1);
    EXPECT_EQ(Sound("song.mid"), nullptr);

    // Released, the same music may play again.
    sink.Clear();
    Resources()->OpPlayMidi("song.mid", 1);
    EXPECT_EQ(Count("play midi from 0"), 1);
}

TEST_F(SoundResourceTest, MidiRepeatingForeverPlaysUntilStopped) {
    Put("LOOP.MID", MidiFile());
    Resources()->OpPlayMidi("loop.mid", -1);
    for (int i = 0; i < 5; ++i) {
        EndPlay(sink, "midi");
    }
    EXPECT_EQ(Count("play midi from 0"), 6);
    Resources()->OpStopMidi();
    TestContainer::DeliverPosted();
    EXPECT_EQ(Count("close midi"), 1);
    EXPECT_EQ(Sound("loop.mid"), nullptr);
}

TEST_F(SoundResourceTest, SecondMidiWhileOneIsOpenFailsAsAnMciError) {
    Put("ONE.MID", MidiFile());
    Put("TWO.MID", MidiFile());
    platform::PromptRecorder prompts;
    Resources()->OpPlayMidi("one.mid", 1);
    Resources()->OpPlayMidi("two.mid", 1);
    TestContainer::DeliverPosted();
    EXPECT_EQ(Count("play midi from 0"), 1);
    EXPECT_EQ(prompts.Shown().size(), 1u);
    // The failed one is released; the first one plays on until it is stopped.
    EXPECT_EQ(Sound("two.mid"), nullptr);
    ASSERT_NE(Sound("one.mid"), nullptr);
    Resources()->OpStopMidi();
    TestContainer::DeliverPosted();
    EXPECT_EQ(Sound("one.mid"), nullptr);

    ZVSMgr::GetSystemInfo()->SetOutputErrorMsg(0);
    Resources()->OpPlayMidi("one.mid", 1);
    Resources()->OpPlayMidi("two.mid", 1);
    EXPECT_EQ(prompts.Shown().size(), 1u);
    ZVSMgr::GetSystemInfo()->SetOutputErrorMsg(1);
}

TEST_F(SoundResourceTest, KeptMidiPlaysAgainWhenAskedAfterItsEnd) {
    Put("KEPT.MID", MidiFile());
    Resources()->CreateResource(-1, RES_MIDI, "kept.mid", nullptr, 1); // a frame's "CL MD" line
    EXPECT_EQ(Count("play midi from 0"), 1);
    EndPlay(sink, "midi");
    ASSERT_NE(Sound("kept.mid"), nullptr); // kept after its end
    Resources()->OpPlayMidi("kept.mid", 1);
    EXPECT_EQ(Count("play midi from 0"), 2);
    Resources()->OpPlayMidi("kept.mid", 1); // still playing: nothing new
    EXPECT_EQ(Count("play midi from 0"), 2);
}

TEST_F(SoundResourceTest, RepeatZeroPlaysNothing) {
    Put("NONE.MID", MidiFile());
    Resources()->OpPlayMidi("none.mid", 0);
    EXPECT_TRUE(sink.Lines().empty());
    EXPECT_EQ(Sound("none.mid"), nullptr);
}

TEST_F(SoundResourceTest, DownloadedWavePlaysWhenItHasArrived) {
    host.AddFixture("DING.WAV", WaveFile());
    Resources()->OpPlayWave("ding.wav", 0);
    EXPECT_TRUE(sink.Lines().empty());
    host.Serve();
    EXPECT_EQ(Count("play wave from 0"), 1);
    // Asked again while it plays: nothing new starts.
    Resources()->OpPlayWave("ding.wav", 0);
    EXPECT_EQ(Count("play wave from 0"), 1);
    EndPlay(sink, "wave");
    EXPECT_EQ(Sound("ding.wav"), nullptr);
}

TEST_F(SoundResourceTest, WaveWithWaitReturnsAfterItsEndWhileMessagesGoOn) {
    Put("LONG.WAV", WaveFile());
    bool ended = false;
    QTimer::singleShot(150, [&] {
        sink.EndPlay("wave");
        ended = true;
    });
    Resources()->OpPlayWave("long.wav", 1);
    EXPECT_TRUE(ended); // the timer fired inside the wait, and the wait ended with the sound
    EXPECT_EQ(Count("play wave from 0"), 1);
    EXPECT_EQ(Count("close wave"), 1);
    TestContainer::DeliverPosted();
    EXPECT_EQ(Sound("long.wav"), nullptr);
}

TEST_F(SoundResourceTest, WaveStoppedWhileWaitedForEndsTheWait) {
    Put("STOP.WAV", WaveFile());
    QTimer::singleShot(100, [] { Resources()->OpStopWave(); });
    Resources()->OpPlayWave("stop.wav", 1);
    EXPECT_EQ(Count("close wave"), 1);
    TestContainer::DeliverPosted();
    EXPECT_EQ(Sound("stop.wav"), nullptr);
}

TEST_F(SoundResourceTest, NewWaveClosesTheOneOpenAndStopReleasesIt) {
    Put("A.WAV", WaveFile());
    Put("B.WAV", WaveFile());
    Resources()->OpPlayWave("a.wav", 0);
    Resources()->OpPlayWave("b.wav", 0);
    EXPECT_EQ(Count("play wave from 0"), 2);
    EXPECT_EQ(Count("close wave"), 1);
    // a.wav's device is gone: a notice for it finds nothing, and only a stop ends b.wav.
    Resources()->OpStopWave();
    TestContainer::DeliverPosted();
    EXPECT_EQ(Sound("b.wav"), nullptr);
}

TEST_F(SoundResourceTest, UnplayableSoundIsReleasedSoItsNameMayPlayLater) {
    Put("BAD.WAV", "not a wave");
    ZVSMgr::GetSystemInfo()->SetOutputErrorMsg(0);
    Resources()->OpPlayWave("bad.wav", 0);
    ZVSMgr::GetSystemInfo()->SetOutputErrorMsg(1);
    TestContainer::DeliverPosted();
    EXPECT_EQ(Sound("bad.wav"), nullptr);
    EXPECT_TRUE(sink.Lines().empty());

    Put("BAD.WAV", WaveFile());
    Resources()->OpPlayWave("bad.wav", 0);
    EXPECT_EQ(Count("play wave from 0"), 1);
}

} // namespace
