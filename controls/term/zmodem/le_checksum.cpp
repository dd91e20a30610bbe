// le_checksum.cpp: the byte sum and the two table-driven CRCs, CRC-32 eight bytes at a step
// (le_checksum.h).
#include "controls/term/zmodem/le_checksum.h"

namespace term {

// Computes a byte sum modulo 256, a CRC-16 and a CRC-32 over a buffer. The CRCs continue from the
// start value, so data can be fed in pieces by passing each result to the next call, while the sum
// begins at zero each time. No inversion is applied to the start value or the result here.
std::uint32_t LEChecksum8::Update(const void* data, std::size_t length, std::uint32_t /*start*/) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < length; ++i) {
        sum = (sum + bytes[i]) & 0xFF;
    }
    return sum;
}

std::uint32_t LECrc16::Update(const void* data, std::size_t length, std::uint32_t start) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    auto crc = static_cast<std::uint16_t>(start);
    for (std::size_t i = 0; i < length; ++i) {
        crc = Step(crc, bytes[i]);
    }
    return crc;
}

namespace {

// Tables for eight bytes at a time: row k steps a byte that k more bytes follow.
constexpr std::array<std::array<std::uint32_t, 256>, 8> MakeSlices() {
    std::array<std::array<std::uint32_t, 256>, 8> rows{};
    rows[0] = detail::kCrc32Table;
    for (std::size_t k = 1; k < 8; ++k) {
        for (std::size_t i = 0; i < 256; ++i) {
            const std::uint32_t before = rows[k - 1][i];
            // Steps the previous row's entry through one more zero byte; CRC steps are linear
            // under XOR, so separate lookups can be combined.
            rows[k][i] = (before >> 8) ^ detail::kCrc32Table[before & 0xFF];
        }
    }
    return rows;
}

constexpr auto kSlices = MakeSlices();

// Built by shifts, so host byte order and the alignment of p do not matter.
std::uint32_t LittleEndian32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

} // namespace

std::uint32_t LECrc32::Update(const void* data, std::size_t length, std::uint32_t start) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::uint32_t crc = start;
    for (; length >= 8; bytes += 8, length -= 8) {
        // The 32-bit CRC overlaps only the first four bytes. The first byte has seven after it and
        // uses row 7, the last uses row 0.
        const std::uint32_t low = LittleEndian32(bytes) ^ crc;
        const std::uint32_t high = LittleEndian32(bytes + 4);
        crc = kSlices[7][low & 0xFF] ^ kSlices[6][(low >> 8) & 0xFF] ^ kSlices[5][(low >> 16) & 0xFF] ^
              kSlices[4][low >> 24] ^ kSlices[3][high & 0xFF] ^ kSlices[2][(high >> 8) & 0xFF] ^
              kSlices[1][(high >> 16) & 0xFF] ^ kSlices[0][high >> 24];
    }
    // Handles the zero to seven bytes left over: 20 bytes take two wide steps, then four single
    // ones.
    for (std::size_t i = 0; i < length; ++i) {
        crc = Step(crc, bytes[i]);
    }
    return crc;
}

} // namespace term
