// sequencer_test.cpp: the sequencer's schedule on the test clock, against hand-computed tables of
// MIDI messages and notifications: track order, tempo and division, running status, key shift,
// pause, rewind, the lyrics track's lines and texts, damaged songs, and a song played on the real
// clock through the synthesizer and SDL's dummy driver.
#include "sequencer_fixture.h"

#include "platform/core/tests/test_window.h"
#include "platform/sound/midi_out.h"
#include "platform/sound/recording_wave_out.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace singbox2::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Builds small songs in memory, plays them and compares what came out with times worked out by
// hand. A wait in ms is ticks times the tempo in ms per quarter note, divided by the division.
// Times count from the start of the test and not of the song, so a song played second in a test
// begins at a later number. Most tests go through the fixture, where Run moves the clock and
// delivers the posted notices; the last two wait on the real clock and open and close the MIDI
// output themselves.
constexpr WORD kEnd = kGasaSongEnd;

// Two tracks, division 480, tempo 500: 96 ticks are 100 ms.
TEST_F(SequencerTest, LowerTrackFirstOnEqualTimesAndNinetySixTicksAreOneHundredMs) {
    ASSERT_TRUE(Load(Smf(480, {TrackBuilder().NoteOn(0, 0, 60, 100).NoteOff(96, 0, 60).End().Chunk(),
                               TrackBuilder().NoteOn(0, 1, 64, 100).NoteOff(96, 1, 64).End().Chunk()})));
    ASSERT_TRUE(PlaySong());
    Run(300);
    // 3C and 40 are notes 60 and 64, and the last byte is the velocity, 64 in hex being 100. At 0
    // and again at 100 ms the first track's message goes ahead of the second's.
    EXPECT_EQ(
        MidiPlayed(),
        (Played{
            {0, "short 90 3C 64"}, {0, "short 91 40 64"}, {100, "short 80 3C 40"}, {100, "short 81 40 40"}}));
    // Run goes on for 200 ms after the last event, so this also shows that the end is told just
    // once.
    EXPECT_EQ(window.notices, (std::vector<Notice>{{kEnd, 0, 100}}));
}

TEST_F(SequencerTest, TempoEventsFirstEventAtOnceAndRunningStatus) {
    // 461,538 us per quarter note (461 ms); 1,000 ticks at division 1,000 wait one quarter, the
    // event playing at the first millisecond not before it.
    ASSERT_TRUE(Load(Smf(1000, {TrackBuilder()
                                    .Tempo(0, 461538)
                                    .NoteOn(0, 0, 60, 100)
                                    .Event(1000, {0x3C, 0x00}) // running status: note-on, velocity 0
                                    .End()
                                    .Chunk()})));
    ASSERT_TRUE(PlaySong());
    Run(600);
    // 1,000 ticks at division 1,000 are one quarter of 461.538 ms, and the event is due at 462. A
    // note-on with velocity 0 goes out as it stands and is not turned into a note-off.
    EXPECT_EQ(MidiPlayed(), (Played{{0, "short 90 3C 64"}, {462, "short 90 3C 00"}}));

    // A first delta of 50 ticks does not hold back the first event; it counts towards the next.
    midi.Clear();
    // Loaded at 600 ms. The note plays at once, and its 50 ticks are added to the 96 of the
    // note-off: 146 * 500 / 480 is 152.08 ms, hence 752. Without them it would be 700.
    ASSERT_TRUE(Load(Smf(480, {TrackBuilder().NoteOn(50, 0, 60, 100).NoteOff(96, 0, 60).End().Chunk()})));
    ASSERT_TRUE(PlaySong());
    Run(300);
    EXPECT_EQ(MidiPlayed(), (Played{{600, "reset"}, {600, "short 90 3C 64"}, {752, "short 80 3C 40"}}));
}

TEST_F(SequencerTest, ASongWithTempoChangesKeepsItsOwnClock) {
    // About 60 s in three tempos whose steps are no whole number of milliseconds (7.29 ms, 12.5 ms
    // and 7.81 ms): rounding each wait would drift by several per cent.
    struct Part {
        std::uint32_t tempoUs;
        std::uint32_t step; // ticks at division 480
        int notes;
    };
    // The parts last about 21, 19 and 20 seconds: 2,880 * 7.29 ms, 1,520 * 12.5 ms and 2,560 *
    // 7.81 ms.
    const Part parts[] = {{500000, 7, 2880}, {461538, 13, 1520}, {750000, 5, 2560}};
    TrackBuilder track;
    std::vector<double> dueMs;
    double us = 0;
    for (const Part& part : parts) {
        // With a delta of 0 the tempo changes right at the last note of the part before, so the
        // first step of the new part already runs at the new tempo, as the sum below takes it.
        track.Tempo(0, part.tempoUs);
        for (int i = 0; i < part.notes; ++i) {
            // The very first note has no wait; the first notes of the later parts do.
            const std::uint32_t delta = dueMs.empty() ? 0 : part.step;
            // Kept as a sum of fractions of a microsecond, so the expected times do not gather
            // rounding of their own.
            us += static_cast<double>(delta) * part.tempoUs / 480;
            dueMs.push_back(us / 1000);
            track.NoteOn(delta, 0, 40 + i % 40, 1 + i % 2);
        }
    }
    ASSERT_NEAR(dueMs.back(), 60000, 100);
    ASSERT_TRUE(Load(Smf(480, {track.End().Chunk()})));
    ASSERT_TRUE(PlaySong());
    // The clock goes a whole second at a time here, yet the messages must carry their own due
    // times to within 1 ms. No notices are delivered on the way; they wait for processEvents after
    // the loop.
    for (int second = 0; second < 61; ++second) {
        clock.Advance(1000);
    }
    QCoreApplication::processEvents();
    const Played played = MidiPlayed();
    // The loop indexes both lists with one counter, so their sizes must agree first.
    ASSERT_EQ(played.size(), dueMs.size());
    for (std::size_t i = 0; i < played.size(); ++i) {
        ASSERT_NEAR(played[i].first, dueMs[i], 1.0) << "note " << i;
    }
    ASSERT_FALSE(window.notices.empty());
    EXPECT_EQ(window.notices.back().code, kEnd);
}

TEST_F(SequencerTest, KeyShiftIsLimitedSendsAllNotesOffAndMovesNotes) {
    ASSERT_TRUE(Load(Smf(480, {TrackBuilder()
                                   .NoteOn(0, 0, 60, 100)
                                   .NoteOff(96, 0, 60)
                                   .NoteOn(0, 0, 126, 100) // shifted out of range: not played
                                   .NoteOn(96, 9, 60, 100)
                                   .End()
                                   .Chunk()})));
    ASSERT_TRUE(PlaySong());
    // Drops the first note, which PlaySong has already sent, so that only the messages of the
    // shift remain.
    midi.Clear();
    EXPECT_EQ(SetKeyShift(9), 5);
    // Note 60 is sounding as 3C, but its note-off will come shifted as 3E. All notes off on the 16
    // channels ends it, or it would hang.
    EXPECT_THAT(midi.Lines(), ElementsAreArray(AllNotesOff()));
    midi.Clear();
    // 9 was cut to 5, so this changes nothing and must send nothing.
    EXPECT_EQ(SetKeyShift(5), 5);
    EXPECT_THAT(midi.Lines(), IsEmpty());
    EXPECT_EQ(SetKeyShift(-9), -5);
    EXPECT_EQ(SetKeyShift(2), 2);
    midi.Clear();
    Run(250);
    // With a shift of 2, note 60 becomes 62 (3E), on channel 9 as well. Note 126 would become 128,
    // above the highest MIDI note 127, and is missing from the table.
    EXPECT_EQ(MidiPlayed(), (Played{{100, "short 80 3E 40"}, {200, "short 99 3E 64"}}));
    // Playing again from the stop resets the shift.
    RewindSong();
    ASSERT_TRUE(PlaySong());
    EXPECT_EQ(SetKeyShift(0), 0);
}

TEST_F(SequencerTest, PauseSilencesAndPlayResumesWithoutReset) {
    TrackBuilder track;
    track.Tempo(0, 250000); // 96 ticks at 480 are 50 ms now
    for (int i = 0; i < 6; ++i) {
        track.NoteOn(i == 0 ? 0 : 96, 0, 60 + i, 100);
    }
    ASSERT_TRUE(Load(Smf(480, {track.End().Chunk()})));
    ASSERT_TRUE(PlaySong());
    EXPECT_EQ(SetKeyShift(1), 1);
    // Notes 60 and 61 were sent at 0 and 50 ms, and the next, 62, is due at 100, so the pause
    // falls in the middle of a wait.
    Run(75);
    midi.Clear();
    PauseSong();
    EXPECT_THAT(midi.Lines(), ElementsAreArray(AllNotesOff()));
    midi.Clear();
    Run(500);
    EXPECT_THAT(midi.Lines(), IsEmpty());
    // The next event plays at once; the tempo and the shift are those before the pause.
    ASSERT_TRUE(PlaySong());
    Run(60);
    // Play comes at 575 ms. Note 62 goes out then as 63 (3F), the 25 ms left of its wait being
    // dropped, and the next follows after a full 50 ms. No reset stands in the table.
    EXPECT_EQ(MidiPlayed(), (Played{{575, "short 90 3F 64"}, {625, "short 90 40 64"}}));
}

TEST_F(SequencerTest, RewindResetsTheOutputAndPlaysFromTheStart) {
    ASSERT_TRUE(Load(Smf(
        480,
        {TrackBuilder().NoteOn(0, 0, 60, 100).NoteOn(96, 0, 62, 100).NoteOn(96, 0, 64, 100).End().Chunk()})));
    ASSERT_TRUE(PlaySong());
    Run(150);
    RewindSong();
    Run(500); // stopped: nothing more
    ASSERT_TRUE(PlaySong());
    Run(150);
    // The reset comes with RewindSong at 150 ms, and the second play at 650 begins again with note
    // 60. Its third note would be due at 850, after the last Run has ended at 800.
    EXPECT_EQ(MidiPlayed(), (Played{{0, "short 90 3C 64"},
                                    {100, "short 90 3E 64"},
                                    {150, "reset"},
                                    {650, "short 90 3C 64"},
                                    {750, "short 90 3E 64"}}));
    // Neither play got to its end at 200 ms, and a rewind does not count as one.
    EXPECT_THAT(window.notices, IsEmpty());
}

TEST_F(SequencerTest, DivisionIsLimitedTo24Through500) {
    TrackBuilder track;
    for (int i = 0; i < 4; ++i) {
        track.NoteOn(i == 0 ? 0 : 96, 0, 60 + i, 100);
    }
    ASSERT_TRUE(Load(Smf(480, {track.End().Chunk()})));
    ASSERT_TRUE(PlaySong());
    // The second note still comes at 100 ms: its wait began at division 480, and a new division
    // holds only from the next wait on.
    SetDivision(1); // 24: 96 ticks are 2,000 ms
    Run(2050);
    SetDivision(100000); // 500: 96 ticks are 96 ms
    Run(300);
    // The third note waits 96 * 500 / 24 = 2,000 ms from 100. The limit of 500 is set at 2,050,
    // during that wait, and so first shortens the one after: 2,100 + 96.
    EXPECT_EQ(MidiPlayed(), (Played{{0, "short 90 3C 64"},
                                    {100, "short 90 3D 64"},
                                    {2100, "short 90 3E 64"},
                                    {2196, "short 90 3F 64"}}));
}

// Lyrics at division 100, tempo 500: a tick is 5 ms.
Bytes LyricSong(const Bytes& lyrics, std::uint32_t musicTicks) {
    return KaraokeSong(
        {1, 2, 3, 4, 5, 6}, lyrics,
        Smf(100, {TrackBuilder().NoteOn(0, 0, 60, 100).NoteOff(musicTicks, 0, 60).End().Chunk()}));
}

TEST_F(SequencerTest, ALyricLineGivesItsSyllablesWithTheirGapsAndDurations) {
    const std::string ga = "\xB0\xA1", na = "\xB3\xAA", da = "\xB4\xD9";
    const Bytes lyrics =
        LyricsBuilder().Line({ga, na, " ", da}, {100, 100, 50, 100}, {0, 20, 0}).End().Events();
    SongLoadResult result;
    ASSERT_TRUE(Load(LyricSong(lyrics, 1000), &result));
    EXPECT_EQ(result.hasLyrics, 1);
    EXPECT_EQ(result.categories, (std::array<BYTE, 6>{1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(PlaySong());
    Run(5100);
    // The notice carries a pointer into the loaded lyrics and not a copy, here one byte in, on the
    // 0x90 that is checked below.
    const LPARAM line = reinterpret_cast<LPARAM>(result.lyrics + 1);
    // Syllable values are durations in ms: 100 ticks are 500. The gap of 20 ticks puts the second
    // syllable at 500 + 100 = 600. The blank is one byte and comes as kGasaSyllable1, the two-byte
    // ones as kGasaSyllable2. The line ends as its last syllable starts, at 1,350, and the lyrics
    // end when that syllable is over, at 1,850.
    EXPECT_EQ(window.notices, (std::vector<Notice>{{kGasaLineStart, line, 0},
                                                   {kGasaSyllable2, 500, 0},
                                                   {kGasaSyllable2, 500, 600},
                                                   {kGasaSyllable1, 250, 1100},
                                                   {kGasaSyllable2, 500, 1350},
                                                   {kGasaLineEnd, 0, 1350},
                                                   {kGasaLyricsEnd, 0, 1850},
                                                   {kEnd, 0, 5000}}));
    EXPECT_EQ(reinterpret_cast<const BYTE*>(line)[0], 0x90);
    // A window can tell by the serial which song a notice belongs to; here all of them carry the
    // loaded one.
    EXPECT_THAT(window.songs, ::testing::Each(CurrentSongSerial()));
}

TEST_F(SequencerTest, InformationTextsAndScoreRequestsSetTheLyricsTime) {
    const Bytes lyrics = LyricsBuilder()
                             .Info1("title")
                             .Info2("sub", 300) // 1,500 ms less 200 ms
                             .Score("\xC1\xA1\xBC\xF6", 100)
                             .Info2("x", 40) // 200 ms: nothing to wait
                             .End()
                             .Events();
    SongLoadResult result;
    ASSERT_TRUE(Load(LyricSong(lyrics, 400), &result));
    ASSERT_TRUE(PlaySong());
    Run(2100);
    ASSERT_EQ(window.notices.size(), 6u);
    // The second text waits 300 * 5 - 200 = 1,300 ms and the score 100 * 5 = 500 more, giving
    // 1,800. The last text's 200 ms less 200 leave nothing, so the lyrics end at the same moment.
    // The music ends at 400 * 5 = 2,000.
    const std::vector<std::pair<WORD, DWORD>> expected = {{kGasaInfo1, 0},        {kGasaInfo2, 0},
                                                          {kGasaScore, 1300},     {kGasaInfo2, 1800},
                                                          {kGasaLyricsEnd, 1800}, {kEnd, 2000}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(window.notices[i].code, expected[i].first) << i;
        EXPECT_EQ(window.notices[i].ms, expected[i].second) << i;
    }
    const BYTE* info1 = reinterpret_cast<const BYTE*>(window.notices[0].value);
    EXPECT_EQ(info1, result.lyrics + 1);
    // The text starts two bytes after the place the notice points to.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(info1) + 2, 5), "title");
}

// 70,000 is more than 16 bits can hold: a wait cut to them would end after 4,464 ms.
TEST_F(SequencerTest, ALongDelayIsWaitedInFull) {
    // 70,000 ms between two events (tempo 1,000 ms, division 24: 1,680 ticks).
    ASSERT_TRUE(Load(Smf(
        24, {TrackBuilder().Tempo(0, 1000000).NoteOn(0, 0, 60, 1).NoteOn(1680, 0, 61, 1).End().Chunk()})));
    ASSERT_TRUE(PlaySong());
    for (int i = 0; i < 71; ++i) {
        clock.Advance(1000);
    }
    EXPECT_EQ(MidiPlayed(), (Played{{0, "short 90 3C 01"}, {70000, "short 90 3D 01"}}));
}

TEST_F(SequencerTest, FreeingTheSongStopsItAndNewSongsGetNewSerials) {
    const Bytes song = Smf(480, {TrackBuilder().NoteOn(0, 0, 60, 100).NoteOn(96, 0, 62, 100).End().Chunk()});
    ASSERT_TRUE(Load(song));
    const DWORD first = CurrentSongSerial();
    ASSERT_TRUE(PlaySong());
    Run(50);
    FreeSong();
    EXPECT_EQ(CurrentSongSerial(), 0u);
    EXPECT_FALSE(PlaySong());
    // Well past 100 ms, when the second note would have played had the song not been freed.
    Run(500);
    EXPECT_EQ(MidiPlayed(), (Played{{0, "short 90 3C 64"}, {50, "reset"}}));
    ASSERT_TRUE(Load(song));
    // The same bytes loaded again still count as a new song, so a late notice from the first
    // cannot be taken for one of the second.
    EXPECT_NE(CurrentSongSerial(), first);
    EXPECT_EQ(GetMidiVolume(), 0xCCCCCCCCu);
}

TEST_F(SequencerTest, DamagedSongsEndTheirTracksAndStillEnd) {
    const Bytes goodLyrics = LyricsBuilder().Line({"a"}, {10}, {0}).End().Events();
    struct Case {
        const char* name;
        Bytes song;
    };
    // All of these must load and play, and a track that cannot be read on has to end by itself.
    // Lengths run past the data, as 0x7F with nothing behind it or 40 syllables in two bytes; a
    // delta takes five bytes where MIDI files allow four. At tempo 0 the 100,000 ticks must not
    // hold the song up: at tempo 500 they would take over 520 seconds, far more than the one
    // second given.
    const std::vector<Case> cases = {
        {"length past the end", Smf(96, {TrackBuilder().Event(0, {0xF0, 0x7F}).Chunk()})},
        {"meta length past the end", Smf(96, {TrackBuilder().Event(0, {0xFF, 0x01, 0x40, 'x'}).Chunk()})},
        {"over-long delta", Smf(96, {TrackBuilder().NoteOn(0, 0, 60, 1).Event(0, {}).Chunk(),
                                     Bytes{'M', 'T', 'r', 'k', 0, 0, 0, 5, 0x80, 0x80, 0x80, 0x80, 0x01}})},
        {"data bytes missing", Smf(96, {TrackBuilder().Event(0, {0x90, 0x3C}).Chunk()})},
        {"lyrics: data byte after a message without any",
         LyricSong(LyricsBuilder().Raw({0xF8, 0x05}).End().Events(), 10)},
        {"no end of track", Smf(96, {TrackBuilder().NoteOn(0, 0, 60, 1).Chunk()})},
        {"tempo 0", Smf(96, {TrackBuilder().Tempo(0, 0).NoteOn(100000, 0, 60, 1).End().Chunk()})},
        {"division 0", Smf(0, {TrackBuilder().NoteOn(0, 0, 60, 1).NoteOn(1, 0, 61, 1).End().Chunk()})},
        {"line with more syllables than bytes",
         LyricSong(LyricsBuilder().Raw({0xFF, 0x90, 40, 'a', 'b'}).Events(), 10)},
        {"line cut in its durations",
         LyricSong(LyricsBuilder().Raw({0xFF, 0x90, 2, 'a', 'b', 0, 0, 0, 0, 5}).Events(), 10)},
        {"0x92 text of length 0", LyricSong(LyricsBuilder().Raw({0xFF, 0x92, 0, 0, 0, 0, 9}).Events(), 10)},
        {"0x93 cut short", LyricSong(LyricsBuilder().Raw({0xFF, 0x93, 3, 0xB0}).Events(), 10)},
        {"lyrics without end", LyricSong(LyricsBuilder().Info1("t").Events(), 10)},
        {"good lyrics", LyricSong(goodLyrics, 10)},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the last notice looked at below is this song's own.
        window.notices.clear();
        ASSERT_TRUE(Load(c.song)) << c.name;
        ASSERT_TRUE(PlaySong()) << c.name;
        Run(1000);
        ASSERT_FALSE(window.notices.empty()) << c.name;
        EXPECT_EQ(window.notices.back().code, kEnd) << c.name;
        RewindSong();
    }
    // Damage is passed over in silence: no message box may come up in any case.
    EXPECT_TRUE(prompts.Shown().empty());
}

TEST(SequencerOnSdl, ASongPlaysToItsEndThroughTheSynthesizer) {
    ASSERT_EQ(platform::midiOutGetNumDevs(), 1u) << "the sound font of timgm6mb-soundfont is missing";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TempFolder folder;
    GasaWindow window(GetTickCount());
    platform::PromptRecorder prompts;
    ASSERT_TRUE(OpenMidi(window.GetSafeHwnd()));
    const std::string path = folder
                                 .Write("short.mid", Smf(96, {TrackBuilder()
                                                                  .Event(0, {0xC0, 0x00})
                                                                  .NoteOn(0, 0, 60, 100)
                                                                  .NoteOff(48, 0, 60)
                                                                  .End()
                                                                  .Chunk()}))
                                 .string();
    SongLoadResult result;
    ASSERT_TRUE(LoadSong(path.c_str(), &result));
    ASSERT_TRUE(PlaySong());
    EXPECT_TRUE(PumpUntil([&] { return !window.notices.empty(); }, 5000));
    ASSERT_EQ(window.notices.size(), 1u);
    EXPECT_EQ(window.notices[0].code, kEnd);
    // 48 ticks at division 96 are half a quarter note, 250 ms at tempo 500, so an end told earlier
    // would mean that the song was not played in real time.
    EXPECT_GE(window.notices[0].ms, 250u);
    // There is no fixture to do it here, and it has to come before window is destroyed, as
    // OpenMidi was given its handle.
    CloseMidi();
    EXPECT_TRUE(prompts.Shown().empty());
}

TEST(SequencerOnSynthesizer, ATestSongRendersAsSoundIntoTheWaveOutput) {
    ASSERT_EQ(platform::midiOutGetNumDevs(), 1u);
    platform::RecordingWaveOut wave;
    TempFolder folder;
    GasaWindow window(GetTickCount());
    ASSERT_TRUE(OpenMidi(window.GetSafeHwnd()));
    const std::string path =
        folder
            .Write("chord.mid",
                   Smf(96, {TrackBuilder().NoteOn(0, 0, 60, 127).NoteOff(48, 0, 60).End().Chunk(),
                            TrackBuilder().NoteOn(0, 0, 64, 127).NoteOff(48, 0, 64).End().Chunk()}))
            .string();
    SongLoadResult result;
    ASSERT_TRUE(LoadSong(path.c_str(), &result));
    ASSERT_TRUE(PlaySong());
    ASSERT_TRUE(PumpUntil([&] { return !window.notices.empty(); }, 5000));
    // Closed before the bytes are read, so the recording is complete and its last line is the
    // close.
    CloseMidi();
    const std::vector<uint8_t> pcm = wave.Bytes();
    int loudest = 0;
    // Writing i + 1 < size leaves out an odd last byte and also holds for an empty recording,
    // where size - 1 would wrap to a huge number.
    for (std::size_t i = 0; i + 1 < pcm.size(); i += 2) {
        // Two bytes make a signed 16-bit sample, low byte first: 0x18 and 0xFC give 0xFC18, which
        // is -1,000 and counts as 1,000.
        loudest = std::max(loudest, std::abs(static_cast<int16_t>(pcm[i] | pcm[i + 1] << 8)));
    }
    EXPECT_GT(loudest, 1000);
    EXPECT_EQ(wave.Lines().back(), "close");
}

} // namespace
} // namespace singbox2::test
