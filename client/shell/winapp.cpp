// winapp.cpp: the application profile over the registry calls.
#include "client/shell/winapp.h"

#include "platform/registry/registry.h"
#include "platform/registry/registry_values.h"

#include <cstring>

namespace {

// Keeps one process-wide application pointer and maps profile sections to registry keys below the
// current user. SetRegistryKey has to come first: while the root is empty, reads return the
// caller's default and writes return FALSE without touching the registry.
CWinApp* g_pApp = nullptr;

} // namespace

CWinApp* AfxGetApp() {
    return g_pApp;
}

CWinApp::CWinApp(std::string appName) : m_strAppName(std::move(appName)) {
    g_pApp = this;
}

CWinApp::~CWinApp() {
    // An older object destroyed after a newer one was constructed leaves the newer one registered.
    if (g_pApp == this) {
        g_pApp = nullptr;
    }
}

void CWinApp::SetRegistryKey(const std::string& company, const std::string& profileName) {
    m_strRegistryRoot = "Software\\" + company + "\\" + profileName;
}

std::string CWinApp::SectionKey(const std::string& section) const {
    return m_strRegistryRoot + "\\" + section;
}

std::string CWinApp::GetProfileString(const std::string& section, const std::string& entry,
                                      const std::string& defaultValue) const {
    if (m_strRegistryRoot.empty()) {
        return defaultValue;
    }
    return platform::ReadRegistryString(HKEY_CURRENT_USER, SectionKey(section), entry, defaultValue);
}

UINT CWinApp::GetProfileInt(const std::string& section, const std::string& entry, int defaultValue) const {
    if (m_strRegistryRoot.empty()) {
        // A negative default comes back as its unsigned value, so -1 is returned as 4294967295 and
        // the caller has to cast it back.
        return static_cast<UINT>(defaultValue);
    }
    return platform::ReadRegistryDword(HKEY_CURRENT_USER, SectionKey(section), entry,
                                       static_cast<DWORD>(defaultValue));
}

BOOL CWinApp::WriteProfileString(const std::string& section, const char* entry, const char* value) {
    if (m_strRegistryRoot.empty()) {
        return FALSE;
    }
    // The entry is tested before the value, so two nulls delete the whole section, not a single
    // entry.
    if (!entry) {
        return RegDeleteKey(HKEY_CURRENT_USER, SectionKey(section).c_str()) == ERROR_SUCCESS;
    }
    if (!value) {
        HKEY key = nullptr;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, SectionKey(section).c_str(), 0, KEY_WRITE, &key) !=
            ERROR_SUCCESS) {
            return FALSE;
        }
        // The result is held back so that the key is closed whether or not the deletion succeeded.
        const LONG rc = RegDeleteValue(key, entry);
        RegCloseKey(key);
        return rc == ERROR_SUCCESS;
    }
    return platform::WriteRegistryString(HKEY_CURRENT_USER, SectionKey(section), entry, value);
}

BOOL CWinApp::WriteProfileInt(const std::string& section, const std::string& entry, int value) {
    if (m_strRegistryRoot.empty()) {
        return FALSE;
    }
    return platform::WriteRegistryDword(HKEY_CURRENT_USER, SectionKey(section), entry,
                                        static_cast<DWORD>(value));
}
