// le_checksum.h: the checksums of the file transfers: an 8-bit byte sum, CRC-16/XMODEM and the
// IEEE CRC-32. Callers supply the start value and any final inversion, as the frames require.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace term {
namespace detail {

constexpr std::array<std::uint16_t, 256> MakeCrc16Table() {
    std::array<std::uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned crc = i << 8;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x8000) != 0 ? (crc << 1) ^ 0x1021 : crc << 1;
        }
        table[i] = static_cast<std::uint16_t>(crc);
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> MakeCrc32Table() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t crc = i;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        }
        table[i] = crc;
    }
    return table;
}

inline constexpr auto kCrc16Table = MakeCrc16Table();
inline constexpr auto kCrc32Table = MakeCrc32Table();

} // namespace detail

class LEChecksum {
public:
    explicit LEChecksum(int width) : width_(width) {}
    virtual ~LEChecksum() = default;
    int Width() const { return width_; }
    virtual std::uint32_t Update(const void* data, std::size_t length, std::uint32_t start) = 0;

private:
    int width_;
};

class LEChecksum8 : public LEChecksum {
public:
    LEChecksum8() : LEChecksum(8) {}
    // The sum of the bytes modulo 256; the start value is not used.
    std::uint32_t Update(const void* data, std::size_t length, std::uint32_t start) override;
};

class LECrc16 : public LEChecksum {
public:
    LECrc16() : LEChecksum(16) {}
    std::uint32_t Update(const void* data, std::size_t length, std::uint32_t start) override;
    static std::uint16_t Step(std::uint16_t crc, std::uint8_t byte) {
        return static_cast<std::uint16_t>((crc << 8) ^ detail::kCrc16Table[(crc >> 8) ^ byte]);
    }
};

class LECrc32 : public LEChecksum {
public:
    LECrc32() : LEChecksum(32) {}
    std::uint32_t Update(const void* data, std::size_t length, std::uint32_t start) override;
    static std::uint32_t Step(std::uint32_t crc, std::uint8_t byte) {
        return (crc >> 8) ^ detail::kCrc32Table[(crc ^ byte) & 0xFF];
    }
    // What a CRC-32 from 0xFFFFFFFF over data followed by its inverted CRC (lowest byte first) leaves.
    static constexpr std::uint32_t kResidue = 0xDEBB20E3;
};

} // namespace term
