// fieldparse.cpp: the single-field pickers, separator counters and the run splitter, all bounded by
// the caller's destination size.
#include "veskutil/fieldparse.h"

#include "platform/text/cp949.h"

#include <cstring>
#include <string_view>

namespace {

// Empties dst; false when there is no room even for the terminating zero.
bool ClearDst(char* dst, int dstSize) {
    if (!dst || dstSize < 1) {
        return false;
    }
    dst[0] = '\0';
    return true;
}

// Copies text into dst, cut to fit without splitting a double-byte character. TRUE when the whole
// text fit and is not empty.
BOOL CopyOut(std::string_view text, char* dst, int dstSize) {
    // Each caller has been through ClearDst, so dstSize is at least 1 here; a size of 0 would wrap
    // this subtraction to a huge room.
    const std::size_t room = static_cast<std::size_t>(dstSize) - 1;
    const std::size_t n = text.size() <= room ? text.size() : platform::DbcsSafeLength(text, room);
    std::memcpy(dst, text.data(), n);
    dst[n] = '\0';
    // Only a complete, non-empty copy counts as success: "ABCDE" into 4 bytes leaves "ABC" in dst
    // and gives FALSE.
    return n == text.size() && n > 0 ? TRUE : FALSE;
}

// The text of p's first n bytes up to its first zero byte.
std::string_view UpToZero(const char* p, std::size_t n) {
    const void* zero = std::memchr(p, 0, n);
    return {p, zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - p) : n};
}

// Finds the field in one pass, with count holding the separators passed so far. In "A;;C" index 0
// gives "A", index 1 meets a separator at once and fails, and index 2 gives "C".
BOOL PickField(const char* p, std::size_t n, char* dst, int dstSize, int index, char sep) {
    int count = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (count == index) {
            if (p[i] == sep) {
                return FALSE; // an empty field
            }
            std::size_t end = i;
            while (end < n && p[end] != sep) {
                ++end;
            }
            return CopyOut(UpToZero(p + i, end - i), dst, dstSize);
        }
        if (p[i] == sep) {
            ++count;
        }
    }
    // Reached when index is negative, when there are too few separators, or when the wanted field
    // is an empty one at the very end, as index 1 of "A;".
    return FALSE;
}

// Counts separators, not fields: "A;B;C" gives 2 for its three fields.
int CountBytes(const char* p, std::size_t n, char sep) {
    int count = 0;
    for (std::size_t i = 0; i < n; ++i) {
        count += p[i] == sep ? 1 : 0;
    }
    return count;
}

bool HighBit(char c) {
    return (static_cast<unsigned char>(c) & 0x80) != 0;
}

} // namespace

BOOL GetStringParser(const char* text, char* dst, int dstSize, int index, char sep) {
    if (!ClearDst(dst, dstSize) || !text) {
        return FALSE;
    }
    return PickField(text, std::strlen(text), dst, dstSize, index, sep);
}

BOOL GetStringParserLen(const char* data, char* dst, int dstSize, int len, int index, char sep) {
    // A length of 0 or less must be turned away before the cast to an unsigned size below.
    if (!ClearDst(dst, dstSize) || !data || len <= 0) {
        return FALSE;
    }
    return PickField(data, static_cast<std::size_t>(len), dst, dstSize, index, sep);
}

int GetCountParser(const char* text, char sep) {
    return text ? CountBytes(text, std::strlen(text), sep) : 0;
}

int GetCountParserLen(const char* data, int len, char sep) {
    return data && len > 0 ? CountBytes(data, static_cast<std::size_t>(len), sep) : 0;
}

BOOL GetStringNormalParser(const char* text, char* dst, int dstSize, int index, char sep) {
    if (!ClearDst(dst, dstSize) || !text || index < 0) {
        return FALSE;
    }
    const char* p = text;
    for (int token = 0;; ++token) {
        // Skipping the whole run is what keeps empty tokens from counting: in ",,A,,B" token 0 is
        // "A" and token 1 is "B".
        while (*p && *p == sep) {
            ++p;
        }
        if (!*p) {
            return FALSE;
        }
        const char* end = p;
        while (*end && *end != sep) {
            ++end;
        }
        if (token == index) {
            return CopyOut({p, static_cast<std::size_t>(end - p)}, dst, dstSize);
        }
        // p now rests on a separator or on the terminating zero, so the next round either moves on
        // or ends the search.
        p = end;
    }
}

BOOL GetTokenStartEnd(const char* text, char* dst, int dstSize, char start, char end) {
    if (!ClearDst(dst, dstSize) || !text) {
        return FALSE;
    }
    const char* p = text;
    while (*p && *p != start) {
        // An end byte ahead of the start byte fails the search, so "a]b[c]" yields nothing for '['
        // and ']'. When both bytes are the same, the loop condition stops at the first one before
        // this test sees it.
        if (*p == end) {
            return FALSE;
        }
        ++p;
    }
    if (!*p) {
        return FALSE;
    }
    const char* first = ++p;
    while (*p && *p != end) {
        ++p;
    }
    return CopyOut({first, static_cast<std::size_t>(p - first)}, dst, dstSize);
}

const char* GetKoreanOrEnglish(const char* text, char* dst, int dstSize, StringType* kind) {
    const auto setKind = [kind](StringType value) {
        if (kind) {
            *kind = value;
        }
    };
    setKind(STRING_NONE);
    if (!text) {
        return nullptr;
    }
    if (!ClearDst(dst, dstSize)) {
        return nullptr;
    }
    // At the end of the text the returned pointer is not null and does not advance, so a caller
    // reading run after run has to stop on STRING_NONE.
    if (!*text) {
        return text;
    }
    const auto room = static_cast<std::size_t>(dstSize) - 1;
    // A blank stands alone only at the start of a call. Within a single-byte run it is copied like
    // any other byte, so "ab cd" is one run and " ab" is two.
    if (*text == ' ') {
        if (room < 1) {
            return nullptr;
        }
        dst[0] = ' ';
        dst[1] = '\0';
        setKind(STRING_ENGLISH);
        return text + 1;
    }

    const bool doubleByte = HighBit(*text);
    const char* p = text;
    std::size_t out = 0;
    // Only lead bytes are tested, because p steps over both bytes of a character; a CP949 trail
    // byte may have its high bit clear and would otherwise end the run.
    while (*p && HighBit(*p) == doubleByte) {
        // A lead byte takes its trail byte with it, unless it is the last byte of the text.
        const std::size_t charLen = doubleByte && p[1] ? 2 : 1;
        // With dstSize 4 the room is 3: one double-byte character fits, a second would need 4, and
        // p stays on it for the next call.
        if (out + charLen > room) {
            break;
        }
        std::memcpy(dst + out, p, charLen);
        out += charLen;
        p += charLen;
    }
    dst[out] = '\0';
    // The first character always matches its own kind, so nothing copied means that it did not
    // fit.
    if (out == 0) {
        return nullptr;
    }
    setKind(doubleByte ? STRING_KOREAN : STRING_ENGLISH);
    return p;
}
