// version_file.cpp: the local version of the service-window library, kept in the first four bytes
// of the version file in the program folder.
#include "client/session/service_manager.h"

#include "client/shell/winapp.h"
#include "platform/files/file_names.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

constexpr char kDefaultVersion[] = "9820";

// The version file in the program folder, found without regard to case; empty when its name is
// not a plain file name.
std::optional<std::filesystem::path> VersionFilePath() {
    const CWinApp* app = AfxGetApp();
    const std::string folder = app->GetProfileString("Path", "ExeDir");
    const std::string name = app->GetProfileString("Version", "VersionFileName");
    auto path = platform::FindFileNoCase(folder, name);
    if (!path) {
        path = platform::JoinInside(folder, name);
    }
    return path;
}

} // namespace

BOOL CServiceManager::ReadVersionFile() {
    const auto path = VersionFilePath();
    if (!path) {
        return FALSE;
    }
    if (std::FILE* file = std::fopen(path->c_str(), "r+b")) {
        char version[4];
        if (std::fread(version, 1, sizeof version, file) == sizeof version) {
            m_strLocalVersion.assign(version, sizeof version);
        } else {
            std::rewind(file);
            std::fwrite(kDefaultVersion, 1, 4, file);
            m_strLocalVersion = kDefaultVersion;
        }
        std::fclose(file);
        return TRUE;
    }
    if (std::filesystem::exists(*path)) {
        return FALSE;
    }
    std::FILE* file = std::fopen(path->c_str(), "wb");
    if (!file) {
        return FALSE;
    }
    std::fwrite(kDefaultVersion, 1, 4, file);
    std::fclose(file);
    m_strLocalVersion = kDefaultVersion;
    return TRUE;
}

BOOL CServiceManager::WriteVersionFile(const std::string& version) {
    const auto path = VersionFilePath();
    if (version.empty() || !path) {
        return FALSE;
    }
    const std::size_t count = std::min<std::size_t>(version.size(), 4);
    std::error_code error;
    if (std::filesystem::is_regular_file(*path, error)) {
        // A read-only version file is made writable again, as its attributes were cleared.
        std::filesystem::permissions(*path, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, error);
    }
    std::FILE* file = std::fopen(path->c_str(), "r+b");
    if (!file && !std::filesystem::exists(*path, error)) {
        file = std::fopen(path->c_str(), "wb");
    }
    if (!file) {
        return FALSE;
    }
    const bool written = std::fwrite(version.data(), 1, count, file) == count;
    return (std::fclose(file) == 0 && written) ? TRUE : FALSE;
}
