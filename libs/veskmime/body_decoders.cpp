// body_decoders.cpp: Base64 and quoted-printable decoding of part bodies into files.
#include "libs/veskmime/body_decoders.h"

#include "libs/veskmime/message_pump.h"
#include "libs/veskmime/mime_files.h"

#include <array>
#include <string>

namespace veskmime {
namespace {

// Turns encoded part bodies into bytes and hands them to an OutFile in large blocks. Base64 fills
// a fixed buffer three bytes at a time, while quoted-printable puts single bytes through
// BufferedOut. Both dispatch waiting messages before each write and finish with a flush for the
// remainder. Neither closes the file.
constexpr std::size_t kBase64Buffer = 130944;
constexpr std::size_t kQuotedPrintableBuffer = 131072;

// Every entry starts at -1, so a byte outside the alphabet is told from the digit "A", whose value
// is 0.
constexpr std::array<signed char, 256> MakeBase64Table() {
    std::array<signed char, 256> table{};
    for (auto& entry : table) {
        entry = -1;
    }
    constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
    }
    return table;
}
constexpr auto kBase64Table = MakeBase64Table();

// Output collected up to `limit` bytes, then written with a dispatch of waiting events.
class BufferedOut {
public:
    BufferedOut(OutFile& out, std::size_t limit) : m_out(out), m_limit(limit) { m_buffer.reserve(limit); }
    void Put(char c) {
        m_buffer.push_back(c);
        if (m_buffer.size() >= m_limit) {
            Flush();
        }
    }
    // There is no flush on destruction, so the user must call this after the last Put or the tail
    // is lost.
    void Flush() {
        PumpWaitingMessages();
        m_out.Write(m_buffer);
        m_buffer.clear();
    }

private:
    OutFile& m_out;
    std::size_t m_limit;
    std::string m_buffer;
};

} // namespace

int Base64Value(char c) {
    // Without the unsigned cast a byte above 127 could index before the table where char is
    // signed.
    return kBase64Table[static_cast<unsigned char>(c)];
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

void WriteBase64Body(std::string_view body, OutFile& out) {
    std::string buffer(kBase64Buffer, '\0'); // a multiple of three
    std::size_t used = 0;
    auto flush = [&] {
        PumpWaitingMessages();
        out.Write(std::string_view(buffer.data(), used));
        used = 0;
    };
    unsigned group = 0;
    int count = 0;
    for (char c : body) {
        if (c == '=') {
            break;
        }
        int value = kBase64Table[static_cast<unsigned char>(c)];
        if (value < 0) {
            continue;
        }
        // Four digits of six bits make 24 bits: "TWFu" is 19, 22, 5, 46, which gives 0x4D616E, the
        // bytes "Man".
        group = (group << 6) | static_cast<unsigned>(value);
        if (++count == 4) {
            buffer[used] = static_cast<char>(group >> 16);
            buffer[used + 1] = static_cast<char>(group >> 8);
            buffer[used + 2] = static_cast<char>(group);
            used += 3;
            group = 0;
            count = 0;
            // Equality is enough because used grows by three and the size, 3 * 43648, is reached
            // exactly.
            if (used == buffer.size()) {
                flush();
            }
        }
    }
    // A last group of n characters holds n - 1 bytes.
    if (count >= 2) {
        // The shift moves the digits to where a full group would have them: "TWE" becomes 0x4D6100
        // and gives "Ma". A single leftover digit holds only six bits and gives nothing.
        group <<= 6 * (4 - count);
        buffer[used++] = static_cast<char>(group >> 16);
        if (count == 3) {
            buffer[used++] = static_cast<char>(group >> 8);
        }
    }
    flush();
}

void WriteQuotedPrintableBody(std::string_view body, OutFile& out) {
    BufferedOut buffer(out, kQuotedPrintableBuffer);
    for (std::size_t i = 0; i < body.size(); ++i) {
        char c = body[i];
        if (c != '=') {
            buffer.Put(c);
            continue;
        }
        if (i + 1 >= body.size() || body[i + 1] == '\0') {
            break;
        }
        if (body[i + 1] == '\n') {
            ++i; // soft line break ending in a bare line feed
            continue;
        }
        // A lone "=4" at the end of the body is dropped.
        if (i + 2 >= body.size()) {
            break;
        }
        // "=41" gives 4 * 16 + 1 = 65, the letter "A". A soft break of carriage return and line
        // feed also comes here: neither is a digit, so nothing is put and both are skipped.
        int high = HexValue(body[i + 1]);
        int low = HexValue(body[i + 2]);
        if (high >= 0 && low >= 0) {
            buffer.Put(static_cast<char>(high * 16 + low));
        }
        i += 2;
    }
    buffer.Flush();
}

} // namespace veskmime
