// song_path_guard.cpp: the canonical comparison.
#include "controls/singbox2/song_path_guard.h"

#include "platform/files/file_names.h"

#include <filesystem>

namespace singbox2 {

// Needs both a regular file and a resolved place inside the folder; an empty argument or a failed
// file query gives false, not an exception.
bool IsInsideDownloadFolder(const std::string& path, const std::string& folder) {
    if (path.empty() || folder.empty()) {
        return false;
    }
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && platform::ResolvesInside(path, folder);
}

} // namespace singbox2
