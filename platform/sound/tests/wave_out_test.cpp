// wave_out_test.cpp: the streamed wave output: the mute output's real-time pace, pause and reset;
// the SDL output on SDL's dummy driver; the recording output and its installer.
#include "platform/sound/recording_wave_out.h"
#include "platform/sound/wave_out.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// 50 ms of 8 kHz mono per buffer.
constexpr WaveOutFormat kFormat{1, 8000};
// 8000 frames a second * 2 bytes * 0.05 s = 800.
constexpr std::size_t kBufferBytes = 800;

// Polls every 2 ms until the count is reached or the time is up. The count is read once more at
// the end, so a notice that arrives just at the deadline still counts.
bool WaitFor(const std::atomic<int>& count, int wanted, int milliseconds) {
    const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
    while (count.load() < wanted && Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return count.load() >= wanted;
}

using Opener = std::unique_ptr<WaveOut> (*)(const WaveOutFormat&, WaveOut::DoneNotice);

// Each test runs once per opener. The tests keep their output in a local variable, so it is
// destroyed before data_ and done_, which its buffers and its notice refer to.
class StreamedOutput : public testing::TestWithParam<Opener> {
protected:
    // Runs before the first test of the suite, so the driver is chosen before these tests open an
    // output; the last argument replaces a value already in the environment.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    std::vector<uint8_t> data_ = std::vector<uint8_t>(kBufferBytes * 4, 0);
    std::atomic<int> done_{0};
};

TEST_P(StreamedOutput, PlaysQueuedBuffersInRealTimeAndAnswersBusyUntilDone) {
    // The notice may come from the output's own thread, hence the atomic counter.
    auto out = GetParam()(kFormat, [this] { ++done_; });
    ASSERT_TRUE(out);
    const auto start = Clock::now();
    for (int i = 0; i < 3; ++i)
        out->Write(data_.data() + i * kBufferBytes, kBufferBytes);
    // 150 ms of sound has just been queued, so close has to refuse and leave the output playing.
    EXPECT_FALSE(out->Close());
    ASSERT_TRUE(WaitFor(done_, 3, 2000));
    // 150 ms of sound cannot be done much sooner.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(120));
    // Close must succeed straight after the third notice. WaveOutQueue allows this by removing a
    // buffer before it gives the notice.
    EXPECT_TRUE(out->Close());
}

TEST_P(StreamedOutput, PauseHoldsTheSoundAndResetReturnsEveryBufferAtOnce) {
    auto out = GetParam()(kFormat, [this] { ++done_; });
    ASSERT_TRUE(out);
    out->Pause();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    out->Write(data_.data(), kBufferBytes);
    out->Write(data_.data() + kBufferBytes, kBufferBytes);
    // Longer than the 100 ms queued, so an output that ignored the pause would have given notices
    // by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(done_.load(), 0);
    out->Restart();
    ASSERT_TRUE(WaitFor(done_, 1, 2000));
    out->Write(data_.data() + 2 * kBufferBytes, kBufferBytes);
    out->Reset();
    // Checked without waiting: the notices of a reset have to be given before Reset returns. The
    // sum is 3 however many buffers had played by themselves.
    EXPECT_EQ(done_.load(), 3);
    EXPECT_TRUE(out->Close());
}

// The names go by position, so the lambda has to follow the order of the openers.
INSTANTIATE_TEST_SUITE_P(Backends, StreamedOutput, testing::Values(&OpenMuteWaveOut, &OpenSdlWaveOut),
                         [](const auto& info) { return info.index == 0 ? "Mute" : "SdlDummy"; });

TEST(RecordingWaveOut, KeepsBytesCompletesOnRequestAndCanFailToOpen) {
    RecordingWaveOut recorder;
    // Buffers now stay queued until CompleteOne or Reset, which makes the counts below independent
    // of time.
    recorder.SetManualCompletion(true);
    std::atomic<int> done{0};
    auto out = OpenWaveOut({2, 44100}, [&] { ++done; });
    ASSERT_TRUE(out);
    const uint8_t a[] = {1, 2, 3, 4};
    const uint8_t b[] = {5, 6, 7, 8};
    out->Write(a, 4);
    out->Write(b, 4);
    EXPECT_EQ(done.load(), 0);
    EXPECT_FALSE(out->Close());
    EXPECT_TRUE(recorder.CompleteOne());
    EXPECT_EQ(done.load(), 1);
    out->Reset();
    EXPECT_EQ(done.load(), 2);
    // The reset has already returned the second buffer, so none is left to complete.
    EXPECT_FALSE(recorder.CompleteOne());
    EXPECT_TRUE(out->Close());
    EXPECT_EQ(recorder.Bytes(), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    // A refused close is logged as "close busy", while CompleteOne leaves no line.
    EXPECT_EQ(recorder.Lines(), (std::vector<std::string>{"open 2 44100", "write 4", "write 4", "close busy",
                                                          "reset", "close"}));

    recorder.SetFailOpen(true);
    // OpenWaveOut returns the null of an installed opener as it is and does not fall back to
    // another output.
    EXPECT_FALSE(OpenWaveOut({2, 44100}, [] {}));
}

TEST(WaveOut, DefaultIsMuteUnderSilentSoundAndAfterTheRecorderGoes) {
    { RecordingWaveOut recorder; }
    // OpenWaveOut reads the variable at each call without an opener, so setting it here is early
    // enough.
    setenv("LUMOWIN_SOUND", "silent", 1);
    std::atomic<int> done{0};
    auto out = OpenWaveOut(kFormat, [&] { ++done; });
    ASSERT_TRUE(out);
    std::vector<uint8_t> data(kBufferBytes);
    out->Write(data.data(), data.size());
    EXPECT_TRUE(WaitFor(done, 1, 2000));
}

} // namespace
} // namespace platform
