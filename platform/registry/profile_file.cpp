// profile_file.cpp: the profile-file calls: find the file, read it into an IniDocument, answer or
// change it, copy results into the caller's buffer the way Windows does.
#include "platform/registry/profile_file.h"

#include "platform/files/atomic_file.h"
#include "platform/files/file_names.h"
#include "platform/registry/ini_document.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

// One lock for every profile file keeps each read-change-write whole within the process.
std::mutex& ProfileMutex() {
    // Built on first use, so a call made during static initialisation finds it ready.
    static std::mutex mutex;
    return mutex;
}

// The file as given, or an entry of its folder whose name differs only in ASCII case; a new file
// keeps the name it is given.
fs::path ResolveFile(const fs::path& given) {
    // A bare name such as "a.ini" has no parent path, so the current folder is searched.
    const fs::path folder = given.has_parent_path() ? given.parent_path() : fs::path(".");
    return FindFileNoCase(folder, given.filename().string()).value_or(given);
}

// None means the file could not be read, whether missing or not; WritePrivateProfileString tells
// the two apart itself. The document copies its lines, so text may go out of scope.
std::optional<IniDocument> ReadDocument(const fs::path& file) {
    std::string text;
    if (!ReadWholeFile(file, text)) {
        return std::nullopt;
    }
    return IniDocument(text);
}

std::string_view StripQuotes(std::string_view value) {
    // The size test keeps a lone quote from matching itself. Only one pair goes, and both ends
    // must be the same character: 'a" stays as it is.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

DWORD CopyString(std::string_view text, LPSTR buffer, DWORD size) {
    if (!buffer || size == 0) {
        return 0;
    }
    // One byte is kept back for the zero: "hello" into a size of 4 stores "hel" and returns 3.
    const std::size_t n = std::min<std::size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<DWORD>(n);
}

// Zero-separated strings closed by one more zero.
DWORD CopyList(const std::vector<std::string>& items, LPSTR buffer, DWORD size) {
    if (!buffer || size == 0) {
        return 0;
    }
    std::string list;
    for (const auto& item : items) {
        list += item;
        list += '\0';
    }
    // Items "a" and "bc" make a list of 5 bytes and need 6 with the closing zero; a size of 6 or
    // more returns 5.
    if (list.size() + 1 <= size) {
        std::memcpy(buffer, list.data(), list.size());
        buffer[list.size()] = '\0';
        // An empty list gets its second zero too when there is room, so a reader looking for two
        // zeros stops.
        if (list.empty() && size > 1) {
            buffer[1] = '\0';
        }
        return static_cast<DWORD>(list.size());
    }
    // Without this, size - 2 below would wrap for a buffer of one byte.
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    // With "a" and "bc" in a size of 5, three bytes are copied, two zeros follow and 3 is
    // returned.
    std::memcpy(buffer, list.data(), size - 2);
    buffer[size - 2] = '\0';
    buffer[size - 1] = '\0';
    return size - 2;
}

std::string DefaultText(LPCSTR lpDefault) {
    std::string text = lpDefault ? lpDefault : "";
    // For a text of blanks only, find_last_not_of gives npos, and npos + 1 is 0, so the whole text
    // goes. Tabs are kept.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

} // namespace
} // namespace platform

using namespace platform;

DWORD GetPrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                              DWORD nSize, LPCSTR lpFileName) {
    std::optional<IniDocument> doc;
    // The lock covers only the read; the answer comes from this call's own copy of the document. A
    // null file name acts like a file that could not be read.
    if (lpFileName) {
        std::lock_guard lock(ProfileMutex());
        doc = ReadDocument(ResolveFile(lpFileName));
    }
    // Tested before the key, so a null section lists the sections whatever lpKeyName holds.
    if (!lpAppName) {
        return CopyList(doc ? doc->SectionNames() : std::vector<std::string>{}, lpReturnedString, nSize);
    }
    if (!lpKeyName) {
        return CopyList(doc ? doc->KeyNames(lpAppName) : std::vector<std::string>{}, lpReturnedString, nSize);
    }
    std::optional<std::string> value = doc ? doc->Value(lpAppName, lpKeyName) : std::nullopt;
    if (!value) {
        return CopyString(DefaultText(lpDefault), lpReturnedString, nSize);
    }
    return CopyString(StripQuotes(*value), lpReturnedString, nSize);
}

// Reads the document itself instead of calling GetPrivateProfileString, so no buffer size limits
// the value. "12abc" gives 12 and "abc" gives 0, not the default.
UINT GetPrivateProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault, LPCSTR lpFileName) {
    if (!lpAppName || !lpKeyName) {
        return static_cast<UINT>(nDefault);
    }
    std::optional<std::string> value;
    if (lpFileName) {
        std::lock_guard lock(ProfileMutex());
        if (auto doc = ReadDocument(ResolveFile(lpFileName))) {
            value = doc->Value(lpAppName, lpKeyName);
        }
    }
    if (!value || StripQuotes(*value).empty()) {
        return static_cast<UINT>(nDefault);
    }
    std::string_view digits = StripQuotes(*value);
    // The value was trimmed before its quotes came off, so blanks inside them, as in " 12" with
    // its quotes, are skipped here.
    while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t')) {
        digits.remove_prefix(1);
    }
    bool negative = false;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    UINT result = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            break;
        }
        // Unsigned arithmetic wraps by definition: "4294967297" comes out as 1.
        result = result * 10u + static_cast<UINT>(c - '0');
    }
    // "-5" gives 4294967291, which reads as -5 once cast to INT.
    return negative ? 0u - result : result;
}

BOOL WritePrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString, LPCSTR lpFileName) {
    if (!lpAppName || !lpFileName) {
        return FALSE;
    }
    // Held from the read through the write, so another thread's change cannot slip in between and
    // be lost.
    std::lock_guard lock(ProfileMutex());
    const fs::path file = ResolveFile(lpFileName);
    std::optional<IniDocument> doc = ReadDocument(file);
    if (!doc) {
        std::error_code ec;
        if (fs::exists(file, ec)) {
            return FALSE; // there but unreadable: never replace it with a new file
        }
        if (!lpKeyName || !lpString) {
            return TRUE; // nothing to delete
        }
        // An empty document takes "\r\n" as its line end, so a new file starts as
        // "[section]\r\nkey=value\r\n".
        doc.emplace("");
    }
    const std::string before = doc->Text();
    if (!lpKeyName) {
        doc->RemoveSection(lpAppName);
    } else if (!lpString) {
        doc->RemoveKey(lpAppName, lpKeyName);
    } else {
        doc->Set(lpAppName, lpKeyName, lpString);
    }
    const std::string after = doc->Text();
    // Deleting something absent or setting the same text leaves the file untouched and still
    // succeeds.
    if (after == before) {
        return TRUE;
    }
    return WriteFileAtomically(file, after) ? TRUE : FALSE;
}

DWORD GetPrivateProfileSection(LPCSTR lpAppName, LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName) {
    std::optional<IniDocument> doc;
    // With either name null the document stays empty and the caller gets an empty list.
    if (lpAppName && lpFileName) {
        std::lock_guard lock(ProfileMutex());
        doc = ReadDocument(ResolveFile(lpFileName));
    }
    return CopyList(doc ? doc->Entries(lpAppName) : std::vector<std::string>{}, lpReturnedString, nSize);
}

DWORD GetPrivateProfileSectionNames(LPSTR lpszReturnBuffer, DWORD nSize, LPCSTR lpFileName) {
    // The null section name selects the branch that lists sections.
    return GetPrivateProfileString(nullptr, nullptr, nullptr, lpszReturnBuffer, nSize, lpFileName);
}
