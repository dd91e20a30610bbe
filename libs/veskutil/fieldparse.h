// fieldparse.h: plain functions that pick one field, token or run of like characters out of a
// zero-terminated CP949 text without building a field list, and count separators.
//
// Every function with a dst writes a zero-terminated result into the caller's buffer of dstSize
// bytes; the overloads taking a char array deduce the size. A result longer than the buffer is cut
// without splitting a double-byte character, and the function then returns FALSE with the cut text
// in dst. The field functions set dst to the empty text first, also when they fail.
#pragma once

#include "platform/core/wintypes.h"

#include <cstddef>

// What GetKoreanOrEnglish read.
enum StringType {
    STRING_NONE = 0,    // nothing
    STRING_KOREAN = 1,  // a run of double-byte characters
    STRING_ENGLISH = 2, // a run of single-byte characters, or a lone blank
};

// Field index (counted from 0, each ended by sep or by the end of text). FALSE when text is null,
// the field does not exist or is empty.
BOOL GetStringParser(const char* text, char* dst, int dstSize, int index, char sep);
// The same over the first len bytes of data; a zero byte there is an ordinary byte for the search
// and ends the copy; a field not closed by sep runs to byte len.
BOOL GetStringParserLen(const char* data, char* dst, int dstSize, int len, int index, char sep);
// Number of bytes equal to sep (in the text, or among the first len bytes); 0 for a null pointer.
int GetCountParser(const char* text, char sep);
int GetCountParserLen(const char* data, int len, char sep);
// Token index, a token being a maximal run of bytes other than sep (runs of sep count as one, leading
// ones are skipped). FALSE when text is null or has fewer tokens.
BOOL GetStringNormalParser(const char* text, char* dst, int dstSize, int index, char sep);
// The bytes after the first start byte up to the next end byte or the end of text. TRUE when the
// copy is not empty.
BOOL GetTokenStartEnd(const char* text, char* dst, int dstSize, char start, char end);
// Copies the leading run of like characters into dst, sets *kind and returns the first byte not
// consumed. Null text: null, kind STRING_NONE, dst untouched. When dst fills up, the run stops at
// a character boundary and the rest is read by the next call; when not even the first character
// fits, the result is null with kind STRING_NONE.
const char* GetKoreanOrEnglish(const char* text, char* dst, int dstSize, StringType* kind);

template <std::size_t N> BOOL GetStringParser(const char* text, char (&dst)[N], int index, char sep) {
    return GetStringParser(text, dst, static_cast<int>(N), index, sep);
}
template <std::size_t N>
BOOL GetStringParserLen(const char* data, char (&dst)[N], int len, int index, char sep) {
    return GetStringParserLen(data, dst, static_cast<int>(N), len, index, sep);
}
template <std::size_t N> BOOL GetStringNormalParser(const char* text, char (&dst)[N], int index, char sep) {
    return GetStringNormalParser(text, dst, static_cast<int>(N), index, sep);
}
template <std::size_t N> BOOL GetTokenStartEnd(const char* text, char (&dst)[N], char start, char end) {
    return GetTokenStartEnd(text, dst, static_cast<int>(N), start, end);
}
template <std::size_t N> const char* GetKoreanOrEnglish(const char* text, char (&dst)[N], StringType* kind) {
    return GetKoreanOrEnglish(text, dst, static_cast<int>(N), kind);
}
