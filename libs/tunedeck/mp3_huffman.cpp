// mp3_huffman.cpp: two-level lookup tables. The first level takes 8 bits; a longer code leads to a
// second table as wide as the longest code under that prefix. An entry holds the code's full length
// and its values.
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

struct Tables {
    LookupTable pairs[32];
    LookupTable quadA;
    Tables() {
        for (int t = 0; t < 32; ++t)
            pairs[t].Build(MP3PairCodes(t));
        quadA.Build(MP3QuadCodesA());
    }
};

const Tables kTables;

} // namespace

namespace mp3huffman {

// Both decoders take all their bits from one look-ahead word: a pair needs at most 19 + 2 * 14 bits,
// a quadruple 6 + 4.
void DecodePair(MP3MainDataReader& reader, int table, int& x, int& y) {
    const LookupTable& t = kTables.pairs[table & 31];
    if (t.empty) {
        x = y = 0;
        return;
    }
    uint64_t bits = reader.Peek64();
    const uint32_t e = t.Lookup(static_cast<uint32_t>(bits >> 32));
    int used = static_cast<int>(e >> 16);
    bits <<= used;
    int vx = static_cast<int>((e >> 8) & 0xFF);
    int vy = static_cast<int>(e & 0xFF);
    const int lin = t.linbits;
    if (lin && vx == 15) {
        vx += static_cast<int>(bits >> (64 - lin));
        bits <<= lin;
        used += lin;
    }
    if (vx) {
        if (bits >> 63)
            vx = -vx;
        bits <<= 1;
        ++used;
    }
    if (lin && vy == 15) {
        vy += static_cast<int>(bits >> (64 - lin));
        bits <<= lin;
        used += lin;
    }
    if (vy) {
        if (bits >> 63)
            vy = -vy;
        ++used;
    }
    reader.Skip(used);
    x = vx;
    y = vy;
}

void DecodeQuad(MP3MainDataReader& reader, int table, int& v, int& w, int& x, int& y) {
    uint64_t bits = reader.Peek64();
    int values;
    int used;
    if (table == 0) {
        const uint32_t e = kTables.quadA.Lookup(static_cast<uint32_t>(bits >> 32));
        used = static_cast<int>(e >> 16);
        values = static_cast<int>((e >> 8) & 0xFF) * 4 + static_cast<int>(e & 0xFF);
    } else {
        used = 4;
        values = static_cast<int>(~(bits >> 60) & 15);
    }
    bits <<= used;
    int* out[4] = {&v, &w, &x, &y};
    for (int i = 0; i < 4; ++i) {
        int value = (values >> (3 - i)) & 1;
        if (value) {
            if (bits >> 63)
                value = -1;
            bits <<= 1;
            ++used;
        }
        *out[i] = value;
    }
    reader.Skip(used);
}

} // namespace mp3huffman
