// lzari_decoder.cpp: the arithmetic decoder over the LZARI models and the ring buffer it copies
// matches from. The registers are 32-bit, like the packer's, so that even a damaged stream decodes
// to the same bytes everywhere.
#include "controls/singbox2/lzari_decoder.h"

#include "controls/singbox2/lzari_model.h"

#include <algorithm>
#include <array>

namespace singbox2 {
namespace {

// Expands an arithmetic-coded LZ stream to a stated size. BitSource supplies single bits, Decoder
// narrows its low/high interval around the value register to find each symbol, and LzariDecode
// turns symbols into literals or copies from the ring. Symbols and match positions share the same
// interval and bit stream, so a position must be decoded right after its match symbol, and the
// model updated after each symbol, or everything later is misread.
class BitSource {
public:
    explicit BitSource(std::span<const std::uint8_t> code) : code_(code) {}

    std::uint32_t Next() {
        if ((mask_ >>= 1) == 0) {
            // Past the end of the code the source keeps giving one bits, so decoding still reaches
            // the stated size.
            buffer_ = next_ < code_.size() ? code_[next_++] : 0xFFu;
            mask_ = 0x80;
        }
        return (buffer_ & mask_) != 0 ? 1 : 0;
    }

private:
    std::span<const std::uint8_t> code_;
    std::size_t next_ = 0;
    unsigned buffer_ = 0;
    unsigned mask_ = 0;
};

class Decoder {
public:
    explicit Decoder(std::span<const std::uint8_t> code) : bits_(code) {
        // The value register must be filled with its first 17 bits before any symbol is decoded.
        for (int i = 0; i < 17; ++i) {
            value_ = 2 * value_ + bits_.Next();
        }
    }

    int DecodeChar() {
        const std::uint32_t range = high_ - low_;
        const int sym = SearchSym(((value_ - low_ + 1) * model_.symCum[0] - 1) / range);
        // The new high is computed first because it needs the old low. Symbols count from 1, and
        // the cumulative counts fall as the index rises, so sym - 1 gives the upper bound.
        high_ = low_ + (range * model_.symCum[sym - 1]) / model_.symCum[0];
        low_ += (range * model_.symCum[sym]) / model_.symCum[0];
        Normalize();
        // The character is looked up before Update changes the model.
        const int ch = model_.symToChar[sym];
        model_.Update(sym);
        return ch;
    }

    int DecodePosition() {
        const std::uint32_t range = high_ - low_;
        const int position = SearchPos(((value_ - low_ + 1) * model_.positionCum[0] - 1) / range);
        high_ = low_ + (range * model_.positionCum[position]) / model_.positionCum[0];
        low_ += (range * model_.positionCum[position + 1]) / model_.positionCum[0];
        Normalize();
        return position;
    }

private:
    // Binary search for the first symbol whose cumulative count is not above x.
    int SearchSym(std::uint32_t x) const {
        int i = 1;
        int j = kLzariSymbols;
        while (i < j) {
            const int k = (i + j) / 2;
            if (model_.symCum[k] > x) {
                i = k + 1;
            } else {
                j = k;
            }
        }
        return i;
    }

    // The same search, but the result is shifted down to a position counted from 0.
    int SearchPos(std::uint32_t x) const {
        int i = 1;
        int j = kLzariRingSize;
        while (i < j) {
            const int k = (i + j) / 2;
            if (model_.positionCum[k] > x) {
                i = k + 1;
            } else {
                j = k;
            }
        }
        return i - 1;
    }

    // While the interval lies wholly in the upper half, the middle half or the lower half, its
    // offset is removed and it is doubled, with one new bit entering the value. It stops once the
    // interval is wide enough for the next symbol.
    void Normalize() {
        for (;;) {
            if (low_ >= kLzariQ2) {
                value_ -= kLzariQ2;
                low_ -= kLzariQ2;
                high_ -= kLzariQ2;
            } else if (low_ >= kLzariQ1 && high_ <= kLzariQ3) {
                value_ -= kLzariQ1;
                low_ -= kLzariQ1;
                high_ -= kLzariQ1;
            } else if (high_ > kLzariQ2) {
                break;
            }
            low_ += low_;
            high_ += high_;
            value_ = 2 * value_ + bits_.Next();
        }
    }

    BitSource bits_;
    LzariModel model_;
    std::uint32_t low_ = 0;
    std::uint32_t high_ = kLzariQ4;
    std::uint32_t value_ = 0;
};

} // namespace

std::vector<std::uint8_t> LzariDecode(std::span<const std::uint8_t> code, std::size_t size) {
    std::vector<std::uint8_t> out;
    out.reserve(size);
    if (size == 0) {
        return out;
    }
    // Wrapping by mask relies on the ring size being a power of two.
    constexpr int kMask = kLzariRingSize - 1;
    std::array<std::uint8_t, kLzariRingSize> ring{};
    int r = kLzariRingSize - kLzariLongestMatch;
    // Early matches may reach back before the first output byte, where they read spaces.
    std::fill(ring.begin(), ring.begin() + r, std::uint8_t{' '});
    Decoder decoder(code);
    while (out.size() < size) {
        const int c = decoder.DecodeChar();
        if (c < 256) {
            out.push_back(static_cast<std::uint8_t>(c));
            ring[r] = static_cast<std::uint8_t>(c);
            r = (r + 1) & kMask;
            continue;
        }
        // Position 0 means the byte just written.
        const int start = (r - decoder.DecodePosition() - 1) & kMask;
        // Symbol 256 stands for the shortest match, one byte longer than the threshold.
        const int length = c - 255 + kLzariThreshold;
        // A match that would run past the stated size is cut there.
        for (int k = 0; k < length && out.size() < size; ++k) {
            // Copying byte by byte lets a match overlap its own output: position 0 with length 5
            // repeats the last byte five times.
            const std::uint8_t byte = ring[(start + k) & kMask];
            out.push_back(byte);
            ring[r] = byte;
            r = (r + 1) & kMask;
        }
    }
    return out;
}

} // namespace singbox2
