// packed_song.h: packed song files. A packed file is the signature 0xF0F0, the unpacked size (32-bit
// little-endian) and an LZARI code stream. Before a song is read it is unpacked in place: the song
// is written to a temporary file beside it (same name, extension ".$$$", or ".###" for a ".$$$"
// file) which then replaces the packed file by one rename, so that the song is never lost: on any
// failure the packed file stays as it was.
#pragma once

#include <cstddef>
#include <string>

namespace singbox2 {

// The largest unpacked song, and the largest packed file read.
constexpr std::size_t kMaxSongBytes = 16u << 20;

enum class UnpackResult {
    NotPacked, // unreadable, no signature, or size 0: the file is used as it is
    Unpacked,  // the file now holds the unpacked song
    Failed,    // packed, but could not be unpacked; the file is unchanged
};

UnpackResult UnpackSongFile(const std::string& path);

// The temporary file's name for `path`.
std::string UnpackTempName(const std::string& path);

} // namespace singbox2
