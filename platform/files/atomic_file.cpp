// atomic_file.cpp: temporary file, fsync, rename, fsync of the folder.
#include "platform/files/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Replaces a file by writing a complete temporary copy and renaming it over the target, and reads
// files back whole. WriteFileAtomically runs its steps in a fixed order: the data must be on disk
// before the rename makes it visible under the target's name. Steps that fail before the rename go
// through Fail, which adds the system's error text and returns false.
bool Fail(std::string* error, const std::string& what) {
    if (error) {
        *error = what + ": " + std::strerror(errno);
    }
    return false;
}

} // namespace

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view data, std::string* error) {
    std::error_code ec;
    const auto folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    // The error code is not checked: if the folder is still missing, mkstemp fails next and
    // reports it.
    std::filesystem::create_directories(folder, ec);

    std::string name = ".";
    name += target.filename().string();
    name += ".XXXXXX";
    // The temporary file shares the target's folder because rename cannot cross file systems.
    std::string tmpl = (folder / name).string();
    int fd = mkstemp(tmpl.data());
    if (fd < 0) {
        return Fail(error, "cannot create a temporary file beside " + target.string());
    }
    // Keep the permissions of the file being replaced; a new file is private to the user.
    struct stat st {};
    // The mask drops the file-type bits: a mode of 0100644 becomes 0644.
    fchmod(fd, ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0600);

    const char* p = data.data();
    std::size_t left = data.size();
    // write may accept fewer bytes than asked; after 4 of 10, the loop goes on with the remaining
    // 6.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ::close(fd);
            ::unlink(tmpl.c_str());
            return Fail(error, "cannot write " + tmpl);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(tmpl.c_str());
        return Fail(error, "cannot flush " + tmpl);
    }
    if (::rename(tmpl.c_str(), target.c_str()) != 0) {
        ::unlink(tmpl.c_str());
        return Fail(error, "cannot replace " + target.string());
    }
    // Syncing the folder makes the new name itself durable; the target is already replaced, so a
    // failure here does not change the result.
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool ReadWholeFile(const std::filesystem::path& file, std::string& data) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace platform
