// microphone_test.cpp: the microphone on the machine's capture path: SDL's disk driver plays the
// part of the sound card, reading a sung vowel (made here: a 440 Hz voice with its overtones and
// vibrato, 8 kHz unsigned 8-bit) or silence from a file, and each full buffer reaches the score.
#include "controls/singbox2/microphone.h"
#include "platform/prompt/prompt_recorder.h"
#include "temp_folder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace singbox2 {
namespace {

// Takes CMicrophone from opening to score on sound made here. Feed names the input file in the
// environment before Open reads it, Sample asks for a buffer, and WaitFull runs the Qt event loop
// until DialogStandIn has passed enough MM_WIM_DATA messages on to BufferFull. The expected counts
// stand one above the buffers filled, in the total as in the voiced ones.
std::vector<std::uint8_t> SungVowel(double seconds) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(seconds * 8000));
    double phase = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const double t = static_cast<double>(i) / 8000;
        const double pitch = 440 * (1 + 0.01 * std::sin(2 * M_PI * 5.5 * t));
        // Adding up the phase keeps the wave unbroken while the pitch swings between 435.6 and
        // 444.4 Hz.
        phase += 2 * M_PI * pitch / 8000;
        const double voice =
            0.6 * std::sin(phase) + 0.3 * std::sin(2 * phase + 0.4) + 0.15 * std::sin(3 * phase + 1.1);
        // The three parts add up to at most 1.05, so the bytes stay within 23 to 233 and the cast
        // cannot wrap.
        bytes[i] = static_cast<std::uint8_t>(std::lround(128 + 100 * voice));
    }
    return bytes;
}

class DialogStandIn : public MessageWindow {
public:
    explicit DialogStandIn(CMicrophone& microphone) : microphone_(microphone) {}
    LRESULT WindowProc(UINT msg, WPARAM, LPARAM lParam) override {
        if (msg == MM_WIM_DATA) {
            microphone_.BufferFull(lParam);
            ++full;
        }
        return 0;
    }
    int full = 0;

private:
    CMicrophone& microphone_;
};

class MicrophoneTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "disk", 1); }
    void TearDown() override { unsetenv("SDL_DISKAUDIOFILEIN"); }
    void Feed(const std::vector<std::uint8_t>& bytes) {
        setenv("SDL_DISKAUDIOFILEIN", folder.Write("in.raw", bytes).c_str(), 1);
    }
    bool WaitFull(int count) {
        QElapsedTimer timer;
        timer.start();
        // The count runs from the start of the test, so the second buffer is WaitFull(2). A pass
        // waits 20 ms at most, and after five seconds the wait gives up instead of hanging.
        while (window.full < count && timer.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        }
        return window.full >= count;
    }

    TempFolder folder;
    CMicrophone microphone;
    // Holds a reference to microphone, so it is declared after it: built later, destroyed first.
    DialogStandIn window{microphone};
};

TEST_F(MicrophoneTest, SingingThroughTheCapturePathIsVoiced) {
    const auto sung = SungVowel(1.0);
    // Checks the made vowel by itself, so that a failure further down points at the capture path.
    ASSERT_GT(CountPeaks(sung.data(), kSampleBytes), kVoicedPeaks);
    Feed(sung);
    ASSERT_TRUE(microphone.Open(window.GetSafeHwnd()));
    microphone.Sample();
    microphone.Sample(); // still filling: not queued twice
    ASSERT_TRUE(WaitFull(1));
    microphone.Sample();
    ASSERT_TRUE(WaitFull(2));
    microphone.Close();
    EXPECT_EQ(microphone.score().total(), 3);
    EXPECT_EQ(microphone.score().voiced(), 3);
}

TEST_F(MicrophoneTest, SilenceIsNotVoiced) {
    Feed(std::vector<std::uint8_t>(8000, 128));
    ASSERT_TRUE(microphone.Open(window.GetSafeHwnd()));
    microphone.Sample();
    ASSERT_TRUE(WaitFull(1));
    microphone.Close();
    // One silent buffer on top of the 1 of 1 that stands before any arrives: 1 voiced of 2 is 50.
    EXPECT_EQ(microphone.score().total(), 2);
    EXPECT_EQ(microphone.score().voiced(), 1);
    EXPECT_EQ(microphone.score().Score(), 50);
}

TEST_F(MicrophoneTest, NoCaptureDeviceShowsItsError) {
    setenv("SDL_DISKAUDIOFILEIN", (folder.path() / "missing.raw").c_str(), 1);
    platform::PromptRecorder prompts;
    EXPECT_FALSE(microphone.Open(window.GetSafeHwnd()));
    ASSERT_EQ(prompts.Shown().size(), 1u);
    EXPECT_EQ(prompts.Shown()[0].caption, "Error");
    EXPECT_FALSE(prompts.Shown()[0].text.empty());
    microphone.Sample(); // nothing to queue into
    EXPECT_EQ(microphone.score().total(), 1);
}

} // namespace
} // namespace singbox2
