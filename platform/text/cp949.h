// cp949.h: the client's text code page. Every text the host sends, every file and registry value
// is CP949 bytes kept in std::string; it becomes a QString only where it meets a widget.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// First byte of a double-byte character in CP949.
constexpr bool IsLeadByte(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}

// Whether part occurs in text starting at a character boundary (so a trail byte 0x4E is never 'N');
// an empty part always does.
bool ContainsText(std::string_view text, std::string_view part);

// Conversions never fail: an unmappable character becomes '?' (to CP949) or U+FFFD (from CP949).
std::string Utf8ToCp949(std::string_view utf8);
std::string Cp949ToUtf8(std::string_view cp949);
QString FromCp949(std::string_view cp949);
std::string ToCp949(const QString& text);

// The longest prefix of at most maxBytes bytes that does not end in the middle of a double-byte
// character.
std::size_t DbcsSafeLength(std::string_view text, std::size_t maxBytes);
std::string TruncateDbcs(std::string_view text, std::size_t maxBytes);

// The CP949 bytes of the character a WM_IME_CHAR carries: lead byte in bits 8-15 when there is one.
inline std::string ImeCharBytes(std::uintptr_t character) {
    std::string bytes;
    if (character > 0xFF) {
        bytes += static_cast<char>((character >> 8) & 0xFF);
    }
    bytes += static_cast<char>(character & 0xFF);
    return bytes;
}

// Upper-casing and comparison touch only single-byte ASCII letters; double-byte pairs (whose trail
// byte may look like a letter) stay as they are and compare byte for byte.
void AsciiUpperInPlace(std::string& text);
std::string AsciiUpper(std::string_view text);
int CompareNoCase(std::string_view a, std::string_view b);
inline bool EqualsNoCase(std::string_view a, std::string_view b) {
    return CompareNoCase(a, b) == 0;
}

} // namespace platform
