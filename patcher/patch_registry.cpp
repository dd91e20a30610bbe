// patch_registry.cpp: the registry side of the patch program: the client's folders, the patch dates
// and their rule, and the choice of the browser-host variant by the installed browser's version.
#include "patcher/patch_app.h"

#include "platform/registry/registry.h"
#include "platform/registry/registry_values.h"
#include "platform/text/cp949.h"
#include "veskutil/fileversion.h"

namespace {

constexpr char kPathKey[] = "Software\\orvane\\lumowin\\Path";
constexpr char kDateKey[] = "Software\\orvane\\Mendrun2\\Date";
constexpr char kBrowserKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\IEXPLORE.EXE";
constexpr DWORD kMaxPath = 260;

// A string value of an open key, read into 260 bytes.
BOOL ReadValue(HKEY root, const char* keyPath, const char* name, std::string& out) {
    out.clear();
    HKEY key = nullptr;
    if (RegOpenKeyEx(root, keyPath, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) {
        return FALSE;
    }
    char buffer[kMaxPath] = {};
    DWORD size = sizeof buffer;
    DWORD type = 0;
    const LONG rc = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) {
        return FALSE;
    }
    // Registry text may be stored without a terminating zero, so the search for its end is bounded
    // by the size the query reported and by the buffer.
    out.assign(buffer, strnlen(buffer, std::min<DWORD>(size, sizeof buffer)));
    return TRUE;
}

} // namespace

// An empty path counts as a failure here, while ReadDateValue accepts an empty date and leaves
// that test to HasDateValue.
BOOL CPatchApp::ReadPathValue(const char* name, std::string& out) {
    return ReadValue(HKEY_CURRENT_USER, kPathKey, name, out) && !out.empty();
}

BOOL CPatchApp::ReadDateValue(const char* name, std::string& out) {
    return ReadValue(HKEY_CURRENT_USER, kDateKey, name, out);
}

// Opens the key but does not create it, so it fails until OpenDates has made the key once. The
// stored size includes the terminating zero: 13 bytes for a date of twelve digits.
BOOL CPatchApp::WriteDateValue(const char* name, const char* text) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kDateKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) {
        return FALSE;
    }
    const LONG rc = RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                                  static_cast<DWORD>(std::strlen(text) + 1));
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

BOOL CPatchApp::HasDateValue(const char* name) {
    std::string value;
    return ReadDateValue(name, value) && !value.empty();
}

// Creating the key also tells whether it was there before. The handle is closed at once because
// the read and write helpers open the key themselves. Only "LastUpgrade Date" becomes the
// reference date; the other two are just filled in when missing or empty.
BOOL CPatchApp::OpenDates() {
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, kDateKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                       nullptr, &key, &disposition) != ERROR_SUCCESS) {
        return FALSE;
    }
    if (RegCloseKey(key) != ERROR_SUCCESS) {
        return FALSE;
    }
    const char* defaultDate = m_strDefaultDate.c_str();
    if (disposition == REG_CREATED_NEW_KEY) {
        WriteDateValue("Origin Date", defaultDate);
        WriteDateValue("LastUpgrade Date", defaultDate);
        // The reference is set in memory from the default, so it does not depend on the write
        // before it having succeeded.
        m_strReferenceDate = m_strDefaultDate;
        WriteDateValue("CurPatchFile Date", defaultDate);
        return TRUE;
    }
    if (!HasDateValue("Origin Date")) {
        WriteDateValue("Origin Date", defaultDate);
    }
    if (HasDateValue("LastUpgrade Date")) {
        ReadDateValue("LastUpgrade Date", m_strReferenceDate);
    } else {
        WriteDateValue("LastUpgrade Date", defaultDate);
        m_strReferenceDate = m_strDefaultDate;
    }
    if (!HasDateValue("CurPatchFile Date")) {
        WriteDateValue("CurPatchFile Date", defaultDate);
    }
    return TRUE;
}

// Equal dates are not newer, so a package dated like the reference gives FALSE. "199712010000" is
// newer than "199711011200": the texts first differ at the sixth character, '2' against '1'. This
// order holds in time only while both texts are twelve digits.
BOOL CPatchApp::IsNewerDate(const std::string& packageDate, const std::string& referenceDate) {
    return platform::CompareNoCase(packageDate, referenceDate) > 0;
}

// Takes the browser's program path from the machine-wide key, then the version text from that
// file's resources. The result is left untouched on failure.
BOOL CPatchApp::GetBrowserVersion(std::string& out) {
    std::string browser;
    if (!ReadValue(HKEY_LOCAL_MACHINE, kBrowserKey, "", browser) || browser.empty()) {
        return FALSE;
    }
    CFileVersion version;
    if (!version.Open(browser)) {
        return FALSE;
    }
    out = version.QueryValue("FileVersion");
    return TRUE;
}

// A variant beyond the end of REGISTER/HTML, and an empty entry, match nothing.
BOOL CPatchApp::BrowserVariantMatches(int index) {
    const auto& versions = m_plan.browserVersions;
    // The range is tested before the entry is read. An empty entry must be stopped here, because
    // searching for an empty text succeeds in any version.
    if (index < 0 || static_cast<std::size_t>(index) >= versions.size() ||
        versions[static_cast<std::size_t>(index)].empty()) {
        return FALSE;
    }
    std::string version;
    if (!GetBrowserVersion(version)) {
        return FALSE;
    }
    // The entry may be any part of the version text: "4.72" matches "4.72.3110.8", so a variant
    // can name a whole version line.
    return version.find(versions[static_cast<std::size_t>(index)]) != std::string::npos;
}
