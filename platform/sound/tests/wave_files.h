// wave_files.h: RIFF WAVE images made in the tests.
#pragma once

#include "tests/support/temp_folder.h"

#include "platform/core/wintypes.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace wavetest {

// Builds RIFF WAVE images in memory for the wave tests. Little-endian 16- and 32-bit writers
// append to a growing byte vector, the chunk and format builders stand on them, and Riff joins the
// chunks in the order given. The contents are not checked, so a test can also make images that a
// reader has to refuse.
inline void Put16(std::vector<BYTE>& out, unsigned value) {
    out.push_back(static_cast<BYTE>(value));
    out.push_back(static_cast<BYTE>(value >> 8));
}

inline void Put32(std::vector<BYTE>& out, unsigned value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

inline void PutChunk(std::vector<BYTE>& out, const char* id, const std::vector<BYTE>& body) {
    out.insert(out.end(), id, id + 4);
    Put32(out, static_cast<unsigned>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    // An odd body is followed by a zero byte that the length field does not count: a 3-byte body
    // is stored as length 3 and takes 12 bytes with its header.
    if (body.size() % 2) {
        out.push_back(0);
    }
}

inline std::vector<BYTE> FormatChunk(unsigned tag, unsigned channels, unsigned rate, unsigned bits) {
    std::vector<BYTE> fmt;
    Put16(fmt, tag);
    Put16(fmt, channels);
    Put32(fmt, rate);
    // Bytes per second, then bytes per frame: 22050 Hz mono at 16 bits gives 44100 and 2.
    Put32(fmt, rate * channels * bits / 8);
    Put16(fmt, channels * bits / 8);
    Put16(fmt, bits);
    return fmt;
}

// A RIFF WAVE image of the given chunks, in order.
inline std::vector<BYTE> Riff(const std::vector<std::pair<const char*, std::vector<BYTE>>>& chunks) {
    std::vector<BYTE> body;
    for (const auto& [id, data] : chunks) {
        PutChunk(body, id, data);
    }
    std::vector<BYTE> out{'R', 'I', 'F', 'F'};
    // The length counts the four bytes of "WAVE" as well as the chunks.
    Put32(out, static_cast<unsigned>(body.size() + 4));
    out.insert(out.end(), {'W', 'A', 'V', 'E'});
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// ms milliseconds of 16-bit mono silence at rate.
inline std::vector<BYTE> SilenceWave(unsigned ms, unsigned rate = 8000) {
    // Frames are rounded down before doubling, so the data holds whole 2-byte frames: 100 ms at
    // 8000 Hz is 800 frames, 1600 bytes.
    return Riff(
        {{"fmt ", FormatChunk(1, 1, rate, 16)}, {"data", std::vector<BYTE>(rate * ms / 1000 * 2, 0)}});
}

} // namespace wavetest
