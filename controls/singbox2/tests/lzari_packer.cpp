// lzari_packer.cpp: the arithmetic encoder over the LZARI models, and a greedy match finder with
// hash chains over three-byte prefixes. The stream is seen as the ring's starting blanks followed by
// the data, so that a position in it is also its ring position modulo 4,096.
#include "lzari_packer.h"

#include "controls/singbox2/lzari_model.h"

#include <algorithm>
#include <unordered_map>

namespace singbox2::test {
namespace {

// Produces packed songs for the tests. PackSong hands the data to LzariEncode, which turns it into
// literal and match tokens; LzariEncodeTokens codes these through Encoder, whose settled bits
// BitSink gathers into bytes, and PackedFile puts the header in front. The token and header steps
// can also be called alone, which allows streams and sizes that PackSong would not produce. An
// Encoder serves one stream, since its model adapts as it goes and Finish moves the bytes out.
class BitSink {
public:
    // Bits fill a byte from the highest down; when the mask runs out the byte is stored and a new
    // one begins.
    void Put(int bit) {
        if (bit) {
            buffer_ |= mask_;
        }
        if ((mask_ >>= 1) == 0) {
            out.push_back(static_cast<std::uint8_t>(buffer_));
            buffer_ = 0;
            mask_ = 0x80;
        }
    }
    // Seven zeros complete a byte that holds at least one bit, and add no byte when nothing is
    // pending.
    void Flush() {
        for (int i = 0; i < 7; ++i) {
            Put(0);
        }
    }
    std::vector<std::uint8_t> out;

private:
    unsigned buffer_ = 0;
    unsigned mask_ = 0x80;
};

class Encoder {
public:
    // Symbols count from 1 and symCum falls as they rise, with the total at index 0, so sym - 1
    // gives the upper bound. The model is updated after the coding because a decoder can do so
    // only once it knows the symbol.
    void EncodeChar(int ch) {
        const int sym = model_.charToSym[ch];
        Narrow(model_.symCum[sym - 1], model_.symCum[sym], model_.symCum[0]);
        model_.Update(sym);
    }
    void EncodePosition(int position) {
        Narrow(model_.positionCum[position], model_.positionCum[position + 1], model_.positionCum[0]);
    }
    // One more pending bit makes Output write 01 or 10, naming a quarter that lies wholly inside
    // the final interval.
    std::vector<std::uint8_t> Finish() {
        ++shifts_;
        Output(low_ < kLzariQ1 ? 0 : 1);
        bits_.Flush();
        return std::move(bits_.out);
    }

private:
    // Pending bits are the opposite of the bit that settles them: with two pending, a 1 is written
    // as 1, 0, 0.
    void Output(int bit) {
        bits_.Put(bit);
        for (; shifts_ > 0; --shifts_) {
            bits_.Put(!bit);
        }
    }
    void Narrow(std::uint32_t upper, std::uint32_t lower, std::uint32_t total) {
        const std::uint32_t range = high_ - low_;
        // `high_` is set first because both bounds are measured from the old `low_`.
        high_ = low_ + (range * upper) / total;
        low_ += (range * lower) / total;
        for (;;) {
            if (high_ <= kLzariQ2) {
                Output(0);
            } else if (low_ >= kLzariQ2) {
                Output(1);
                low_ -= kLzariQ2;
                high_ -= kLzariQ2;
            } else if (low_ >= kLzariQ1 && high_ <= kLzariQ3) {
                // The interval straddles the middle, so its next bit is still open; it is counted
                // here and written by a later Output.
                ++shifts_;
                low_ -= kLzariQ1;
                high_ -= kLzariQ1;
            } else {
                break;
            }
            low_ += low_;
            high_ += high_;
        }
    }

    LzariModel model_;
    BitSink bits_;
    std::uint32_t low_ = 0;
    std::uint32_t high_ = kLzariQ4;
    int shifts_ = 0;
};

} // namespace

std::vector<std::uint8_t> LzariEncodeTokens(const std::vector<LzariToken>& tokens) {
    Encoder encoder;
    for (const LzariToken& token : tokens) {
        if (token.length <= kLzariThreshold) {
            encoder.EncodeChar(token.literal);
        } else {
            // The shortest match, kLzariThreshold + 1, becomes code 256, the first one above the
            // byte values.
            encoder.EncodeChar(255 - kLzariThreshold + token.length);
            encoder.EncodePosition(token.distance - 1);
        }
    }
    return encoder.Finish();
}

std::vector<std::uint8_t> LzariEncode(std::span<const std::uint8_t> data) {
    constexpr int kStart = kLzariRingSize - kLzariLongestMatch;
    // Sized once and copied into: GCC 12 at -O2 takes an insert that grows the vector for an overrun.
    std::vector<std::uint8_t> stream(kStart + data.size(), ' ');
    std::copy(data.begin(), data.end(), stream.begin() + kStart);
    // The three bytes are packed whole into the key, so different prefixes cannot share a chain.
    const auto key = [&](std::size_t q) { return stream[q] | stream[q + 1] << 8 | stream[q + 2] << 16; };
    std::unordered_map<int, std::vector<std::size_t>> chains;
    const auto remember = [&](std::size_t q) {
        if (q + 2 < stream.size()) {
            chains[key(q)].push_back(q);
        }
    };
    // The starting blanks are entered as well, so spaces at the start of the data can be coded as
    // matches.
    for (std::size_t q = 0; q < kStart; ++q) {
        remember(q);
    }
    std::vector<LzariToken> tokens;
    std::size_t q = kStart;
    while (q < stream.size()) {
        int bestLength = 0;
        int bestDistance = 0;
        if (q + 2 < stream.size()) {
            const auto found = chains.find(key(q));
            if (found != chains.end()) {
                const auto& chain = found->second;
                int looked = 0;
                // Candidates are tried from the newest back, at most 256 of them. As a later one
                // must be strictly longer to win, the nearest of equal matches is kept.
                for (auto it = chain.rbegin(); it != chain.rend() && looked < 256; ++it, ++looked) {
                    const std::size_t from = *it;
                    // Positions in a chain ascend, so once one is out of the ring's reach the
                    // older ones are too.
                    if (q - from >= kLzariRingSize) {
                        break;
                    }
                    int length = 0;
                    // The source may run past q into the bytes being matched: "aaaaaa" becomes one
                    // literal and a match of length 5 at distance 1, which a byte-by-byte copy
                    // restores.
                    while (length < kLzariLongestMatch && q + length < stream.size() &&
                           stream[from + length] == stream[q + length]) {
                        ++length;
                    }
                    if (length > bestLength) {
                        bestLength = length;
                        bestDistance = static_cast<int>(q - from);
                    }
                }
            }
        }
        const int step = bestLength > kLzariThreshold ? bestLength : 1;
        if (step > 1) {
            tokens.push_back({bestLength, bestDistance, 0});
        } else {
            tokens.push_back({0, 0, stream[q]});
        }
        // Positions inside a match are entered too, so later matches can start there. Doing it
        // after the search keeps q from finding itself at distance 0.
        for (int i = 0; i < step; ++i) {
            remember(q + i);
        }
        q += step;
    }
    return LzariEncodeTokens(tokens);
}

std::vector<std::uint8_t> PackedFile(std::uint32_t size, const std::vector<std::uint8_t>& code) {
    std::vector<std::uint8_t> file(6 + code.size());
    file[0] = 0xF0;
    file[1] = 0xF0;
    for (int i = 0; i < 4; ++i) {
        // The size goes lowest byte first: 300 is stored as 2C 01 00 00.
        file[2 + i] = static_cast<std::uint8_t>(size >> (8 * i));
    }
    std::copy(code.begin(), code.end(), file.begin() + 6);
    return file;
}

std::vector<std::uint8_t> PackSong(std::span<const std::uint8_t> data) {
    return PackedFile(static_cast<std::uint32_t>(data.size()), LzariEncode(data));
}

} // namespace singbox2::test
