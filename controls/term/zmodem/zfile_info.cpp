// zfile_info.cpp: reading and writing the ZFILE information (zfile_info.h).
#include "controls/term/zmodem/zfile_info.h"

#include <cstdio>
#include <limits>

namespace term {
namespace {

// Converts between the ZFILE data block and its fields: a name ended by a zero byte, then numbers
// written as text. ParseZFileInfo walks the block with one position that ReadNumber moves on, and
// returns at the first missing number with the later fields at their defaults. FormatZFileInfo
// writes the same layout with three numbers. ReceivedFileName separately reduces a sent name to
// one usable as a plain file name.
constexpr std::size_t kMaxNameBytes = 143;

// One number in base 8 or 10 after blanks; false when no digit is there. Saturates on overflow.
bool ReadNumber(const std::uint8_t* data, int length, int& at, int base, std::int64_t& value) {
    while (at < length && (data[at] == ' ' || data[at] == '\t')) {
        ++at;
    }
    const int start = at;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    value = 0;
    // Stops at the first character that is no digit of the base and leaves it unread, so 19 in
    // base 8 gives 1 and the next call starts at the 9.
    while (at < length && data[at] >= '0' && data[at] < '0' + base) {
        const int digit = data[at] - '0';
        // Tested before multiplying, so the product cannot overflow. Once at the maximum the value
        // stays there, while the remaining digits are still consumed and the next field starts in
        // the right place.
        value = value > (kMax - digit) / base ? kMax : value * base + digit;
        ++at;
    }
    return at > start;
}

} // namespace

ZFileInfo ParseZFileInfo(const std::uint8_t* data, int length) {
    ZFileInfo info;
    int at = 0;
    while (at < length && data[at] != 0) {
        ++at;
    }
    info.name.assign(reinterpret_cast<const char*>(data), static_cast<std::size_t>(at));
    // Steps over the zero byte. Without one the whole block was the name, and the position now
    // lies past the end, where ReadNumber finds no digit.
    ++at;
    std::int64_t value = 0;
    if (ReadNumber(data, length, at, 10, value)) {
        info.length = value;
    } else {
        return info;
    }
    if (ReadNumber(data, length, at, 8, value)) {
        // A time of 0 stands for no time given; FormatZFileInfo likewise writes 0 for a time that
        // is not above 0.
        info.time = value == 0 ? -1 : value;
    } else {
        return info;
    }
    // Mode and serial number: read past, not used.
    if (!ReadNumber(data, length, at, 8, value) || !ReadNumber(data, length, at, 8, value)) {
        return info;
    }
    // The count of files is kept even when no count of bytes follows it.
    if (ReadNumber(data, length, at, 10, value)) {
        info.filesLeft = value;
        if (ReadNumber(data, length, at, 10, value)) {
            info.bytesLeft = value;
        }
    }
    return info;
}

// Cuts at the last slash of either kind, so docs\a.txt and docs/a.txt both give a.txt. An empty
// result means the name is refused, which includes one ending in a slash. The limit counts bytes,
// not characters.
std::string ReceivedFileName(const std::string& sent) {
    const std::size_t split = sent.find_last_of("/\\");
    const std::string name = split == std::string::npos ? sent : sent.substr(split + 1);
    if (name.empty() || name == "." || name == ".." || name.size() > kMaxNameBytes) {
        return {};
    }
    for (const char c : name) {
        // Unsigned, so that bytes from 0x80 up, as in Korean names, do not compare as negative and
        // fail the test for control characters.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) {
            return {};
        }
    }
    return name;
}

std::string FormatZFileInfo(const std::string& name, std::int64_t length, std::int64_t time) {
    char numbers[64];
    // The length is decimal and the time octal. For a.txt with length 100 and time 8 the numbers
    // read 100 10 0, and with both zero bytes the block is 15 bytes long.
    std::snprintf(numbers, sizeof numbers, "%lld %llo 0", static_cast<long long>(length),
                  static_cast<unsigned long long>(time > 0 ? time : 0));
    std::string info = name;
    info.push_back('\0');
    info += numbers;
    info.push_back('\0');
    return info;
}

} // namespace term
