// cp949.cpp: CP949 <-> UTF-8 through iconv, and the double-byte-aware helpers.
#include "platform/text/cp949.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace platform {
namespace {

// Runs iconv over the whole input; on a byte sequence it cannot take, writes `replacement` and skips
// `skipInvalid(rest)` input bytes.
template <typename Skip>
std::string Convert(const char* to, const char* from, std::string_view in, std::string_view replacement,
                    Skip skipInvalid) {
    iconv_t cd = iconv_open(to, from);
    // iconv_open reports failure as -1 cast to iconv_t, not as null; an iconv without the code
    // page ends here, before any text is read.
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    std::string out;
    // An estimate that saves reallocations, not a limit: a 2-byte Hangul character in CP949 takes
    // 3 bytes in UTF-8.
    out.reserve(in.size() * 3 / 2 + 8);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char buf[1024];
    while (srcLeft > 0) {
        char* dst = buf;
        std::size_t dstLeft = sizeof buf;
        std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        // Runs before the error check because iconv may have converted good text before it
        // stopped, and that text must be kept.
        out.append(buf, static_cast<std::size_t>(dst - buf));
        if (rc == static_cast<std::size_t>(-1)) {
            if (errno == E2BIG) {
                // Only the output buffer is full; src has already moved on, so the next round
                // takes up the rest.
                continue;
            }
            // EILSEQ or EINVAL (truncated sequence at the end): replace and go on.
            std::size_t skip = skipInvalid(std::string_view(src, srcLeft));
            out.append(replacement);
            src += skip;
            srcLeft -= skip;
            // Puts the converter back in its initial state, so the text after the bad bytes starts
            // afresh.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

// Counts the lead byte and the continuation bytes really present, up to the length the lead byte
// announces. F0 9F 98 80 gives 4, so an emoji becomes a single '?'; E3 followed by 'a' gives 1, so
// the 'a' survives. rest must not be empty.
std::size_t Utf8SequenceLength(std::string_view rest) {
    unsigned char c = static_cast<unsigned char>(rest[0]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    std::size_t i = 1;
    while (i < n && i < rest.size() && (static_cast<unsigned char>(rest[i]) & 0xC0) == 0x80) {
        ++i;
    }
    return i;
}

constexpr bool IsAsciiLower(unsigned char c) {
    return c >= 'a' && c <= 'z';
}
constexpr unsigned char ToAsciiUpper(unsigned char c) {
    return IsAsciiLower(c) ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

} // namespace

std::string Utf8ToCp949(std::string_view utf8) {
    return Convert("CP949", "UTF-8", utf8, "?", Utf8SequenceLength);
}

std::string Cp949ToUtf8(std::string_view cp949) {
    // Skipping one byte per failure keeps what follows: in "a\xFFz" only the FF is replaced.
    return Convert("UTF-8", "CP949", cp949, "\xEF\xBF\xBD", [](std::string_view) { return std::size_t{1}; });
}

QString FromCp949(std::string_view cp949) {
    return QString::fromStdString(Cp949ToUtf8(cp949));
}

std::string ToCp949(const QString& text) {
    return Utf8ToCp949(text.toStdString());
}

// Walks from the start, since a byte alone does not show whether it is a lead or a trail byte. For
// "a" and two pairs with a limit of 4, i goes to 1, then 3; the next pair would reach 5, so 3 is
// returned. A lead byte at the very end counts as one byte.
std::size_t DbcsSafeLength(std::string_view text, std::size_t maxBytes) {
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t step = IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
        if (i + step > maxBytes) {
            break;
        }
        i += step;
    }
    return i;
}

bool ContainsText(std::string_view text, std::string_view part) {
    if (part.empty()) {
        return true;
    }
    for (std::size_t i = 0; i + part.size() <= text.size();) {
        if (text.compare(i, part.size(), part) == 0) {
            return true;
        }
        // A lead byte at the end can carry i past the size; the loop condition then ends the
        // search.
        i += IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    }
    return false;
}

std::string TruncateDbcs(std::string_view text, std::size_t maxBytes) {
    return std::string(text.substr(0, DbcsSafeLength(text, maxBytes)));
}

void AsciiUpperInPlace(std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (IsLeadByte(c)) {
            ++i;
            continue;
        }
        text[i] = static_cast<char>(ToAsciiUpper(c));
    }
}

std::string AsciiUpper(std::string_view text) {
    std::string s(text);
    AsciiUpperInPlace(s);
    return s;
}

int CompareNoCase(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    bool inPair = false;
    for (; i < a.size() && i < b.size(); ++i) {
        // Unsigned, so that bytes from 0x80 up sort after ASCII.
        unsigned char ca = static_cast<unsigned char>(a[i]);
        unsigned char cb = static_cast<unsigned char>(b[i]);
        if (!inPair) {
            ca = ToAsciiUpper(ca);
            cb = ToAsciiUpper(cb);
        }
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
        // Equal bytes: both texts are at the same place in a pair, so one flag serves both.
        inPair = !inPair && IsLeadByte(ca);
    }
    if (a.size() == b.size()) {
        return 0;
    }
    // With all shared bytes equal, the shorter text comes first.
    return a.size() < b.size() ? -1 : 1;
}

} // namespace platform
