// videotex_operands.cpp: the operand encodings of the picture description instructions: operand
// bytes, single values, multi-value points and displacements, and colours. A command reads operands
// until a byte that is none, which goes back into the stream.
#include "controls/term/videotex/videotex.h"

namespace videotex {

bool CVideotex::IsOperand(std::uint8_t b, bool pointSetAbs) const {
    const bool inGL = sets_[GL] == 0x57;
    const bool inGR = sets_[GR] == 0x57;
    if (!inGL && !inGR) {
        return false;
    }
    if (pointSetAbs && inGR && !inGL) {
        return (b & 0xC0) == 0xC0;
    }
    return (b & 0x40) != 0;
}

std::optional<std::uint8_t> CVideotex::ReadOperandByte(bool pointSetAbs) {
    const std::uint8_t b = NextByte();
    if (IsOperand(b, pointSetAbs)) {
        return b;
    }
    UnreadByte();
    return std::nullopt;
}

std::optional<VtPoint> CVideotex::ReadValue(bool pointSetAbs) {
    const int n = multiLength_;
    int x = 0, y = 0, k = 0;
    for (; k < n; ++k) {
        const auto b = ReadOperandByte(pointSetAbs);
        if (!b) {
            break;
        }
        x = (x << 3) | ((*b >> 3) & 7);
        y = (y << 3) | (*b & 7);
    }
    if (k == 0) {
        return std::nullopt;
    }
    // Bits of a cut value keep their high positions.
    const int bits = 3 * n;
    x <<= 3 * (n - k);
    y <<= 3 * (n - k);
    if (x & (1 << (bits - 1))) {
        x -= 1 << bits;
    }
    if (y & (1 << (bits - 1))) {
        y -= 1 << bits;
    }
    const float scale = static_cast<float>(1 << (bits - 1));
    return VtPoint{static_cast<float>(x) / scale, static_cast<float>(y) / scale};
}

std::optional<int> CVideotex::ReadSingleValue() {
    const auto first = ReadOperandByte();
    if (!first) {
        return std::nullopt;
    }
    for (int i = 1; i < singleLength_; ++i) {
        if (!ReadOperandByte()) {
            break;
        }
    }
    return (*first >> 2) & 0x0F;
}

bool CVideotex::ReadColor(int& red, int& green, int& blue) {
    const int n = multiLength_;
    int r = 0, g = 0, b = 0, k = 0;
    for (; k < n; ++k) {
        const auto byte = ReadOperandByte();
        if (!byte) {
            break;
        }
        const int v = *byte;
        g = (g << 2) | ((v >> 4) & 2) | ((v >> 2) & 1);
        r = (r << 2) | ((v >> 3) & 2) | ((v >> 1) & 1);
        b = (b << 2) | ((v >> 2) & 2) | (v & 1);
    }
    if (k == 0) {
        return false;
    }
    r <<= 2 * (n - k);
    g <<= 2 * (n - k);
    b <<= 2 * (n - k);
    // 2n bits to six.
    auto six = [n](int c) {
        if (n <= 3) {
            return c << (6 - 2 * n);
        }
        return c >> (2 * n - 6);
    };
    red = six(r);
    green = six(g);
    blue = six(b);
    return true;
}

void CVideotex::SkipOperands() {
    while (ReadOperandByte()) {
    }
}

} // namespace videotex
