// wave_test.cpp: the RIFF WAVE reader on well-formed and damaged images, one-off plays through the
// recording sink, and the SDL output on SDL's dummy driver (which drains in real time).
#include "platform/sound/sdl_sink.h"
#include "platform/sound/silent_sink.h"
#include "platform/sound/tests/wave_files.h"
#include "platform/sound/wave_data.h"
#include "platform/sound/wave_in.h"
#include "platform/sound/wave_play.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

using namespace platform;
using namespace wavetest;
using ::testing::ElementsAre;

TEST(WaveData, ParsesPcmAndRefusesTheRest) {
    // Eight bytes: eight frames of 8-bit mono, or four frames of 16-bit mono or 8-bit stereo.
    const std::vector<BYTE> four{1, 2, 3, 4, 5, 6, 7, 8};
    // fmt (16 bytes) then data: the data length field is at 12 + 24 + 4.
    std::vector<BYTE> longData = Riff({{"fmt ", FormatChunk(1, 1, 8000, 8)}, {"data", four}});
    // Raises the low byte of the data length from 8 to 200 while the image still ends after 8
    // bytes of samples.
    longData[40] = 200;
    // The format and byte count are compared only when ok is true; refused images just carry zeros
    // there.
    struct Case {
        const char* label;
        std::vector<BYTE> image;
        bool ok;
        unsigned channels, rate, bits;
        // Size of the samples after trimming: 6 bytes of 16-bit stereo hold one whole 4-byte
        // frame, so 4 are expected.
        std::size_t bytes;
    } cases[] = {
        {"16-bit mono", Riff({{"fmt ", FormatChunk(1, 1, 22050, 16)}, {"data", four}}), true, 1, 22050, 16,
         8},
        {"8-bit stereo", Riff({{"fmt ", FormatChunk(1, 2, 11025, 8)}, {"data", four}}), true, 2, 11025, 8, 8},
        {"odd chunk before fmt is padded",
         Riff({{"LIST", {'a', 'b', 'c'}}, {"fmt ", FormatChunk(1, 1, 8000, 8)}, {"data", four}}), true, 1,
         8000, 8, 8},
        {"half a frame at the end is dropped",
         Riff({{"fmt ", FormatChunk(1, 2, 8000, 16)}, {"data", {1, 2, 3, 4, 5, 6}}}), true, 2, 8000, 16, 4},
        {"data longer than the image keeps what is there", longData, true, 1, 8000, 8, 8},
        {"float samples", Riff({{"fmt ", FormatChunk(3, 1, 8000, 32)}, {"data", four}}), false, 0, 0, 0, 0},
        {"24-bit samples", Riff({{"fmt ", FormatChunk(1, 1, 8000, 24)}, {"data", {1, 2, 3}}}), false, 0, 0, 0,
         0},
        {"six channels", Riff({{"fmt ", FormatChunk(1, 6, 8000, 8)}, {"data", four}}), false, 0, 0, 0, 0},
        {"data before fmt", Riff({{"data", four}, {"fmt ", FormatChunk(1, 1, 8000, 8)}}), false, 0, 0, 0, 0},
        {"no data", Riff({{"fmt ", FormatChunk(1, 1, 8000, 8)}}), false, 0, 0, 0, 0},
        {"short fmt", Riff({{"fmt ", {1, 0, 1, 0}}, {"data", four}}), false, 0, 0, 0, 0},
        {"not RIFF", std::vector<BYTE>{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, false, 0, 0, 0,
         0},
        {"empty", {}, false, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const auto wave = ParseWave(c.image.data(), c.image.size());
        // Stops at the first image wrongly taken or refused; the label tells which one.
        ASSERT_EQ(wave.has_value(), c.ok) << c.label;
        if (wave) {
            EXPECT_EQ(wave->channels, c.channels) << c.label;
            EXPECT_EQ(wave->samplesPerSec, c.rate) << c.label;
            EXPECT_EQ(wave->bitsPerSample, c.bits) << c.label;
            EXPECT_EQ(wave->samples.size(), c.bytes) << c.label;
        }
    }
}

TEST(WaveIn, TheMicrophoneIsTheDefaultInputUnlessThatIsAnOutputsMonitor) {
    // The monitor comes first, so taking simply the first name in the list would fail the test.
    const std::vector<std::string> names = {"Monitor of Built-in Audio Analog Stereo",
                                            "Built-in Audio Analog Stereo", "USB Headset Mono"};
    struct Case {
        const char* defaultName;
        std::vector<std::string> names;
        const char* chosen; // "" for the default
    };
    // In turn: a real default is kept; a monitor as default gives way to the first real input; an
    // unnamed default is treated the same way; with only monitors or no devices at all, the answer
    // falls back to the default.
    const Case cases[] = {
        {"USB Headset Mono", names, ""},
        {"Monitor of Built-in Audio Analog Stereo", names, "Built-in Audio Analog Stereo"},
        {"", names, "Built-in Audio Analog Stereo"},
        {"Monitor of Built-in Audio Analog Stereo", {"Monitor of Built-in Audio Analog Stereo"}, ""},
        {"", {}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MicrophoneDevice(c.defaultName, c.names), c.chosen) << c.defaultName;
    }
}

TEST(WaveData, TimesAndOffsets) {
    // 1500 ms at 22050 Hz is 33075 frames, or 66150 bytes of 16-bit mono.
    const std::vector<BYTE> image = SilenceWave(1500, 22050);
    const auto wave = ParseWave(image.data(), image.size());
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->DurationMs(), 1500u);
    EXPECT_EQ(wave->OffsetOfMs(0), 0u);
    EXPECT_EQ(wave->OffsetOfMs(1000), 22050u * 2);
    // The very end is still a valid offset: 1500 ms is frame 33075, equal to the frame count. 1501
    // ms comes to frame 33097, which is past it.
    EXPECT_EQ(wave->OffsetOfMs(1500), wave->samples.size());
    EXPECT_EQ(wave->OffsetOfMs(1501), std::nullopt);
}

TEST(WavePlay, FilesAndMemoryImagesReachTheSink) {
    TempFolder folder;
    const std::string file = folder.Write("VOICE/Login.Wav", SilenceWave(100));
    const std::vector<BYTE> image = SilenceWave(200);
    // The plays below name no sink, so this one has to exist before the first of them.
    SilentSoundSink sink;

    EXPECT_TRUE(PlayWaveFromFile(file, false));
    // The folder was written for a case-insensitive file system.
    const std::string other = (std::filesystem::path(file).parent_path() / "LOGIN.WAV").string();
    // The file on disk is "Login.Wav". The log line expected below carries that real name, not the
    // spelling asked for.
    EXPECT_TRUE(PlayWaveFromFile(other, true));
    EXPECT_TRUE(PlayWaveFromMemory(image.data(), image.size(), true));
    EXPECT_FALSE(PlayWaveFromFile(file + ".missing", false));
    // Four bytes are too few for the 12-byte RIFF header.
    EXPECT_FALSE(PlayWaveFromFile(folder.Write("bad.wav", {'R', 'I', 'F', 'F'}), false));
    // 20 bytes hold the RIFF header and the 8-byte header of "fmt " but nothing of its body, so
    // the parser refuses the image.
    EXPECT_FALSE(PlayWaveFromMemory(image.data(), 20, true));

    // Only the three plays that succeeded leave a line; the missing file and the two damaged
    // images never reach the sink.
    EXPECT_THAT(sink.Lines(),
                ElementsAre("wave " + file + " async", "wave " + file + " wait", "wave memory wait"));
    // The third play is the memory image of 200 ms, which tells it apart from the 100 ms file.
    EXPECT_EQ(sink.Played()[2].wave->DurationMs(), 200u);
}

class SdlDummyOutput : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before Create, so that SDL opens its dummy driver and not the machine's
        // output.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        sink_ = SdlSoundSink::Create();
        ASSERT_TRUE(sink_) << SDL_GetError();
    }

    // Dereferences the parse result unchecked, which holds because SilenceWave at 22050 Hz makes
    // an image that ParseWave accepts. The shared pointer lets the sound outlive the call that
    // starts it.
    static std::shared_ptr<const WaveSound> Silence(unsigned ms) {
        const std::vector<BYTE> image = SilenceWave(ms, 22050);
        return std::make_shared<const WaveSound>(*ParseWave(image.data(), image.size()));
    }

    std::unique_ptr<SdlSoundSink> sink_;
};

TEST_F(SdlDummyOutput, WaitingPlaysLastAsLongAsTheSound) {
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    EXPECT_TRUE(sink_->PlayWave(Silence(300), "memory", true));
    const auto waited = Clock::now() - start;
    // The lower bound leaves 50 ms of slack on a 300 ms sound; the upper one catches a wait that
    // does not end with the sound.
    EXPECT_GE(waited, std::chrono::milliseconds(250));
    EXPECT_LT(waited, std::chrono::milliseconds(2000));

    start = Clock::now();
    EXPECT_TRUE(sink_->PlayWave(Silence(1000), "memory", false));
    // Returning at once leaves most of the 1000 ms unplayed, so the test also destroys the sink
    // while a sound may still be under way.
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500));
}

// Resuming, seeking to the very end and closing under the sanitizers.
TEST_F(SdlDummyOutput, DevicesPlayStopAndCloseByAlias) {
    // No results are compared from here on; the sequence only has to run through without a crash
    // or a sanitizer report.
    sink_->OpenDevice("SOUNDLOOP", MciDeviceType::WaveAudio, "x.wav", Silence(400));
    // A sequencer device is opened without a sound, so the calls on "MIDI" have to cope with null.
    sink_->OpenDevice("MIDI", MciDeviceType::Sequencer, "x.mid", nullptr);
    sink_->PlayDevice("SOUNDLOOP", 0u);
    sink_->PlayDevice("MIDI", 0u);
    sink_->StopDevice("SOUNDLOOP");
    // Without a position the device resumes after the stop, whereas 0 above starts it from the
    // beginning.
    sink_->PlayDevice("SOUNDLOOP", std::nullopt);
    // 400 ms is the exact length of the sound: frame 8820 of 8820, which OffsetOfMs accepts as the
    // end.
    sink_->PlayDevice("SOUNDLOOP", 400u);
    sink_->CloseDevice("SOUNDLOOP");
    sink_->CloseDevice("MIDI");
    sink_->PlayDevice("SOUNDLOOP", 0u); // closed: ignored
}
