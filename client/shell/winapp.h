// winapp.h: the part of the class library's application object that the client relies on: the
// profile under the application's registry key, the main window and the start-up show command.
// The one application object is reachable from everywhere through AfxGetApp. Texts are CP949.
#pragma once

#include "platform/core/wintypes.h"

#include <QPointer>
#include <QWidget>
#include <string>

// Show commands, with the numbers the window placement text stores.
constexpr UINT SW_HIDE = 0;
constexpr UINT SW_SHOWNORMAL = 1;
constexpr UINT SW_SHOWMINIMIZED = 2;
constexpr UINT SW_SHOWMAXIMIZED = 3;

class CWinApp {
public:
    explicit CWinApp(std::string appName);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // From here on the profile lives under HKEY_CURRENT_USER "Software\<company>\<profile name>".
    void SetRegistryKey(const std::string& company, const std::string& profileName);
    // The key path below HKEY_CURRENT_USER; empty before SetRegistryKey.
    const std::string& GetRegistryRoot() const { return m_strRegistryRoot; }

    // A string value of the section's key (up to its first zero); the default when the section or
    // value is missing or is not a string.
    std::string GetProfileString(const std::string& section, const std::string& entry,
                                 const std::string& defaultValue = {}) const;
    // A DWORD value; the default when missing or of another type.
    UINT GetProfileInt(const std::string& section, const std::string& entry, int defaultValue) const;
    // Stored with its terminating zero. A null value deletes the entry, a null entry the section.
    BOOL WriteProfileString(const std::string& section, const char* entry, const char* value);
    BOOL WriteProfileInt(const std::string& section, const std::string& entry, int value);

    const std::string& AppName() const { return m_strAppName; }

    QPointer<QWidget> m_pMainWnd;
    UINT m_nCmdShow = SW_SHOWNORMAL;

private:
    std::string SectionKey(const std::string& section) const;

    std::string m_strAppName;
    std::string m_strRegistryRoot;
};

CWinApp* AfxGetApp();
