// sdl_disk_test.cpp: the player on SDL's disk driver, which writes what the device plays to a file:
// the decoded PCM is found in it whole. A program of its own, since SDL picks its driver once.
#include "platform/sound/wave_out.h"
#include "player_fixture.h"
#include "temp_folder.h"
#include "tunedeck/mp3_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

TEST(PlayerOnSdl, DiskDriverFileHoldsTheDecodedPcm) {
    TempFolder folder;
    const std::string out = (folder.path() / "device.raw").string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    const platform::WaveOutOpener previous = platform::SetWaveOutOpener(&platform::OpenSdlWaveOut);
    const std::string path = mp3test::MakeFrames48k(folder.path().string(), 20);
    mp3test::RecordingOwner owner;
    {
        CMP3Play player;
        ASSERT_EQ(player.Init(&owner, path.c_str(), nullptr), 1);
        ASSERT_EQ(player.DoPlay(), 1);
        ASSERT_TRUE(mp3test::PumpUntil([&] { return owner.Got(WM_MP3_END); }, 4000));
    }
    platform::SetWaveOutOpener(previous);

    std::ifstream in(out, std::ios::binary);
    const std::vector<uint8_t> written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::vector<uint8_t> pcm = mp3test::DecodedPcm(path);
    ASSERT_FALSE(pcm.empty());
    EXPECT_NE(std::search(written.begin(), written.end(), pcm.begin(), pcm.end()), written.end());
}

} // namespace
