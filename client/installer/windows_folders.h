// windows_folders.h: the folder an update's WinDir key names among the install root's stand-ins of
// the Windows folders (client/shell/install_paths.h). The install script and the patch program
// both place files there.
#pragma once

#include <filesystem>
#include <string>

namespace installer {

// Key case ignored: "Windows" the Windows folder, "System" the system folder, "INI" and any other
// key a folder below the Windows folder, found whatever its case. Empty when the key would lead out
// of the Windows folder.
std::filesystem::path WindowsKeyFolder(const std::filesystem::path& installRoot, const std::string& key);

} // namespace installer
