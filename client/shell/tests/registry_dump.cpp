// registry_dump.cpp: a readable dump of the application's registry root, for comparing a start's
// profile with a golden file. One "[key]" line per key (subkeys in name order), then one line per
// value in name order: "name" = sz:"text" (stored with its zero), sznz:"text" (without), dword:N
// (signed) or hex:.. . Names and texts are shown as UTF-8; the install root reads ${ROOT}.
#include "app_fixture.h"

#include "platform/registry/registry.h"
#include "platform/text/cp949.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

// Turns a registry subtree into stable text that can be compared line by line. DumpProfile starts
// DumpKey at the application's key; DumpKey appends a heading and the sorted values to one shared
// output string, then calls itself for each subkey. Value chooses the notation from the type and
// the stored bytes, and Quote makes names and strings printable. The root folder text is passed
// all the way down so that machine-dependent paths come out the same everywhere.
std::string Quote(const std::string& cp949, const std::string& rootText) {
    std::string text = platform::Cp949ToUtf8(cp949);
    // The root is replaced before escaping, because doubled backslashes would no longer match it.
    // An empty root skips the loop, as an empty search text is found at every position and the
    // loop would not end.
    for (std::size_t at = text.find(rootText); !rootText.empty() && at != std::string::npos;
         at = text.find(rootText, at)) {
        text.replace(at, rootText.size(), "${ROOT}");
    }
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            // Quotes and backslashes get a backslash in front, and control characters become hex,
            // so a tab reads \x09. The unsigned cast keeps UTF-8 bytes above 0x7F from counting as
            // negative and being escaped too.
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string Value(DWORD type, const std::string& data, const std::string& rootText) {
    if (type == REG_SZ) {
        // Only one closing zero is removed, and the prefix records whether it was there: "abc"
        // plus a zero gives sz:"abc", the bare three bytes give sznz:"abc", and empty data gives
        // sznz:"".
        const bool zero = !data.empty() && data.back() == '\0';
        return (zero ? "sz:" : "sznz:") + Quote(zero ? data.substr(0, data.size() - 1) : data, rootText);
    }
    // A REG_DWORD of any other size falls through to the hex form. The value prints as signed, so
    // four ff bytes read dword:-1.
    if (type == REG_DWORD && data.size() == 4) {
        std::int32_t value;
        std::memcpy(&value, data.data(), 4);
        return "dword:" + std::to_string(value);
    }
    std::string out = "type" + std::to_string(type) + " hex:";
    for (std::size_t i = 0; i < data.size(); ++i) {
        char byte[4];
        // The comma goes before every byte but the first, so bytes 01 and ff print as 01,ff. Four
        // characters just hold a comma, two digits and the closing zero.
        std::snprintf(byte, sizeof byte, "%s%02x", i ? "," : "", static_cast<unsigned char>(data[i]));
        out += byte;
    }
    return out;
}

void DumpKey(HKEY parent, const std::string& path, const std::string& shownPath, const std::string& rootText,
             std::string& out) {
    HKEY key = nullptr;
    // A key that cannot be opened adds nothing, not even its heading.
    if (RegOpenKeyEx(parent, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return;
    }
    out += "[" + platform::Cp949ToUtf8(shownPath) + "]\n";
    std::vector<std::pair<std::string, std::string>> values;
    for (DWORD i = 0;; ++i) {
        char name[256];
        // Both sizes are overwritten by the call with the lengths found, so they are set back to
        // the full buffer sizes for every value.
        DWORD nameSize = sizeof name;
        BYTE data[4096];
        DWORD dataSize = sizeof data;
        DWORD type = 0;
        if (RegEnumValue(key, i, name, &nameSize, nullptr, &type, data, &dataSize) != ERROR_SUCCESS) {
            break;
        }
        values.emplace_back(name,
                            Value(type, std::string(reinterpret_cast<char*>(data), dataSize), rootText));
    }
    // Values are gathered first and sorted by their stored names, so the order of enumeration does
    // not show in the dump.
    std::sort(values.begin(), values.end());
    for (const auto& [name, value] : values) {
        out += Quote(name, rootText) + " = " + value + "\n";
    }
    for (DWORD i = 0;; ++i) {
        char name[256];
        if (RegEnumKey(key, i, name, sizeof name) != ERROR_SUCCESS) {
            break;
        }
        // The subkey is opened relative to this key, which therefore stays open until the loop
        // ends; only the displayed path grows.
        DumpKey(key, name, shownPath + "\\" + name, rootText, out);
    }
    RegCloseKey(key);
}

} // namespace

std::string DumpProfile(const std::string& rootText) {
    std::string out;
    DumpKey(HKEY_CURRENT_USER, "Software\\Orvane\\LumoWin", "HKCU\\Software\\Orvane\\LumoWin", rootText, out);
    return out;
}
