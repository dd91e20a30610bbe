// file_steps.cpp: POSIX forms of the installer's file operations.
#include "client/installer/file_steps.h"

#include "platform/files/folder_walk.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace installer {
namespace {

// Repeats until the whole length is written, because write may take only part of it. A return of 0
// counts as failure, so a descriptor that accepts nothing cannot keep the loop running.
bool WriteAll(int fd, const char* data, std::size_t length) {
    while (length > 0) {
        const ssize_t n = ::write(fd, data, length);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        data += n;
        length -= static_cast<std::size_t>(n);
    }
    return true;
}

bool CopyContents(int in, int out) {
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            return true;
        }
        if (!WriteAll(out, buffer, static_cast<std::size_t>(n))) {
            return false;
        }
    }
}

} // namespace

bool CopyOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        return false;
    }
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return false;
    }
    const auto folder = to.has_parent_path() ? to.parent_path() : std::filesystem::path(".");
    // For a target a.dll the template is .a.dll.XXXXXX. It sits in the target's own folder because
    // rename cannot replace a file across file systems.
    std::string temporary = (folder / ("." + to.filename().string() + ".XXXXXX")).string();
    const int out = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (out < 0) {
        ::close(in);
        return false;
    }
    // mkostemp creates the file with owner access only, so the source's permission bits are set
    // here. The data is flushed before the rename, so the target's name is not given to contents
    // still waiting to be written.
    bool ok = CopyContents(in, out) && ::fchmod(out, st.st_mode & 0777) == 0 && ::fsync(out) == 0;
    ::close(in);
    // close comes first in the condition so that it runs after a failed copy too; it can also
    // report a late write error.
    ok = ::close(out) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), to.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
    }
    return ok;
}

bool DeleteFile(const std::filesystem::path& file) {
    return ::unlink(file.c_str()) == 0;
}

bool RemoveTree(const std::filesystem::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        // A path that is already absent counts as removed; another lstat error does not.
        return errno == ENOENT;
    }
    if (!S_ISDIR(st.st_mode)) {
        return ::unlink(path.c_str()) == 0;
    }
    // Entries can be deleted only from a folder its owner may write to.
    MakeNormal(path);
    platform::DeleteFolderContents(path, platform::Subfolders::Delete);
    // rmdir refuses a folder that still has entries, so its result also tells whether the contents
    // were deleted.
    return ::rmdir(path.c_str()) == 0;
}

bool Exists(const std::filesystem::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

void MakeNormal(const std::filesystem::path& path) {
    struct stat st {};
    // Adds bits without clearing others: 0444 becomes 0644 and 0555 becomes 0755. Links are left
    // out because chmod would change the file they point at.
    if (::lstat(path.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))) {
        ::chmod(path.c_str(), (st.st_mode & 07777) | S_IRUSR | S_IWUSR);
    }
}

} // namespace installer
