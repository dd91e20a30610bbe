// wave_data.cpp: the RIFF WAVE reader: walk the chunks, take "fmt " and "data", check the format.
#include "platform/sound/wave_data.h"

#include "platform/files/file_names.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace platform {

namespace {

// Turns a WAVE file or an image in memory into a WaveSound, or gives nullopt when it is not
// acceptable. ReadWaveFile resolves the name through FindSoundFile, loads the whole file and
// passes it to ParseWave, which takes images already in memory as well. ParseWave copies the
// samples out, so its result does not depend on the image's lifetime. The time methods rely on
// those samples being whole frames.
constexpr WORD kWaveFormatPcm = 1;

// Puts the value together byte by byte, so neither alignment nor the machine's byte order matters.
// The caller must have checked that four bytes are there.
DWORD Read32(const BYTE* p) {
    return DWORD{p[0]} | (DWORD{p[1]} << 8) | (DWORD{p[2]} << 16) | (DWORD{p[3]} << 24);
}

WORD Read16(const BYTE* p) {
    return static_cast<WORD>(p[0] | (p[1] << 8));
}

} // namespace

DWORD WaveSound::DurationMs() const {
    if (samplesPerSec == 0) {
        return 0;
    }
    // Multiplied in 64 bits: a 32-bit product would overflow beyond 4294967 frames, about 97
    // seconds at 44100 Hz.
    return static_cast<DWORD>(std::uint64_t{FrameCount()} * 1000 / samplesPerSec);
}

std::optional<std::size_t> WaveSound::OffsetOfMs(DWORD ms) const {
    const std::uint64_t frame = std::uint64_t{ms} * samplesPerSec / 1000;
    // A frame equal to the count is let through and gives the offset just past the last sample.
    if (frame > FrameCount()) {
        return std::nullopt;
    }
    // Rounding to a frame first keeps the offset from splitting one: 1 ms at 22050 Hz 16-bit mono
    // is frame 22, byte 44.
    return static_cast<std::size_t>(frame) * FrameBytes();
}

std::optional<WaveSound> ParseWave(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const BYTE*>(data);
    if (!bytes || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    WaveSound wave;
    bool haveFormat = false;
    std::size_t pos = 12;
    while (size - pos >= 8) {
        const BYTE* chunk = bytes + pos;
        const std::size_t length = Read32(chunk + 4);
        const std::size_t available = size - pos - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below reach 16 bytes into the body, so both the stated length and
            // the bytes present must cover them.
            if (length < 16 || available < 16) {
                return std::nullopt;
            }
            if (Read16(chunk + 8) != kWaveFormatPcm) {
                return std::nullopt;
            }
            // The byte rate and frame size at 16 and 20 are skipped; FrameBytes derives the frame
            // size from channels and bits.
            wave.channels = Read16(chunk + 10);
            wave.samplesPerSec = Read32(chunk + 12);
            wave.bitsPerSample = Read16(chunk + 22);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                return std::nullopt;
            }
            // Leaves pos on the data header and passes by the length check below, so a data chunk
            // longer than the image is shortened later, not refused.
            break;
        }
        if (length > available) {
            return std::nullopt;
        }
        pos += 8 + length + (length & 1); // chunks are padded to an even length
    }
    if (!haveFormat || size - pos < 8 || std::memcmp(bytes + pos, "data", 4) != 0) {
        return std::nullopt;
    }
    // These limits also make FrameBytes 1, 2 or 4, so the remainder taken below never divides by
    // zero.
    const bool formatOk = (wave.channels == 1 || wave.channels == 2) &&
                          (wave.bitsPerSample == 8 || wave.bitsPerSample == 16) &&
                          wave.samplesPerSec >= 1000 && wave.samplesPerSec <= 192000;
    if (!formatOk) {
        return std::nullopt;
    }
    std::size_t length = Read32(bytes + pos + 4);
    length = std::min(length, size - pos - 8);
    // Drops a partial last frame: 6 bytes of 4-byte frames become 4.
    length -= length % wave.FrameBytes();
    const BYTE* first = bytes + pos + 8;
    wave.samples.assign(first, first + length);
    return wave;
}

std::optional<std::filesystem::path> FindSoundFile(const std::string& path) {
    if (path.empty()) {
        return std::nullopt;
    }
    const std::filesystem::path file(path);
    std::error_code ec;
    // With an error code, a failed lookup counts as no file and does not throw.
    if (std::filesystem::is_regular_file(file, ec)) {
        return file;
    }
    // A bare file name has an empty parent, so the current folder is searched for it.
    auto found =
        FindFileNoCase(file.parent_path().empty() ? "." : file.parent_path(), file.filename().string());
    if (found && std::filesystem::is_regular_file(*found, ec)) {
        return found;
    }
    return std::nullopt;
}

std::optional<WaveSound> ReadWaveFile(const std::string& path) {
    const auto file = FindSoundFile(path);
    if (!file) {
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    // A file that cannot be opened gives an empty image, which ParseWave refuses.
    const std::vector<BYTE> image{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return std::nullopt;
    }
    return ParseWave(image.data(), image.size());
}

} // namespace platform
