// lzari_model.h: the adaptive models of the LZARI code of packed song files, shared by the unpacker
// and whoever packs: the symbol model (256 literals and 58 match lengths, numbered 1 to 314 and
// kept in falling frequency order) and the fixed position model over the 4,096 ring positions.
#pragma once

#include <array>
#include <cstdint>

namespace singbox2 {

constexpr int kLzariRingSize = 4096;   // N
constexpr int kLzariLongestMatch = 60; // F
constexpr int kLzariThreshold = 2;     // matches of at most this many bytes go as literals
constexpr int kLzariSymbols = 256 - kLzariThreshold + kLzariLongestMatch; // 314
// The arithmetic coder's registers: 17 bits.
constexpr std::uint32_t kLzariQ1 = 1u << 15;
constexpr std::uint32_t kLzariQ2 = 2 * kLzariQ1;
constexpr std::uint32_t kLzariQ3 = 3 * kLzariQ1;
constexpr std::uint32_t kLzariQ4 = 4 * kLzariQ1;
constexpr std::uint32_t kLzariMaxCum = kLzariQ1 - 1;

class LzariModel {
public:
    LzariModel();

    // Moves the symbol up past those of equal frequency and counts it; halves every frequency when
    // the total has reached its limit.
    void Update(int sym);

    std::array<int, kLzariSymbols> charToSym{};
    std::array<int, kLzariSymbols + 1> symToChar{};
    std::array<std::uint32_t, kLzariSymbols + 1> symFreq{};
    std::array<std::uint32_t, kLzariSymbols + 1> symCum{};
    std::array<std::uint32_t, kLzariRingSize + 1> positionCum{};
};

} // namespace singbox2
