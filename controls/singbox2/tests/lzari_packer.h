// lzari_packer.h: for tests, packing songs the way the host does: LZSS over a 4,096-byte ring that
// starts with 4,036 blanks, matches of 3 to 60 bytes, coded with the adaptive arithmetic code of the
// LZARI models. Either from bytes (greedy longest matches) or from a given list of tokens, so that a
// test can make a stream with a particular match.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace singbox2::test {

// A literal byte (length 0), or a match of `length` bytes starting `distance` bytes back in the ring.
struct LzariToken {
    int length = 0;
    int distance = 0;
    std::uint8_t literal = 0;
};

std::vector<std::uint8_t> LzariEncodeTokens(const std::vector<LzariToken>& tokens);
std::vector<std::uint8_t> LzariEncode(std::span<const std::uint8_t> data);

// A whole packed file: signature 0xF0F0, the unpacked size, the code stream.
std::vector<std::uint8_t> PackSong(std::span<const std::uint8_t> data);
std::vector<std::uint8_t> PackedFile(std::uint32_t size, const std::vector<std::uint8_t>& code);

} // namespace singbox2::test
