// lzari_decoder.h: decodes the LZARI code stream of a packed song file (LZSS over a 4,096-byte ring
// with adaptive arithmetic coding). Bits are read most significant first; past the end of the
// stream every bit is 1, so a stream cut short still decodes to the stated size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace singbox2 {

// Exactly `size` bytes decoded from `code`.
std::vector<std::uint8_t> LzariDecode(std::span<const std::uint8_t> code, std::size_t size);

} // namespace singbox2
