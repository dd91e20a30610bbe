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

inline int Signed(MP3MainDataReader& reader, int value) {
    return value && reader.Get(1) ? -value : value;
}

} // namespace

namespace mp3huffman {

void DecodePair(MP3MainDataReader& reader, int table, int& x, int& y) {
    const LookupTable& t = kTables.pairs[table & 31];
    if (t.empty) {
        x = y = 0;
        return;
    }
    const uint32_t e = t.Lookup(reader.Peek());
    reader.Skip(static_cast<int>(e >> 16));
    x = static_cast<int>((e >> 8) & 0xFF);
    y = static_cast<int>(e & 0xFF);
    if (t.linbits && x == 15)
        x += static_cast<int>(reader.Get(t.linbits));
    x = Signed(reader, x);
    if (t.linbits && y == 15)
        y += static_cast<int>(reader.Get(t.linbits));
    y = Signed(reader, y);
}

void DecodeQuad(MP3MainDataReader& reader, int table, int& v, int& w, int& x, int& y) {
    int bits;
    if (table == 0) {
        const uint32_t e = kTables.quadA.Lookup(reader.Peek());
        reader.Skip(static_cast<int>(e >> 16));
        bits = static_cast<int>((e >> 8) & 0xFF) * 4 + static_cast<int>(e & 0xFF);
    } else {
        bits = static_cast<int>(~reader.Get(4) & 15);
    }
    v = Signed(reader, (bits >> 3) & 1);
    w = Signed(reader, (bits >> 2) & 1);
    x = Signed(reader, (bits >> 1) & 1);
    y = Signed(reader, bits & 1);
}

} // namespace mp3huffman
