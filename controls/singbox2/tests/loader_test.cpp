// loader_test.cpp: opening the MIDI output and loading songs: each failure's message (through the
// prompt recorder) and result, packed songs unpacked on the way, and a failed unpacking that leaves
// the packed file and reports it as not a song.
#include "controls/singbox2/packed_song.h"
#include "lzari_packer.h"
#include "sequencer_fixture.h"

#include "platform/text/cp949.h"

#include <atomic>
#include <filesystem>
#include <fstream>

namespace singbox2::test {
namespace {

namespace fs = std::filesystem;
using platform::Utf8ToCp949;

// Drives the loader and the sequencer with real files in a temporary folder and checks the return
// value, the recorded prompts and the MIDI messages with their times. The small valid song built
// here is the base: the failure cases damage a byte of it or of a wrapped or packed form of it,
// and the unpacking test wraps and packs it whole. The timer test swaps the sequencer's timer
// calls for failing ones, a setting shared by the whole program, so it puts the earlier calls back
// at its end.
Bytes ShortSong() {
    return Smf(96, {TrackBuilder().NoteOn(0, 0, 60, 1).End().Chunk()});
}

TEST_F(SequencerTest, EachLoadFailureShowsItsMessage) {
    Bytes badTrack = ShortSong();
    // The header chunk takes 14 bytes and the track's tag 4 more, so byte 18 is the top byte of
    // the big-endian track length, which now runs far past the end of the file.
    badTrack[18] = 0x7F;
    Bytes badHeader = ShortSong();
    // Byte 4 is the top byte of the header chunk's length, right after its four-byte tag.
    badHeader[4] = 0x7F;
    Bytes badLyrics = KaraokeSong({}, LyricsBuilder().End().Events(), ShortSong());
    badLyrics[8] = 'X';
    Bytes packedHuge = PackSong(ShortSong());
    // The unpacked size sits in bytes 2 to 5, lowest byte first, so this claims at least
    // 0x7F000000 bytes, about 2 GB.
    packedHuge[5] = 0x7F;
    const std::string tooLarge = (folder.path() / "large.mid").string();
    // One byte over the limit is the smallest size that must be refused; the added bytes are
    // zeros.
    fs::resize_file(folder.Write("large.mid", ShortSong()), kMaxSongBytes + 1);

    // `path` is an owning string because most paths are built as temporaries, while `name` and
    // `text` point to literals. `text` is kept in UTF-8 and converted to CP949 for the comparison.
    struct Case {
        const char* name;
        std::string path;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"missing", (folder.path() / "missing.mid").string(), "노래방 화일을 열지 못합니다."},
        {"a folder", folder.path().string(), "노래방 화일의 상태가 이상합니다."},
        {"over 16 MiB", tooLarge, "메모리를 배정할 수 없습니다."},
        {"empty", Write({}, "empty.mid"), "노래방 화일이 아닙니다."},
        {"header", Write(badHeader, "header.mid"), "노래방 화일의 헤더가 이상합니다."},
        {"track", Write(badTrack, "track.mid"), "트랙헤더가 이상합니다."},
        {"lyrics", Write(badLyrics, "lyrics.mid"), "가사트랙 헤더가 이상합니다."},
        {"packed, cannot unpack", Write(packedHuge, "packed.mid"), "노래방 화일이 아닙니다."},
    };
    // A kernel attribute file says 4,096 bytes and gives fewer: the read comes up short.
    const char* shortFile = "/sys/devices/system/cpu/online";
    // `cases` is const, so the case that depends on the system is added to a copy.
    std::vector<Case> all = cases;
    if (fs::exists(shortFile)) {
        all.push_back({"shorter than it says", shortFile, "노래방 화일을 읽을수가 없습니다."});
    }
    for (const Case& c : all) {
        const std::size_t before = prompts.Shown().size();
        SongLoadResult result;
        EXPECT_FALSE(LoadSong(c.path.c_str(), &result)) << c.name;
        // Prompts pile up over the loop, so the count must grow by exactly one for this case. The
        // assertion also guarantees that back() has an element to return.
        ASSERT_EQ(prompts.Shown().size(), before + 1) << c.name;
        const platform::PromptRequest& shown = prompts.Shown().back();
        EXPECT_EQ(shown.text, Utf8ToCp949(c.text)) << c.name;
        EXPECT_EQ(shown.caption, Utf8ToCp949("확인")) << c.name;
        EXPECT_EQ(shown.type, platform::MB_OK | platform::MB_ICONERROR) << c.name;
        // A failed load must leave nothing to play.
        EXPECT_FALSE(PlaySong()) << c.name;
    }
    std::ifstream packed(folder.path() / "packed.mid", std::ios::binary);
    EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(packed), {}), packedHuge);
}

TEST_F(SequencerTest, APackedSongIsUnpackedInPlaceAndLoaded) {
    const Bytes song =
        KaraokeSong({7, 7, 7, 1, 2, 3}, LyricsBuilder().Info1("t").End().Events(), ShortSong());
    // The packed bytes are written under the very name that is read back below, so the comparison
    // shows that the file itself was replaced by the unpacked song.
    const std::string path = Write(PackSong(song), "song.$$$");
    SongLoadResult result;
    ASSERT_TRUE(LoadSong(path.c_str(), &result));
    EXPECT_EQ(result.categories, (std::array<BYTE, 6>{7, 7, 7, 1, 2, 3}));
    std::ifstream unpacked(path, std::ios::binary);
    EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(unpacked), {}), song);
    EXPECT_FALSE(fs::exists(folder.path() / "song.###"));
    EXPECT_TRUE(prompts.Shown().empty());
}

// Timer calls that fail on demand: the set call succeeds `g_armsLeft` more times.
std::atomic<int> g_armsLeft{0};
// fetch_sub returns the value before the subtraction: starting from 1, the first call sees 1 and
// sets a real timer, the next sees 0 and fails. The counter then goes negative, so later calls
// fail too until a test sets it again. Zero is how timeSetEvent reports failure.
UINT FailingSetEvent(UINT delayMs, UINT resolution, platform::LPTIMECALLBACK callback, DWORD_PTR user,
                     UINT flags) {
    return g_armsLeft.fetch_sub(1) > 0 ? platform::timeSetEvent(delayMs, resolution, callback, user, flags)
                                       : 0;
}
platform::MMRESULT NoTimerCaps(platform::TIMECAPS*, UINT) {
    return platform::TIMERR_NOCANDO;
}

TEST_F(SequencerTest, TimerFailuresAreReportedAndStopTheSong) {
    // At 480 ticks a quarter and the default tempo of 500 ms a quarter, 96 ticks last 100 ms, so
    // the notes fall at 0, 100 and 200 ms.
    const Bytes song = Smf(
        480, {TrackBuilder().NoteOn(0, 0, 60, 1).NoteOn(96, 0, 62, 1).NoteOn(96, 0, 64, 1).End().Chunk()});
    // The calls in use before are returned and kept for the restoration at the end.
    const SequencerTimerCalls platformCalls = SetSequencerTimerCalls({&NoTimerCaps, &FailingSetEvent});
    EXPECT_FALSE(Load(song));
    ASSERT_EQ(prompts.Shown().size(), 1u);
    EXPECT_EQ(prompts.Shown()[0].text, Utf8ToCp949("멀티미디어 타이머가 없습니다."));
    EXPECT_EQ(prompts.Shown()[0].caption, "Error");

    // The real capability query is back, so loading succeeds and the failure moves on to setting
    // the timer.
    SetSequencerTimerCalls({platformCalls.getDevCaps, &FailingSetEvent});
    ASSERT_TRUE(Load(song));
    // The first timer cannot be set: the events due now have played, and the song stops.
    g_armsLeft = 0;
    EXPECT_FALSE(PlaySong());
    ASSERT_EQ(prompts.Shown().size(), 2u);
    EXPECT_EQ(prompts.Shown()[1].text, Utf8ToCp949("타이머를 시작할 수 없습니다."));
    EXPECT_EQ(prompts.Shown()[1].caption, Utf8ToCp949("확인"));
    EXPECT_EQ(prompts.Shown()[1].type, platform::MB_OK | platform::MB_ICONERROR);
    Run(300);
    EXPECT_EQ(MidiPlayed(), (Played{{0, "short 90 3C 01"}}));

    // A timer that cannot be armed again stops the song after its message, without its end.
    RewindSong();
    // Clearing after the rewind leaves just the second run's messages to compare.
    midi.Clear();
    g_armsLeft = 1;
    EXPECT_TRUE(PlaySong());
    Run(400);
    // The run starts at 300 ms on the test clock. The one timer allowed brings the second note at
    // 400 ms; setting the next one fails, so the note due at 500 ms is missing although the clock
    // goes on to 700.
    EXPECT_EQ(MidiPlayed(), (Played{{300, "short 90 3C 01"}, {400, "short 90 3E 01"}}));
    ASSERT_EQ(prompts.Shown().size(), 3u);
    EXPECT_EQ(prompts.Shown()[2].text, Utf8ToCp949("타이머를 시작할 수 없습니다."));
    EXPECT_TRUE(window.notices.empty());
    SetSequencerTimerCalls(platformCalls);
}

TEST_F(SequencerTest, NothingLoadsWithoutTheOutput) {
    CloseMidi();
    SongLoadResult result;
    // The file is a valid song, so the refusal can come only from the closed output, and it is
    // silent.
    EXPECT_FALSE(LoadSong(Write(ShortSong()).c_str(), &result));
    EXPECT_TRUE(prompts.Shown().empty());
    EXPECT_EQ(GetMidiVolume(), 0u);
}

TEST(OpenMidi, NoDeviceAndAFailedOpenAreReported) {
    platform::PromptRecorder prompts;
    const std::string saved = platform::SoundFontPath();
    // A sound font path that does not exist makes OpenMidi report that there is no device. The
    // saved path is put back before the second half, which needs a device whose opening fails.
    platform::SetSoundFontPath("/nonexistent/font.sf2");
    EXPECT_FALSE(OpenMidi(HWND()));
    platform::SetSoundFontPath(saved);
    {
        // The recording output lives in its own block so that it is not yet there for the first
        // OpenMidi call.
        platform::RecordingMidiOut midi;
        midi.SetFailOpen(true);
        EXPECT_FALSE(OpenMidi(HWND()));
    }
    ASSERT_EQ(prompts.Shown().size(), 2u);
    EXPECT_EQ(prompts.Shown()[0].text, "No MIDI output device found.");
    EXPECT_EQ(prompts.Shown()[0].caption, "Not Installed?");
    EXPECT_EQ(prompts.Shown()[0].type, platform::MB_OK | platform::MB_ICONERROR);
    EXPECT_EQ(prompts.Shown()[1].caption, "MIDI Error");
    EXPECT_NE(prompts.Shown()[1].text.find("sound font"), std::string::npos);
}

} // namespace
} // namespace singbox2::test
