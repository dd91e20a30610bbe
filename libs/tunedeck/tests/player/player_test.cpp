// player_test.cpp: the player and its decoding thread on the recording wave output: what reaches the
// device and when, the messages to the owner, stop and seek, the device failure, the flags of every
// state, the seek members and the information record.
#include "platform/prompt/prompt.h"
#include "platform/sound/recording_wave_out.h"
#include "player_fixture.h"
#include "stream_maker.h"
#include "temp_folder.h"
#include "tunedeck/mp3_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

using mp3test::kStereoBufferBytes;
using mp3test::PumpUntil;
using mp3test::RecordingOwner;

// Runs the player against a device that logs its calls as text lines and an owner window that logs
// its messages, then compares both logs. The usual path is Init on a generated stream, DoPlay,
// then the event loop until the end message has come. With manual completion on, buffers stay
// queued until CompleteOne, which holds playback at a known point while a test stops, pauses or
// seeks. Members are destroyed in reverse order, so the player goes first, while owner, device and
// folder still exist.
class PlayerTest : public testing::Test {
protected:
    std::string Frames(int count) {
        std::string path = mp3test::MakeFrames48k(folder_.path().string(), count);
        // ASSERT_FALSE needs a function that returns void, so a failure is only recorded here and
        // the caller goes on with an empty path.
        EXPECT_FALSE(path.empty());
        return path;
    }
    // The owner's record is kept from one play to the next. A test that plays twice has to clear
    // `got` first, or this returns at once on the earlier end message.
    bool Ended() {
        return PumpUntil([this] { return owner_.Got(WM_MP3_END); });
    }

    TempFolder folder_;
    platform::RecordingWaveOut device_;
    RecordingOwner owner_;
    CMP3Play player_;
};

// `lines` is the whole device log expected for a stream of `frames` frames: the open with channels
// and rate, one write per buffer, the close.
struct WrittenCase {
    int frames;
    std::vector<std::string> lines;
};

class WrittenBytes : public PlayerTest, public testing::WithParamInterface<WrittenCase> {};

// Whatever the length, the device gets the decoded PCM in whole buffers, the last zero-filled.
TEST_P(WrittenBytes, AreTheDecodedPcmWithTheTailZeroFilled) {
    const WrittenCase& c = GetParam();
    const std::string path = Frames(c.frames);
    ASSERT_EQ(player_.Init(&owner_, path.c_str(), reinterpret_cast<void*>(7)), 1);
    ASSERT_EQ(player_.DoPlay(), 1);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(device_.Lines(), c.lines);

    // One frame gives 1152 samples for two channels at 2 bytes, so 4,608 bytes; the size check
    // shows that no frame was lost before the padding below hides the length.
    std::vector<uint8_t> expected = mp3test::DecodedPcm(path);
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(c.frames) * 1152 * 4);
    // Rounds up to whole buffers of 147,456 bytes: 100 frames are 460,800 bytes, which is 3.125
    // buffers, so the size becomes 4 buffers or 589,824 bytes, the added part zero.
    expected.resize((expected.size() + kStereoBufferBytes - 1) / kStereoBufferBytes * kStereoBufferBytes, 0);
    EXPECT_EQ(device_.Bytes(), expected);

    // Positions every 16 frames, then one at the end; the end message carries the user value.
    std::vector<WPARAM> positions;
    // For 10 frames this gives 0 and then the last index 9; for 64 frames 0, 16, 32, 48 and then
    // 63.
    for (int f = 0; f < c.frames; f += 16)
        positions.push_back(static_cast<WPARAM>(f));
    positions.push_back(static_cast<WPARAM>(c.frames - 1));
    EXPECT_EQ(owner_.Positions(), positions);
    EXPECT_EQ(owner_.got.back(), std::make_pair(WM_MP3_END, WPARAM{7}));
}

// A buffer is written at its full size even when the stream fills just part of it, so the same log
// line serves for the last write too.
const std::string kBuffer = "write " + std::to_string(kStereoBufferBytes);
// The lengths cover a stream shorter than one buffer, one that fills two buffers exactly and must
// not bring an empty third, and one with 4 frames left over after three buffers of 32. The lambda
// names the cases, such as 10Frames.
INSTANTIATE_TEST_SUITE_P(
    Lengths, WrittenBytes,
    testing::Values(WrittenCase{10, {"open 2 48000", kBuffer, "close"}},
                    WrittenCase{64, {"open 2 48000", kBuffer, kBuffer, "close"}},
                    WrittenCase{100, {"open 2 48000", kBuffer, kBuffer, kBuffer, kBuffer, "close"}}),
    [](const auto& info) { return std::to_string(info.param.frames) + "Frames"; });

// 64 frames fill two buffers, and the device holds both until the test completes them. The end
// message may come after the second completion, not after the first.
TEST_F(PlayerTest, TwoBuffersGoOutTogetherAndTheEndWaitsForTheDrain) {
    device_.SetManualCompletion(true);
    // The path is a temporary string that lives until Init returns, so the player cannot rely on
    // the pointer later.
    ASSERT_EQ(player_.Init(&owner_, Frames(64).c_str(), nullptr), 1);
    player_.DoPlay();
    ASSERT_TRUE(device_.WaitQueued(2, 5000));
    EXPECT_EQ(device_.Lines().size(), 3u); // open and the two writes, at once
    // Messages reach the owner while the event loop runs. Without this pause an end message sent
    // too early would still be undelivered and the check below would pass wrongly.
    mp3test::Pump(100);
    EXPECT_FALSE(owner_.Got(WM_MP3_END));
    device_.CompleteOne();
    mp3test::Pump(50);
    EXPECT_FALSE(owner_.Got(WM_MP3_END));
    device_.CompleteOne();
    EXPECT_TRUE(Ended());
}

// 200 frames need seven buffers, so with three queued and none completed the stop comes in the
// middle of the stream.
TEST_F(PlayerTest, StopEndsWithoutDrainOrLastPosition) {
    device_.SetManualCompletion(true);
    ASSERT_EQ(player_.Init(&owner_, Frames(200).c_str(), reinterpret_cast<void*>(3)), 1);
    player_.DoPlay();
    ASSERT_TRUE(device_.WaitQueued(3, 5000)); // blocked on the oldest buffer
    ASSERT_EQ(player_.DoStop(), 1);
    // Read before the event loop runs again: the state is back to ready when DoStop returns, while
    // the end message is still to be waited for.
    EXPECT_EQ(player_.Flags(), MP3F_LOADED | MP3F_READY);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(owner_.got.back(), std::make_pair(WM_MP3_END, WPARAM{3}));
    // Three buffers hold frames 0 to 95, so the last report is for frame 80; frame 96 would open
    // the fourth buffer. No closing position is added, unlike at a natural end.
    EXPECT_EQ(owner_.Positions(), (std::vector<WPARAM>{0, 16, 32, 48, 64, 80}));
    const auto lines = device_.Lines();
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
              (std::vector<std::string>{"reset", "close"}));
}

// Both players write to the one device log, so the counts of opens and resets tell how far the
// takeover has gone. The user values 1 and 2 tell their end messages apart.
TEST_F(PlayerTest, OnePlaysAtATimeAndTheLibrarysExitStopsIt) {
    device_.SetManualCompletion(true);
    const std::string path = Frames(200);
    ASSERT_EQ(player_.Init(&owner_, path.c_str(), reinterpret_cast<void*>(1)), 1);
    player_.DoPlay();
    ASSERT_TRUE(device_.WaitQueued(3, 5000));

    // A second player takes over: the first stops as by DoStop, without draining.
    RecordingOwner second;
    // Declared after its owner window, so it is destroyed before the window it posts to.
    CMP3Play other;
    ASSERT_EQ(other.Init(&second, path.c_str(), reinterpret_cast<void*>(2)), 1);
    other.DoPlay();
    ASSERT_TRUE(Ended());
    EXPECT_EQ(owner_.got.back(), std::make_pair(WM_MP3_END, WPARAM{1}));
    EXPECT_EQ(player_.Flags(), MP3F_LOADED | MP3F_READY);
    ASSERT_TRUE(device_.WaitQueued(3, 5000));
    const auto lines = device_.Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "open 2 48000"), 2);
    // The one reset belongs to the first player's stop; the second is still playing with its
    // buffers queued.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "reset"), 1);

    // The exit work stops the one that plays: its device is reset, its owner hears of the end.
    MP3LibraryExit();
    EXPECT_TRUE(PumpUntil([&] { return second.Got(WM_MP3_END); }));
    EXPECT_EQ(device_.Lines().back(), "close");
    const auto after = device_.Lines();
    EXPECT_EQ(std::count(after.begin(), after.end(), "reset"), 2);
    MP3LibraryExit(); // nothing plays now
}

// The argument of DoMovePositionByFrme is a percentage, not a frame number: 320 * 50 / 100 gives
// frame 160.
TEST_F(PlayerTest, SeekToFrame160ReportsTheSeekAndThePositionTwice) {
    device_.SetManualCompletion(true);
    // 321 frames of 384 bytes estimate 320 frames: half is frame 160.
    ASSERT_EQ(player_.Init(&owner_, Frames(321).c_str(), nullptr), 1);
    player_.DoPlay();
    // With three buffers held by the device the decoding cannot run on, so the seek is still
    // pending when the flag is read below.
    ASSERT_TRUE(device_.WaitQueued(3, 5000));
    ASSERT_EQ(player_.DoMovePositionByFrme(50), 1);
    EXPECT_TRUE(player_.Flags() & MP3F_SEEKING);
    // Switched off before the one buffer is released, so that the buffers written later complete
    // without the test's help and the stream can reach its end.
    device_.SetManualCompletion(false);
    device_.CompleteOne();
    ASSERT_TRUE(Ended());
    // Takes the seek message and the three messages after it. Reports from frame 160 to the end of
    // the stream follow the seek, so three more are there to copy.
    std::vector<std::pair<UINT, WPARAM>> afterSeek;
    for (std::size_t i = 0; i < owner_.got.size(); ++i)
        if (owner_.got[i].first == WM_MP3_SEEKED)
            afterSeek.assign(owner_.got.begin() + static_cast<long>(i),
                             owner_.got.begin() + static_cast<long>(i) + 4);
    // Frame 160 is reported twice, and as it is itself a multiple of 16 the next regular report is
    // 176.
    EXPECT_EQ(
        afterSeek,
        (std::vector<std::pair<UINT, WPARAM>>{
            {WM_MP3_SEEKED, 0}, {WM_MP3_POSITION, 160}, {WM_MP3_POSITION, 160}, {WM_MP3_POSITION, 176}}));
    // After the seek the buffers start over; the device was reset for it.
    EXPECT_NE(std::find(device_.Lines().begin(), device_.Lines().end(), "reset"), device_.Lines().end());
}

// A failed open leaves the owner without an end message: the box is the one sign of it. The
// playing flag stays set until DoStop, which still returns 1.
TEST_F(PlayerTest, DeviceFailureShowsTheBoxOnTheUserInterfaceThreadAndPostsNothing) {
    device_.SetFailOpen(true);
    std::vector<platform::PromptRequest> shown;
    // The hook answers in place of a real box, which would otherwise wait for a click, and keeps
    // the request for the checks below.
    platform::SetPromptHook([&](const platform::PromptRequest& r) {
        shown.push_back(r);
        return platform::IDOK;
    });
    ASSERT_EQ(player_.Init(&owner_, Frames(10).c_str(), nullptr), 1);
    player_.DoPlay();
    EXPECT_TRUE(PumpUntil([&] { return !shown.empty(); }));
    // Removed once the box has been seen, since the hook refers to the local `shown`.
    platform::SetPromptHook({});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Could not open wave device.");
    EXPECT_EQ(shown[0].caption, "Audio playback error");
    EXPECT_EQ(shown[0].type, platform::MB_OK | platform::MB_ICONERROR);
    EXPECT_TRUE(owner_.got.empty());
    EXPECT_TRUE(player_.Flags() & MP3F_PLAYING);
    EXPECT_EQ(player_.DoStop(), 1);
}

// Before Init the members tell "nothing loaded" in two ways: DoStop, DoPause and
// GetCurrentPosition give -1, the others 0.
TEST_F(PlayerTest, MembersBeforeInitAndOnABadFile) {
    EXPECT_EQ(player_.Flags(), 0u);
    EXPECT_EQ(player_.DoPlay(), 0);
    EXPECT_EQ(player_.DoStop(), -1);
    EXPECT_EQ(player_.DoPause(), -1);
    for (int result : {player_.DoRewind(), player_.DoFastForward(), player_.DoStartposition(),
                       player_.DoMovePositionByTime(1), player_.DoMovePositionByFrme(1),
                       player_.GetTickCount(), player_.GetTotalTime()})
        EXPECT_EQ(result, 0);
    EXPECT_EQ(player_.GetCurrentPosition(), -1);
    tagMPEGINFO info;
    EXPECT_EQ(player_.GetMPEGInfo(&info), 0);

    const std::string text = (folder_.path() / "text.mp3").string();
    std::FILE* f = std::fopen(text.c_str(), "wb");
    std::fputs("not a stream at all", f);
    std::fclose(f);
    // The same player takes both failures in turn, so a failed Init must leave it fit for another.
    // DoPlay then returns 1, not the 0 from before Init, so its result does not prove that sound
    // is playing.
    for (const std::string& path : {text, (folder_.path() / "missing.mp3").string()}) {
        EXPECT_EQ(player_.Init(&owner_, path.c_str(), nullptr), -1) << path;
        EXPECT_EQ(player_.Flags(), MP3F_LOADED);
        EXPECT_EQ(player_.GetCurrentPosition(), -1);
        EXPECT_EQ(player_.DoPlay(), 1);
    }
}

// The flags are compared as whole numbers, so an extra bit fails the test too. Between playing,
// 0x55, and paused, 0x33, the bits 0x11 stay while 0x44 gives way to 0x22.
TEST_F(PlayerTest, FlagsFollowTheStateTable) {
    device_.SetManualCompletion(true);
    ASSERT_EQ(player_.Init(&owner_, Frames(200).c_str(), nullptr), 1);
    EXPECT_EQ(player_.Flags(), 0x21u); // ready
    EXPECT_EQ(player_.DoPause(), -1);  // no thread yet
    player_.DoPlay();
    EXPECT_EQ(player_.Flags(), 0x55u); // playing
    EXPECT_EQ(player_.DoPlay(), 1);
    EXPECT_EQ(player_.Flags(), 0x55u);
    ASSERT_TRUE(device_.WaitQueued(2, 5000));
    EXPECT_EQ(player_.DoPause(), 1);
    EXPECT_EQ(player_.Flags(), 0x33u); // paused
    EXPECT_EQ(player_.DoPause(), 1);
    EXPECT_EQ(player_.Flags(), 0x33u);
    // Held: done buffers do not move it on while paused.
    device_.CompleteOne();
    device_.CompleteOne();
    mp3test::Pump(100);
    // Taken after two buffers were completed and the loop had time to run. If playback had moved
    // on, a write would follow "pause" in the log.
    const std::size_t held = device_.Lines().size();
    EXPECT_EQ(device_.Lines().back(), "pause");
    EXPECT_EQ(player_.DoPlay(), 1);
    EXPECT_EQ(player_.Flags(), 0x55u); // resumed
    EXPECT_TRUE(device_.WaitQueued(1, 5000));
    EXPECT_GT(device_.Lines().size(), held);
    // `held` was the length of the log during the pause, so this index is the first line added
    // after it: the device restarts before a new write.
    EXPECT_EQ(device_.Lines()[held], "restart");
    player_.Reset();
    EXPECT_EQ(player_.Flags(), 0x01u);
    // After Reset there is no stream, yet DoPlay returns 1; the unchanged flags show that it
    // started nothing.
    EXPECT_EQ(player_.DoPlay(), 1);
    EXPECT_EQ(player_.Flags(), 0x01u);
    EXPECT_EQ(player_.DoPause(), -1);
}

TEST_F(PlayerTest, SeekMembersAndStopAfterTheEnd) {
    ASSERT_EQ(player_.Init(&owner_, Frames(100).c_str(), nullptr), 1);
    // 100 frames of 24 ms: the total time is 2 s, the frame estimate 99.
    EXPECT_EQ(player_.GetTotalTime(), 2);
    EXPECT_EQ(player_.GetCurrentPosition(), 0);
    // Holds a pointer to the member, so that one loop can run both seek methods through the same
    // checks.
    struct Seek {
        int (CMP3Play::*member)(int);
        int argument;
        bool seeks;
    };
    // The total time of 2 s and 100 percent are the upper limits: 3 s, 101 percent and negative
    // values are refused. A refusal also returns 1, so the seeking flag is what tells the cases
    // apart.
    for (const Seek& s :
         {Seek{&CMP3Play::DoMovePositionByTime, -1, false}, Seek{&CMP3Play::DoMovePositionByTime, 3, false},
          Seek{&CMP3Play::DoMovePositionByTime, 1, true}, Seek{&CMP3Play::DoMovePositionByFrme, 101, false},
          Seek{&CMP3Play::DoMovePositionByFrme, -1, false},
          Seek{&CMP3Play::DoMovePositionByFrme, 100, true}}) {
        // Starts afresh for each case, or a seek left pending by an earlier one would set the flag
        // for the next.
        player_.Reset();
        ASSERT_EQ(player_.Init(&owner_, Frames(100).c_str(), nullptr), 1);
        EXPECT_EQ((player_.*s.member)(s.argument), 1);
        EXPECT_EQ((player_.Flags() & MP3F_SEEKING) != 0, s.seeks) << s.argument;
    }

    player_.Reset();
    ASSERT_EQ(player_.Init(&owner_, Frames(100).c_str(), nullptr), 1);
    player_.DoPlay();
    ASSERT_TRUE(Ended());
    // The position is a percentage too: 100 means the end, not frame 100.
    EXPECT_EQ(player_.GetCurrentPosition(), 100);
    // At the end, within the last eighth: fast forward does nothing.
    EXPECT_EQ(player_.DoFastForward(), 1);
    EXPECT_FALSE(player_.Flags() & MP3F_SEEKING);
    EXPECT_EQ(player_.DoPlay(), 1); // finished: nothing to start

    // Stop after the end reopens the file; it plays again from the start.
    EXPECT_EQ(player_.DoStop(), 1);
    EXPECT_EQ(player_.Flags(), 0x21u);
    EXPECT_EQ(player_.GetCurrentPosition(), 0);
    // Without this Ended would return on the first play's end message, and the front position
    // would be that of the first play.
    owner_.got.clear();
    player_.DoPlay();
    ASSERT_TRUE(Ended());
    EXPECT_EQ(owner_.Positions().front(), 0u);
}

TEST_F(PlayerTest, SeekPastTheEndEndsTheThreadSilently) {
    // Declared far larger than it is, the stream's estimates reach beyond its real end.
    const std::string path = Frames(40);
    // Declares 61,440 bytes for a file of 15,360. Estimates made from the declared size come to
    // about four times the real 40 frames, so 90 percent lies far past the last one.
    player_.SetOnlineConfig(40 * mp3test::kFrameBytes48k * 4, 0);
    ASSERT_EQ(player_.Init(nullptr, path.c_str(), nullptr), 1);
    player_.SetOnlineData(1, 1);
    ASSERT_EQ(player_.DoMovePositionByFrme(90), 1);
    player_.DoPlay();
    // Init got no owner, so this is the handle of the progress window. It is taken before the loop
    // runs, for the check that the window outlives the failed seek.
    const HWND window = player_.Owner();
    mp3test::Pump(300);
    // Nothing was posted: the progress window is still there.
    EXPECT_TRUE(IsWindow(window));
    player_.Reset();
    player_.ResetOnlineConfig();
}

TEST_F(PlayerTest, FramesOfAnotherSampleRateEndOrSkipCleanly) {
    // 20 frames at 48 kHz, 10 at 32 kHz, 20 at 48 kHz again.
    const std::string first = Frames(20);
    const std::string wav = MakeSignal(folder_.path().string(), "tone", 32000, 2, 0.5);
    const std::string other = (folder_.path() / "32k.mp3").string();
    // The options leave out the information frame and fix 128 kbit/s in plain stereo, so a frame
    // at 32 kHz is 144 * 128000 / 32000 = 576 bytes and the cut below keeps ten whole ones.
    ASSERT_TRUE(RunTool({"lame", "--quiet", "-t", "-b", "128", "-m", "s", wav, other}));
    std::filesystem::resize_file(other, 10 * 576);
    const std::string mixed = (folder_.path() / "mixed.mp3").string();
    {
        // The inner block closes the stream, so that the joined file is fully written before Init
        // opens it.
        std::ofstream out(mixed, std::ios::binary);
        for (const std::string& part : {first, other, first}) {
            std::ifstream in(part, std::ios::binary);
            out << in.rdbuf();
        }
    }
    ASSERT_EQ(player_.Init(&owner_, mixed.c_str(), nullptr), 1);
    player_.DoPlay();
    ASSERT_TRUE(Ended());
    // The search goes on past the other rate's headers; where it meets a false sync in their data
    // the stream ends there, cleanly, after the first part has played.
    const std::vector<uint8_t> played = device_.Bytes();
    const std::vector<uint8_t> part = mp3test::DecodedPcm(first);
    // Where the stream ends after the first part depends on the data, so the length has just a
    // lower limit and the comparison covers the first part alone.
    ASSERT_GE(played.size(), part.size());
    EXPECT_TRUE(std::equal(part.begin(), part.end(), played.begin()));
    EXPECT_GE(owner_.Positions().back(), 19u);
}

TEST_F(PlayerTest, InformationOnAJointStereoFile) {
    const std::string path = mp3test::MakeJoint44k(folder_.path().string(), 1.0);
    ASSERT_EQ(player_.Init(&owner_, path.c_str(), nullptr), 1);
    tagMPEGINFO info;
    std::memset(&info, 0x55, sizeof info);
    ASSERT_EQ(player_.GetMPEGInfo(&info), 1);
    EXPECT_STREQ(info.szVersion, "MPEG-1");
    EXPECT_STREQ(info.szLayer, "III");
    EXPECT_STREQ(info.szMode, "Joint stereo");
    EXPECT_STREQ(info.szFrequency, "44.1 kHz");
    EXPECT_STREQ(info.szBitrate, "128 kbit/s");
    EXPECT_STREQ(info.szCRC, "No");
    EXPECT_STREQ(info.szLength, "1 \xC3\xCA");
    EXPECT_EQ(info.szSize, std::to_string(std::filesystem::file_size(path) >> 10) + " KB");
    EXPECT_EQ(info.szCopyright[3], 0); // zeroed past the text
}

TEST_F(PlayerTest, RepeatedCallsDuringPlayAndDestructionWhilePlaying) {
    const std::string path = Frames(200);
    // Buffers are never completed here, so stop, reset and destruction must each get through while
    // the device still holds queued sound.
    device_.SetManualCompletion(true);
    auto player = std::make_unique<CMP3Play>();
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(player->Init(&owner_, path.c_str(), nullptr), 1);
        player->DoPlay();
        ASSERT_TRUE(device_.WaitQueued(2, 5000));
        // The results of this run of calls are not checked: stop, play at once, reset, and a stop
        // with nothing loaded have to return without hanging.
        player->DoStop();
        player->DoPlay();
        player->Reset();
        player->DoStop();
    }
    ASSERT_EQ(player->Init(&owner_, path.c_str(), nullptr), 1);
    player->DoPlay();
    player->DoPause();
    // Destroys the player right after the pause, without a stop or reset first; the owner and
    // device still exist at that point.
    player.reset();
    SUCCEED();
}

} // namespace
