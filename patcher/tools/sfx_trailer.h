// sfx_trailer.h: how a self-extracting package program carries its cabinet: the program's own bytes,
// then the cabinet, then a trailer of the cabinet's offset (8 bytes, little-endian) and the magic.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sfx {

inline constexpr std::string_view kMagic = "LUMOSFX1";
inline constexpr std::size_t kTrailerBytes = 8 + kMagic.size();

inline std::string Trailer(std::uint64_t offset) {
    std::string trailer;
    for (int i = 0; i < 8; ++i) {
        trailer += static_cast<char>((offset >> (8 * i)) & 0xFF);
    }
    return trailer + std::string(kMagic);
}

// The cabinet inside a package program's bytes (empty for a package without files); nothing when
// there is no valid trailer.
inline std::optional<std::string_view> CabinetOf(std::string_view program) {
    if (program.size() < kTrailerBytes || program.substr(program.size() - kMagic.size()) != kMagic) {
        return std::nullopt;
    }
    std::uint64_t offset = 0;
    const std::size_t at = program.size() - kTrailerBytes;
    for (int i = 7; i >= 0; --i) {
        offset = (offset << 8) | static_cast<unsigned char>(program[at + static_cast<std::size_t>(i)]);
    }
    if (offset > at) {
        return std::nullopt;
    }
    return program.substr(offset, at - offset);
}

} // namespace sfx
