// version_file.cpp: the local version of the service-window library, kept in the first four bytes
// of the version file in the program folder.
#include "client/session/service_manager.h"

#include "client/shell/winapp.h"
#include "platform/files/file_names.h"

#include <cstdio>

namespace {

constexpr char kDefaultVersion[] = "9820";

} // namespace

BOOL CServiceManager::ReadVersionFile() {
    const CWinApp* app = AfxGetApp();
    const std::string folder = app->GetProfileString("Path", "ExeDir");
    const std::string name = app->GetProfileString("Version", "VersionFileName");
    auto path = platform::FindFileNoCase(folder, name);
    if (!path) {
        path = platform::JoinInside(folder, name);
    }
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
