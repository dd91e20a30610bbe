// windows_folders.cpp: WinDir keys to folders.
#include "client/installer/windows_folders.h"

#include "client/shell/install_paths.h"
#include "platform/files/file_names.h"
#include "platform/text/cp949.h"

namespace fs = std::filesystem;

namespace installer {

// Tries the two fixed names first, then an existing entry below the Windows folder, and joins the
// key itself only when nothing is found.
fs::path WindowsKeyFolder(const fs::path& installRoot, const std::string& key) {
    const fs::path windows = install::WindowsFolder(installRoot);
    if (platform::EqualsNoCase(key, "Windows")) {
        return windows;
    }
    if (platform::EqualsNoCase(key, "System")) {
        return install::SystemFolder(installRoot);
    }
    // Any spelling of "ini" becomes "INI", so a folder that does not exist yet gets the capital
    // name.
    const std::string name = platform::EqualsNoCase(key, "INI") ? std::string("INI") : key;
    if (const auto found = platform::ResolvePathNoCase(windows, name)) {
        return *found;
    }
    return platform::JoinInside(windows, name).value_or(fs::path());
}

} // namespace installer
