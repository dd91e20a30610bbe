// song_file.cpp: finding the form, the header chunk and the tracks of a song in memory. Every
// offset is checked against the file before it is used.
#include "controls/singbox2/song_file.h"

#include "controls/singbox2/song_cursor.h"

#include <cstring>

namespace singbox2 {
namespace {

// Turns the bytes of a song into a table of track positions without copying any event.
// ReadSongFile takes over the bytes, finds the header chunk at offset 0 or behind the lyrics
// block, walks the music tracks one after another and fills in the lyrics track last. RewindTrack
// then sets the play position, for which a track's dataStart and end must already be known. After
// an error the song is left partly filled.
constexpr std::size_t kLyricsChunk = 8;   // "MTrk" of the lyrics track
constexpr std::size_t kLyricsEvents = 13; // its first event

// The room is tested by subtraction, after `at` is known not to pass the end, so that nothing can
// wrap.
bool TagAt(const std::vector<std::uint8_t>& bytes, std::size_t at, const char* tag) {
    return at <= bytes.size() && bytes.size() - at >= 4 && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

std::uint32_t Be32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    SongCursor cursor(bytes.data(), at, bytes.size());
    return cursor.Be32().value_or(0);
}

// Does no check of its own: ReadSongFile tests the size before each use.
std::uint16_t Be16At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]);
}

} // namespace

void RewindTrack(const SongFile& song, std::size_t index, SongTrack& track) {
    SongCursor cursor(song.bytes.data(), track.dataStart, track.end);
    if (song.IsLyricsTrack(index)) {
        track.time = 0;
    } else if (const auto delta = cursor.Vlq()) {
        track.time = *delta;
    } else {
        // An unreadable delta moves the cursor to the end, so that the Peek below fails and marks
        // the track as ended.
        cursor = SongCursor(song.bytes.data(), track.end, track.end);
    }
    track.pos = cursor.pos();
    const auto status = cursor.Peek();
    track.status = status.value_or(kTrackEnded);
    if (!status) {
        track.time = kEndedTime;
    }
}

SongFileError ReadSongFile(std::vector<std::uint8_t> bytes, SongFile& song) {
    song = SongFile{};
    song.bytes = std::move(bytes);
    const std::vector<std::uint8_t>& b = song.bytes;

    std::size_t header = 0;
    if (!TagAt(b, 0, "MThd")) {
        if (b.size() < kLyricsChunk) {
            return SongFileError::NotSong;
        }
        // The length field does not count its own two bytes: 0x0100 puts the header chunk at 258.
        header = 2 + std::size_t{Be16At(b, 0)};
        if (!TagAt(b, header, "MThd")) {
            return SongFileError::NotSong;
        }
        song.hasLyrics = true;
        std::memcpy(song.categories.data(), b.data() + 2, song.categories.size());
    }
    // The header chunk: length, format, track count, division.
    if (b.size() - header < 14) {
        return SongFileError::BadHeader;
    }
    // Summed in 64 bits, because the length field may hold up to 0xFFFFFFFF. A length of 6 puts
    // the first track 14 bytes after the header's start.
    const std::uint64_t first = header + 8 + std::uint64_t{Be32At(b, header + 4)};
    song.musicTracks = Be16At(b, header + 10);
    song.division = Be16At(b, header + 12);
    // SongPlayer divides by this value.
    if (song.division == 0) {
        song.division = 1;
    }
    if (song.musicTracks == 0) {
        return SongFileError::NotSong;
    }
    if (first >= b.size()) {
        return SongFileError::BadHeader;
    }

    song.tracks.resize(song.musicTracks + (song.hasLyrics ? 1 : 0));
    std::size_t next = static_cast<std::size_t>(first);
    for (std::size_t i = 0; i < song.musicTracks; ++i) {
        SongTrack& track = song.tracks[i];
        if (!TagAt(b, next, "MTrk")) {
            return SongFileError::NotSong;
        }
        track.chunkStart = next;
        // A length field cut off by the file's end reads as 0; the dataStart test below then
        // refuses the track.
        track.length = Be32At(b, next + 4);
        track.dataStart = next + 8;
        const std::uint64_t end = std::uint64_t{track.dataStart} + track.length;
        if (track.dataStart > b.size() || end > b.size()) {
            return SongFileError::BadTrackHeader;
        }
        track.end = static_cast<std::size_t>(end);
        RewindTrack(song, i, track);
        next = track.end;
    }
    if (song.hasLyrics) {
        SongTrack& lyrics = song.tracks.back();
        if (!TagAt(b, kLyricsChunk, "MTrk") || header < kLyricsEvents) {
            return SongFileError::BadLyricsHeader;
        }
        lyrics.chunkStart = kLyricsChunk;
        lyrics.dataStart = kLyricsEvents;
        // The lyrics track ends where the header chunk begins; its own length field is not read.
        lyrics.end = header;
        RewindTrack(song, song.musicTracks, lyrics);
    }
    return SongFileError::None;
}

} // namespace singbox2
