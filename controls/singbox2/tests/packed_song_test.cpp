// packed_song_test.cpp: unpacking in place, against the test packer: round trips, a match that
// overlaps what it produces, the temporary names, and the files that must stay as they are.
#include "controls/singbox2/lzari_decoder.h"
#include "controls/singbox2/packed_song.h"
#include "lzari_packer.h"
#include "song_builder.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace singbox2 {
namespace {

namespace fs = std::filesystem;
using test::Bytes;

// Checks the decoder and the in-place unpacking with data packed in memory. The LZARI tests hand a
// code stream straight to LzariDecode together with the size wanted; the UnpackSongFile tests
// write whole files to a temporary folder and compare both the result and the bytes left on disk.
// SampleSong supplies a real karaoke song for both.
Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The 400 notes run through the same 12 pitches over and over, which gives the packer long matches
// to find.
Bytes SampleSong() {
    test::TrackBuilder track;
    for (int i = 0; i < 400; ++i) {
        track.NoteOn(10, 0, 60 + i % 12, 100).NoteOff(50, 0, 60 + i % 12);
    }
    test::LyricsBuilder lyrics;
    lyrics.Info1("title").Line({"\xB0\xA1", " ", "a"}, {10, 10, 10}, {0, 5}).End();
    return test::KaraokeSong({1, 2, 3, 4, 5, 6}, lyrics.Events(), test::Smf(480, {track.End().Chunk()}));
}

TEST(LzariRoundTrip, SongsAndRandomDataComeBackByteForByte) {
    // A fixed seed makes the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    Bytes noise(20000);
    for (auto& byte : noise) {
        byte = static_cast<std::uint8_t>(random());
    }
    Bytes fewSymbols(30000);
    for (auto& byte : fewSymbols) {
        // Index 0 to 4 leaves out the string's closing zero; two of the five are blanks, so blanks
        // come up most often.
        byte = static_cast<std::uint8_t>("ab  c"[random() % 5]);
    }
    // The 5,000 blanks are more than the ring's 4,096 bytes, so its position wraps, and they match
    // the starting blanks from the first byte on.
    for (const Bytes& data : {SampleSong(), noise, fewSymbols, Bytes{'x'}, Bytes(5000, ' ')}) {
        const Bytes code = test::LzariEncode(data);
        EXPECT_EQ(LzariDecode(code, data.size()), data);
    }
}

TEST(LzariDecode, AMatchOneBackRepeatsTheByteItFollows) {
    // One literal and a match of 59 make the 60 bytes. At distance 1 the match reads what it has
    // just written, so the copy must go byte by byte.
    const Bytes code = test::LzariEncodeTokens({{0, 0, 'Q'}, {59, 1, 0}});
    EXPECT_EQ(LzariDecode(code, 60), Bytes(60, 'Q'));
}

TEST(LzariDecode, TheRingStartsWithBlanksAndAStreamCutShortStillGivesTheSize) {
    // A match into the starting blanks, before any byte was written.
    EXPECT_EQ(LzariDecode(test::LzariEncodeTokens({{10, 100, 0}}), 10), Bytes(10, ' '));
    const Bytes data = SampleSong();
    Bytes code = test::LzariEncode(data);
    code.resize(code.size() / 2);
    const Bytes decoded = LzariDecode(code, data.size());
    ASSERT_EQ(decoded.size(), data.size());
    // Only the first 100 bytes are compared: they come from the half that was kept, while those
    // after the cut have only their number fixed.
    EXPECT_TRUE(std::equal(data.begin(), data.begin() + 100, decoded.begin()));
}

TEST(UnpackSongFile, ReplacesThePackedFileAndLeavesNoTemporaryFile) {
    TempFolder folder;
    const Bytes song = SampleSong();
    // The temporary name of song.kar is song.$$$, which is the next song here, so the first round
    // must leave nothing under that name.
    for (const char* name : {"song.kar", "song.$$$", "noext"}) {
        const fs::path path = folder.Write(name, test::PackSong(song));
        // A leftover of the temporary name, even a link, is removed, never written through.
        const fs::path target = folder.Write(std::string("target-") + name, "keep");
        fs::create_symlink(target, UnpackTempName(path.string()));
        EXPECT_EQ(UnpackSongFile(path.string()), UnpackResult::Unpacked) << name;
        EXPECT_EQ(ReadBytes(path), song) << name;
        // symlink_status looks at the link itself; a plain exists would follow it and miss a link
        // whose target is gone.
        EXPECT_FALSE(fs::exists(fs::symlink_status(UnpackTempName(path.string())))) << name;
        EXPECT_EQ(ReadBytes(target), (Bytes{'k', 'e', 'e', 'p'}));
    }
    // A song already named .$$$ gets .### instead, or it would be its own temporary file.
    EXPECT_EQ(UnpackTempName((folder.path() / "a.$$$").string()), (folder.path() / "a.###").string());
    EXPECT_EQ(UnpackTempName((folder.path() / "a.mid").string()), (folder.path() / "a.$$$").string());
}

TEST(UnpackSongFile, FilesThatAreNotPackedOrCannotBeUnpackedStayAsTheyWere) {
    TempFolder folder;
    const Bytes song = SampleSong();
    Bytes huge = test::PackSong(song);
    // The size follows the two signature bytes, low byte first, so byte 5 is its highest.
    huge[5] = 0x7F; // about 2 GiB
    Bytes sizeZero = test::PackedFile(0, test::LzariEncode(song));
    struct Case {
        const char* name;
        Bytes bytes;
        UnpackResult result;
    };
    const std::vector<Case> cases = {
        {"plain smf", test::Smf(96, {test::TrackBuilder().End().Chunk()}), UnpackResult::NotPacked},
        {"karaoke", song, UnpackResult::NotPacked},
        {"size zero", sizeZero, UnpackResult::NotPacked},
        {"short header", {0xF0, 0xF0, 1}, UnpackResult::NotPacked},
        {"empty", {}, UnpackResult::NotPacked},
        {"huge size", huge, UnpackResult::Failed},
    };
    for (const Case& c : cases) {
        const fs::path path = folder.Write("s.mid", c.bytes);
        EXPECT_EQ(UnpackSongFile(path.string()), c.result) << c.name;
        EXPECT_EQ(ReadBytes(path), c.bytes) << c.name;
    }
    EXPECT_EQ(UnpackSongFile((folder.path() / "missing.mid").string()), UnpackResult::NotPacked);

    // The temporary name is taken by a folder: nothing can be written, the packed file stays.
    const Bytes packed = test::PackSong(song);
    const fs::path path = folder.Write("blocked.mid", packed);
    // A folder with something in it cannot be taken away by a plain remove, so the name stays
    // blocked.
    fs::create_directories(folder.path() / "blocked.$$$" / "inside");
    EXPECT_EQ(UnpackSongFile(path.string()), UnpackResult::Failed);
    EXPECT_EQ(ReadBytes(path), packed);
}

} // namespace
} // namespace singbox2
