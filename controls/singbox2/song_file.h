// song_file.h: a song file read into memory and checked: the karaoke form (a two-byte big-endian
// header length, six picture category numbers, a lyrics track, then a Standard MIDI File) or the
// plain form (a Standard MIDI File alone). The song is kept in one block and played in place; the
// track table holds where each track is and how far it has been played.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace singbox2 {

// The status byte that marks an ended track, and the time of one.
constexpr std::uint8_t kTrackEnded = 0x2F;
constexpr std::uint32_t kEndedTime = 0xFFFFFFFF;

struct SongTrack {
    std::size_t chunkStart = 0; // "MTrk"
    std::size_t dataStart = 0;  // the first event's delta time (the lyrics track: its first event)
    std::size_t end = 0;        // past the track's last byte
    std::size_t pos = 0;        // the next event
    std::uint8_t status = 0;    // running status; kTrackEnded when the track has ended
    std::uint32_t time = 0;     // of the next event, in ticks from the song's start
    std::uint32_t length = 0;   // the chunk's length field
};

enum class SongFileError {
    None,
    NotSong,        // no "MThd" where it must be, or a track without "MTrk"
    BadHeader,      // the first track does not lie inside the file
    BadTrackHeader, // a track's data ends beyond the file
    BadLyricsHeader,
};

struct SongFile {
    std::vector<std::uint8_t> bytes;
    std::vector<SongTrack> tracks; // the music tracks, then the lyrics track when there is one
    bool hasLyrics = false;
    std::array<std::uint8_t, 6> categories{};
    std::uint16_t division = 1; // ticks per quarter note, never 0
    std::size_t musicTracks = 0;

    bool IsLyricsTrack(std::size_t index) const { return hasLyrics && index == musicTracks; }
};

// Takes `bytes` and reads the song's layout from them.
SongFileError ReadSongFile(std::vector<std::uint8_t> bytes, SongFile& song);

// Sets a track back to its start: a music track to its first event with its first delta as time, the
// lyrics track to its first event at time 0.
void RewindTrack(const SongFile& song, std::size_t index, SongTrack& track);

} // namespace singbox2
