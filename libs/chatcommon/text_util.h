// text_util.h: small CP949 text helpers of the chat and Go lobby parsers.
#pragma once

#include "platform/text/cp949.h"

#include <string_view>

namespace chatcommon {

// The text up to its first NUL: host records and lines end there.
inline std::string_view UpToNul(std::string_view text) {
    const std::size_t end = text.find('\0');
    return end == std::string_view::npos ? text : text.substr(0, end);
}

// The first place where needle starts at a character boundary of text, or npos; a double-byte
// character's trail byte never starts a match.
inline std::size_t FindAtCharStart(std::string_view text, std::string_view needle) {
    for (std::size_t i = 0; i + needle.size() <= text.size();) {
        if (text.compare(i, needle.size(), needle) == 0) {
            return i;
        }
        i += platform::IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    }
    return std::string_view::npos;
}

// The decimal number at the start of text as atoi reads it (leading blanks, a sign, digits), held
// within the range of int instead of overflowing.
inline int DecimalValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > 2147483647LL) {
            value = 2147483647LL;
        }
    }
    return static_cast<int>(negative ? -value : value);
}

} // namespace chatcommon
