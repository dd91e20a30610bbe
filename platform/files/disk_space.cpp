// disk_space.cpp: statvfs, counted in fragment-size blocks.
#include "platform/files/disk_space.h"

#include <cerrno>
#include <sys/statvfs.h>

namespace platform {

// Asks statvfs for a file system's block counts and turns them into bytes.
std::optional<DiskSpace> GetDiskSpace(const std::filesystem::path& folder, std::error_code* error) {
    struct statvfs fs {};
    if (::statvfs(folder.c_str(), &fs) != 0) {
        if (error) {
            *error = std::error_code(errno, std::generic_category());
        }
        return std::nullopt;
    }
    DiskSpace space;
    // Blocks are counted in f_frsize units: 1000 blocks of 4096 bytes give 4096000. Widening first
    // keeps the product in 64 bits.
    space.available = static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize;
    space.total = static_cast<std::uint64_t>(fs.f_blocks) * fs.f_frsize;
    return space;
}

} // namespace platform
