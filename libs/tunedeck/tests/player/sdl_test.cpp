// sdl_test.cpp: the player on the machine's output, through SDL's dummy driver (which consumes the
// sound in real time): a short file plays to its end message.
#include "platform/sound/wave_out.h"
#include "player_fixture.h"
#include "temp_folder.h"
#include "tunedeck/mp3_play.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(PlayerOnSdl, DummyDriverPlaysAShortFileToItsEnd) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const platform::WaveOutOpener previous = platform::SetWaveOutOpener(&platform::OpenSdlWaveOut);
    TempFolder folder;
    const std::string path = mp3test::MakeFrames48k(folder.path().string(), 20);
    mp3test::RecordingOwner owner;
    CMP3Play player;
    ASSERT_EQ(player.Init(&owner, path.c_str(), nullptr), 1);
    ASSERT_EQ(player.DoPlay(), 1);
    // 20 frames of 24 ms, drained through the device.
    EXPECT_TRUE(mp3test::PumpUntil([&] { return owner.Got(WM_MP3_END); }, 4000));
    platform::SetWaveOutOpener(previous);
}

} // namespace
