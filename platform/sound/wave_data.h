// wave_data.h: wave sounds as the client keeps them in memory. A RIFF WAVE image (a ".Wav" file, or
// its bytes already read) is checked and taken apart into its PCM format and samples here, before
// anything reaches an audio output; the sinks of sound_sink.h play what this gives.
#pragma once

#include "platform/core/wintypes.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Uncompressed PCM, 8-bit unsigned or 16-bit signed little-endian samples, one or two channels.
struct WaveSound {
    WORD channels = 0;
    DWORD samplesPerSec = 0;
    WORD bitsPerSample = 0;
    std::vector<BYTE> samples; // whole frames only

    std::size_t FrameBytes() const { return std::size_t{channels} * (bitsPerSample / 8); }
    std::size_t FrameCount() const { return FrameBytes() ? samples.size() / FrameBytes() : 0; }
    DWORD DurationMs() const;
    // Byte offset of the frame at ms milliseconds, or nullopt beyond the end.
    std::optional<std::size_t> OffsetOfMs(DWORD ms) const;
};

// The sound in a RIFF WAVE image; nullopt when it is not one, or its format is not plain PCM of the
// kind above. A data chunk longer than the image keeps the frames that are there.
std::optional<WaveSound> ParseWave(const void* data, std::size_t size);

// The file itself when it exists, else the entry of its folder with the same name in another
// letter case (names were written for a case-insensitive file system).
std::optional<std::filesystem::path> FindSoundFile(const std::string& path);

// Reads and parses the file found by FindSoundFile.
std::optional<WaveSound> ReadWaveFile(const std::string& path);

} // namespace platform
