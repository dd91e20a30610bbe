// disk_space.h: the room left on a "drive". There are no drive letters here: a drive is the file
// system that holds a folder, and its free space is what statvfs reports for it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>

namespace platform {

struct DiskSpace {
    std::uint64_t available = 0; // bytes an ordinary user may still write
    std::uint64_t total = 0;     // size of the file system
};

// Empty when the folder does not exist or cannot be examined; error then says why.
std::optional<DiskSpace> GetDiskSpace(const std::filesystem::path& folder, std::error_code* error = nullptr);

} // namespace platform
