// install_paths.cpp: the install root and the Windows-folder stand-ins below it.
#include "client/shell/install_paths.h"

#include <cstdlib>

namespace install {

std::filesystem::path InstallRoot(const std::filesystem::path& programPath) {
    // A variable that is set but empty counts as unset.
    if (const char* root = std::getenv("LUMOWIN_ROOT"); root && *root) {
        return root;
    }
    // /opt/lumo/bin/VESK98 gives /opt/lumo.
    return programPath.parent_path().parent_path();
}

std::filesystem::path WindowsFolder(const std::filesystem::path& installRoot) {
    return installRoot / "WINDOWS";
}

std::filesystem::path SystemFolder(const std::filesystem::path& installRoot) {
    return WindowsFolder(installRoot) / "SYSTEM";
}

std::filesystem::path RunningProgram() {
    std::error_code ec;
    // With the error code overload, a link that cannot be read gives an empty path instead of an
    // exception.
    return std::filesystem::read_symlink("/proc/self/exe", ec);
}

} // namespace install
