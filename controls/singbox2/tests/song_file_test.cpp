// song_file_test.cpp: finding the form, the tracks and the lyrics of a song in memory, and the
// damaged layouts the loader refuses.
#include "controls/singbox2/song_file.h"
#include "song_builder.h"

#include <gtest/gtest.h>

namespace singbox2 {
namespace {

using test::Bytes;

// Checks ReadSongFile on songs built in memory: the first two tests read well-formed bytes and
// check the fields it fills, the last expects a particular error for each bad layout. TwoTracks is
// the base that most bad layouts damage at fixed offsets: the header takes 14 bytes, so the first
// chunk's tag is at 14 and its length at 18. A change to the builders' layout would move these
// offsets.
Bytes TwoTracks() {
    return test::Smf(480, {test::TrackBuilder().NoteOn(7, 0, 60, 100).End().Chunk(),
                           test::TrackBuilder().NoteOn(300, 1, 62, 100).End().Chunk()});
}

TEST(ReadSongFile, PlainAndKaraokeForms) {
    SongFile plain;
    ASSERT_EQ(ReadSongFile(TwoTracks(), plain), SongFileError::None);
    EXPECT_FALSE(plain.hasLyrics);
    ASSERT_EQ(plain.tracks.size(), 2u);
    EXPECT_EQ(plain.division, 480);
    // The loader has already read the first delta time and status of each track, so time is when
    // its first event is due.
    EXPECT_EQ(plain.tracks[0].time, 7u);
    EXPECT_EQ(plain.tracks[0].status, 0x90);
    EXPECT_EQ(plain.tracks[1].time, 300u);

    const Bytes lyrics = test::LyricsBuilder().Info1("t").End().Events();
    SongFile karaoke;
    ASSERT_EQ(ReadSongFile(test::KaraokeSong({9, 8, 7, 6, 5, 4}, lyrics, TwoTracks()), karaoke),
              SongFileError::None);
    EXPECT_TRUE(karaoke.hasLyrics);
    EXPECT_EQ(karaoke.categories, (std::array<std::uint8_t, 6>{9, 8, 7, 6, 5, 4}));
    // The lyrics become one more track after the two of the SMF, hence index 2.
    ASSERT_EQ(karaoke.tracks.size(), 3u);
    EXPECT_TRUE(karaoke.IsLyricsTrack(2));
    // Two length bytes, six categories, four of "MTrk" and one more byte come before the first
    // lyrics event.
    EXPECT_EQ(karaoke.tracks[2].pos, 13u);
    EXPECT_EQ(karaoke.tracks[2].status, 0xFF);
    // Lyrics events carry no delta time in front, so the first is due at once.
    EXPECT_EQ(karaoke.tracks[2].time, 0u);
    // One past the last lyrics byte, which is where the SMF begins: 13 + 11 = 24 here.
    EXPECT_EQ(karaoke.tracks[2].end, 13 + lyrics.size());
}

TEST(ReadSongFile, DivisionZeroIsOneAndAnEmptyTrackHasEnded) {
    SongFile song;
    // A chunk of length 0, without even an end event.
    ASSERT_EQ(ReadSongFile(test::Smf(0, {test::TrackBuilder().Chunk()}), song), SongFileError::None);
    EXPECT_EQ(song.division, 1);
    EXPECT_EQ(song.tracks[0].status, kTrackEnded);
    EXPECT_EQ(song.tracks[0].time, kEndedTime);
}

TEST(ReadSongFile, DamagedLayoutsAreRefused) {
    const Bytes good = TwoTracks();
    const Bytes lyrics = test::LyricsBuilder().End().Events();
    Bytes badLyricsTag = test::KaraokeSong({}, lyrics, good);
    // Offset 9 is the "T" of the lyrics tag, after two length bytes, six categories and "M".
    badLyricsTag[9] = 'X';
    Bytes headerPastFile = test::KaraokeSong({}, lyrics, good);
    headerPastFile[0] = 0x7F;
    Bytes headerLengthHuge = good;
    // The top byte of the big-endian header length, which turns 6 into 0xFF000006.
    headerLengthHuge[4] = 0xFF;
    Bytes trackTag = good;
    trackTag[14] = 'X';
    Bytes trackPastFile = good;
    trackPastFile[18] = 0x7F;
    Bytes secondTrackPastFile = good;
    // The second chunk still declares nine bytes but only eight are left.
    secondTrackPastFile.resize(secondTrackPastFile.size() - 1);
    Bytes moreTracksThanFile = good;
    // The low byte of the track count: three declared, two present.
    moreTracksThanFile[11] = 3;
    Bytes noTracks = good;
    noTracks[11] = 0;
    // "MThd" at offset 12, where the lyrics events would begin.
    Bytes shortLyrics = {0, 10, 1, 2, 3, 4, 5, 6,  'M', 'T', 'r', 'k', 'M', 'T', 'h', 'd', 0, 0,
                         0, 6,  0, 1, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0,   0,   0,   1,   0};

    struct Case {
        const char* name;
        Bytes bytes;
        SongFileError error;
    };
    const std::vector<Case> cases = {
        {"empty", {}, SongFileError::NotSong},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, SongFileError::NotSong},
        {"karaoke header points past the file", headerPastFile, SongFileError::NotSong},
        {"header cut short", Bytes(good.begin(), good.begin() + 12), SongFileError::BadHeader},
        {"header length past the file", headerLengthHuge, SongFileError::BadHeader},
        {"no tracks", noTracks, SongFileError::NotSong},
        {"track without MTrk", trackTag, SongFileError::NotSong},
        {"track longer than the file", trackPastFile, SongFileError::BadTrackHeader},
        {"last track cut short", secondTrackPastFile, SongFileError::BadTrackHeader},
        {"more tracks than the file holds", moreTracksThanFile, SongFileError::NotSong},
        {"lyrics without MTrk", badLyricsTag, SongFileError::BadLyricsHeader},
        {"lyrics overlapping the header", shortLyrics, SongFileError::BadLyricsHeader},
    };
    for (const Case& c : cases) {
        SongFile song;
        // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the name
        // tells which one failed.
        EXPECT_EQ(ReadSongFile(c.bytes, song), c.error) << c.name;
    }
}

} // namespace
} // namespace singbox2
