// mp3_huffman.cpp: two-level lookup tables. The first level takes 8 bits; a longer code leads to a
// second table as wide as the longest code under that prefix. An entry holds the code's full length
// and its values. A quadruple with its signs takes at most 10 bits, so each count1 table is also
// unfolded into one table of its 1,024 10-bit prefixes, giving the four signed values and the bits
// used at once.
#include "tunedeck/mp3_huffman.h"

#include "tunedeck/mp3_huffman_tables.h"

#include <cstddef>
#include <vector>

namespace {

constexpr int kFirstBits = 8;
constexpr uint32_t kPointer = 0x80000000u;

struct LookupTable {
    std::vector<uint32_t> entries; // leaf: len << 16 | x << 8 | y; pointer: flag | width << 24 | offset
    int linbits = 0;
    bool empty = true;

    void Build(const MP3HuffmanCodes& codes) {
        linbits = codes.linbits;
        if (!codes.codes)
            return;
        empty = false;
        const int count = codes.size * codes.size;
        // An unused entry (incomplete code space) decodes as 0, 0 and takes a whole first level.
        entries.assign(1u << kFirstBits, static_cast<uint32_t>(kFirstBits) << 16);
        std::vector<int> widest(1u << kFirstBits, 0);
        for (int i = 0; i < count; ++i) {
            const int len = codes.lens[i];
            if (len > kFirstBits) {
                const int prefix = codes.codes[i] >> (len - kFirstBits);
                if (len - kFirstBits > widest[static_cast<size_t>(prefix)])
                    widest[static_cast<size_t>(prefix)] = len - kFirstBits;
            }
        }
        for (size_t p = 0; p < widest.size(); ++p) {
            if (widest[p] == 0)
                continue;
            const uint32_t offset = static_cast<uint32_t>(entries.size());
            entries[p] = kPointer | static_cast<uint32_t>(widest[p]) << 24 | offset;
            entries.resize(entries.size() + (1u << widest[p]), static_cast<uint32_t>(kFirstBits + widest[p])
                                                                   << 16);
        }
        for (int i = 0; i < count; ++i) {
            const int len = codes.lens[i];
            const uint32_t code = codes.codes[i];
            const uint32_t leaf = static_cast<uint32_t>(len) << 16 |
                                  static_cast<uint32_t>(i / codes.size) << 8 |
                                  static_cast<uint32_t>(i % codes.size);
            if (len <= kFirstBits) {
                const uint32_t first = code << (kFirstBits - len);
                for (uint32_t k = 0; k < (1u << (kFirstBits - len)); ++k)
                    entries[first + k] = leaf;
            } else {
                const uint32_t pointer = entries[code >> (len - kFirstBits)];
                const int width = static_cast<int>((pointer >> 24) & 0x7F);
                const uint32_t offset = pointer & 0xFFFFFF;
                const uint32_t rest = code & ((1u << (len - kFirstBits)) - 1);
                const uint32_t first = rest << (width - (len - kFirstBits));
                for (uint32_t k = 0; k < (1u << (width - (len - kFirstBits))); ++k)
                    entries[offset + first + k] = leaf;
            }
        }
    }

    // The leaf for the bits at the reader's position.
    uint32_t Lookup(uint32_t bits) const {
        uint32_t e = entries[bits >> (32 - kFirstBits)];
        if (e & kPointer) {
            const int width = static_cast<int>((e >> 24) & 0x7F);
            e = entries[(e & 0xFFFFFF) + ((bits << kFirstBits) >> (32 - width))];
        }
        return e;
    }
};

// A quadruple and its signs: four values of -1, 0 or 1 and the bits they took.
struct Quad {
    int8_t value[4];
    uint8_t used;
};

struct Tables {
    LookupTable pairs[32];
    LookupTable quadA;
    Quad quads[2][1024];
    Tables() {
        for (int t = 0; t < 32; ++t)
            pairs[t].Build(MP3PairCodes(t));
        quadA.Build(MP3QuadCodesA());
        for (int table = 0; table < 2; ++table) {
            for (uint32_t prefix = 0; prefix < 1024; ++prefix)
                quads[table][prefix] = Unfold(table, prefix);
        }
    }

    Quad Unfold(int table, uint32_t prefix) const {
        uint64_t bits = static_cast<uint64_t>(prefix) << 54;
        int values;
        int used;
        if (table == 0) {
            const uint32_t e = quadA.Lookup(static_cast<uint32_t>(bits >> 32));
            used = static_cast<int>(e >> 16);
            values = static_cast<int>((e >> 8) & 0xFF) * 4 + static_cast<int>(e & 0xFF);
        } else {
            used = 4;
            values = static_cast<int>(~(bits >> 60) & 15);
        }
        bits <<= used;
        Quad quad{};
        for (int i = 0; i < 4; ++i) {
            int value = (values >> (3 - i)) & 1;
            if (value) {
                if (bits >> 63)
                    value = -1;
                bits <<= 1;
                ++used;
            }
            quad.value[i] = static_cast<int8_t>(value);
        }
        quad.used = static_cast<uint8_t>(used);
        return quad;
    }
};

const Tables kTables;

} // namespace

namespace mp3huffman {

// A pair takes all its bits from one look-ahead word: at most 19 + 2 * 14 bits.
void DecodePairs(MP3MainDataReader& reader, int table, int* out, int from, int to) {
    const LookupTable& t = kTables.pairs[table & 31];
    if (t.empty) {
        for (int i = from; i < to; ++i)
            out[i] = 0;
        return;
    }
    const int lin = t.linbits;
    for (int i = from; i < to; i += 2) {
        uint64_t bits = reader.Peek64();
        const uint32_t e = t.Lookup(static_cast<uint32_t>(bits >> 32));
        int used = static_cast<int>(e >> 16);
        bits <<= used;
        // A value of 15 takes its linbits, and a value other than 0 its sign bit.
        const auto finish = [&](int v) {
            if (lin && v == 15) {
                v += static_cast<int>(bits >> (64 - lin));
                bits <<= lin;
                used += lin;
            }
            if (v) {
                if (bits >> 63)
                    v = -v;
                bits <<= 1;
                ++used;
            }
            return v;
        };
        out[i] = finish(static_cast<int>((e >> 8) & 0xFF));
        out[i + 1] = finish(static_cast<int>(e & 0xFF));
        reader.Skip(used);
    }
}

int DecodeQuads(MP3MainDataReader& reader, int table, int* out, int from, int end) {
    const Quad* quads = kTables.quads[table & 1];
    int i = from;
    while (i + 4 <= 576 && reader.Position() < end) {
        const Quad& q = quads[reader.Peek64() >> 54];
        reader.Skip(q.used);
        if (reader.Position() > end) {
            out[i] = out[i + 1] = out[i + 2] = out[i + 3] = 0;
            break;
        }
        out[i] = q.value[0];
        out[i + 1] = q.value[1];
        out[i + 2] = q.value[2];
        out[i + 3] = q.value[3];
        i += 4;
    }
    return i;
}

} // namespace mp3huffman
