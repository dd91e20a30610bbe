// host_stream.h: a generated host byte stream of the kinds a text service sends (SGR colour every
// few characters, cursor addressing, scroll regions, erases, CP949 Korean lines with private glyph
// codes, plain lines scrolling through the history, and a few private sequences), deterministic
// for a seed. For the chunk-invariance tests and the terminal benchmark.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace term::test {

// Builds a pseudo-random terminal byte stream in units, each a short burst of one kind of output,
// until the requested size is reached. A single generator, seeded once, supplies the random
// choices, so the bytes depend on the seed and on the calls made before. The mixed kind picks a
// new kind for each unit, which relies on the order of the enumerators.
enum class StreamKind { Colour, Addressing, Regions, Korean, Plain, Private, Mixed };

inline const char* StreamKindName(StreamKind kind) {
    switch (kind) {
    case StreamKind::Colour:
        return "colour";
    case StreamKind::Addressing:
        return "addressing";
    case StreamKind::Regions:
        return "regions";
    case StreamKind::Korean:
        return "korean";
    case StreamKind::Plain:
        return "plain";
    case StreamKind::Private:
        return "private";
    case StreamKind::Mixed:
        return "mixed";
    }
    return "?";
}

class HostStream {
public:
    explicit HostStream(std::uint32_t seed) : random_(seed) {}

    // Whole units are appended, so no sequence is cut and the result can be longer than size; size
    // 0 gives an empty string. A second call continues the random sequence instead of repeating
    // it.
    std::string Make(StreamKind kind, std::size_t size) {
        std::string out;
        while (out.size() < size) {
            // Mixed draws Private for one unit in 40; otherwise the cast maps 0 to 4 onto Colour
            // through Plain, so those five must stay first in the enum.
            Append(kind != StreamKind::Mixed ? kind
                   : Pick(40) == 0           ? StreamKind::Private
                                             : static_cast<StreamKind>(Pick(5)),
                   out);
        }
        return out;
    }

private:
    // Gives 0 to n - 1; n must be positive.
    int Pick(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }
    char Letter() { return static_cast<char>('a' + Pick(26)); }

    void Append(StreamKind kind, std::string& out) {
        switch (kind) {
        case StreamKind::Colour:
            for (int i = 0; i < 10; ++i) {
                out += "\x1B[" + std::to_string(Pick(2)) + ";" + std::to_string(30 + Pick(8)) + ";" +
                       std::to_string(40 + Pick(8)) + "m";
                for (int j = Pick(6) + 1; j > 0; --j) {
                    out += Letter();
                }
            }
            out += "\x1B[0m\r\n";
            break;
        case StreamKind::Addressing:
            out += "\x1B[" + std::to_string(Pick(25) + 1) + ";" + std::to_string(Pick(80) + 1) + "H";
            for (int j = Pick(30); j > 0; --j) {
                out += Letter();
            }
            // One unit in four erases to the line's end, one in four (3/4 * 1/3) from its start,
            // and half erase nothing.
            out += Pick(4) == 0 ? "\x1B[K" : Pick(3) == 0 ? "\x1B[1K" : "";
            break;
        case StreamKind::Regions: {
            const int top = Pick(12) + 1;
            // The bottom is 0 to 12 rows below the top, so it reaches row 24 at most and can equal
            // the top.
            out += "\x1B[" + std::to_string(top) + ";" + std::to_string(top + Pick(13)) + "r";
            out += "\x1B[" + std::to_string(top + Pick(5)) + ";1H";
            for (int line = 0; line < 6; ++line) {
                out += "region line ";
                out += Letter();
                out += "\r\n";
            }
            // The second literal is split because D is a hex digit and would otherwise join the
            // \x1B escape.
            out += Pick(2) == 0 ? "\x1BM\x1B[J"
                                : "\x1B"
                                  "D";
            // Resets the region so that later units scroll the full screen again.
            out += "\x1B[r";
            break;
        }
        case StreamKind::Korean:
            for (int i = 0; i < 30; ++i) {
                // Hangul syllables (0xB0-0xC8 leads), now and then a private glyph or a symbol row.
                const int roll = Pick(20);
                const unsigned char lead = roll == 0   ? 0xAD
                                           : roll == 1 ? 0xAE
                                           : roll == 2 ? 0xA2
                                                       : 0xB0 + Pick(0x19);
                out += static_cast<char>(lead);
                out += static_cast<char>(0xA1 + Pick(0x5E));
                if (Pick(8) == 0) {
                    out += ' ';
                }
            }
            out += "\r\n";
            break;
        case StreamKind::Plain:
            // At most 79 characters, so a line begun at column 0 does not wrap on an 80-column
            // screen.
            for (int j = Pick(79) + 1; j > 0; --j) {
                out += static_cast<char>(' ' + Pick(95));
            }
            out += "\r\n";
            break;
        case StreamKind::Private:
            out += Pick(2) == 0 ? "\x1B&0wxyz" : "\x1B&1";
            out += Pick(2) == 0 ? "\x1B[6n" : "\x1B[2J";
            break;
        // Make replaces Mixed with a concrete kind before it calls Append.
        case StreamKind::Mixed:
            break;
        }
    }

    std::mt19937 random_;
};

} // namespace term::test
