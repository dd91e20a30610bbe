// guid.h: class and interface identifiers, and their registry spelling
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}". A module writes its class ids as that text, checked when
// it compiles.
#pragma once

#include "platform/com/hresult.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct GUID {
    DWORD Data1 = 0;
    WORD Data2 = 0;
    WORD Data3 = 0;
    BYTE Data4[8] = {};

    friend constexpr bool operator==(const GUID&, const GUID&) = default;
};
using CLSID = GUID;
using IID = GUID;

namespace platform {

// Braces required, hex digits of either case; nothing before or after.
constexpr std::optional<GUID> ParseGuid(std::string_view text) {
    constexpr std::string_view kShape = "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
    if (text.size() != kShape.size()) {
        return std::nullopt;
    }
    BYTE bytes[16] = {};
    int nibbles = 0;
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        const char c = text[i];
        if (kShape[i] != 'X') {
            if (c != kShape[i]) {
                return std::nullopt;
            }
            continue;
        }
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else {
            return std::nullopt;
        }
        bytes[nibbles / 2] = static_cast<BYTE>((bytes[nibbles / 2] << 4) | digit);
        ++nibbles;
    }
    GUID guid;
    guid.Data1 = (DWORD{bytes[0]} << 24) | (DWORD{bytes[1]} << 16) | (DWORD{bytes[2]} << 8) | bytes[3];
    guid.Data2 = static_cast<WORD>((bytes[4] << 8) | bytes[5]);
    guid.Data3 = static_cast<WORD>((bytes[6] << 8) | bytes[7]);
    for (int i = 0; i < 8; ++i) {
        guid.Data4[i] = bytes[8 + i];
    }
    return guid;
}

// For identifiers written in the code: a malformed text does not compile.
consteval GUID GuidLiteral(std::string_view text) {
    const std::optional<GUID> guid = ParseGuid(text);
    if (!guid) {
        throw std::invalid_argument("malformed GUID text");
    }
    return *guid;
}

} // namespace platform

// The registry spelling, upper case with braces.
std::string StringFromCLSID(const CLSID& clsid);
// CO_E_CLASSSTRING for a text that is not a braced GUID.
HRESULT CLSIDFromString(std::string_view text, CLSID* clsid);
