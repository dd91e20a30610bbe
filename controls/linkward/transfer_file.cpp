// transfer_file.cpp: POSIX file handling of the transfer files.
#include "controls/linkward/transfer_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Keeps one descriptor and does all reading and writing at explicit positions, so no call depends
// on where the last one ended. Opening closes whatever was open before, and fd_ is -1 while
// nothing is open.
bool TransferFile::OpenForDownload(const std::filesystem::path& path, bool append, DWORD& resumeSize) {
    Close();
    resumeSize = 0;
    const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | (append ? 0 : O_TRUNC);
    // Non-blocking only while opening, so that a FIFO at the name cannot stall the driver.
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    // Positions are DWORDs, so a file longer than 0xFFFFFFFF bytes is refused. The check uses the
    // open descriptor, so it describes the very file that will be written.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > 0xFFFFFFFFLL) {
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Stored only after the checks, so a refused file leaves the object closed.
    fd_ = fd;
    resumeSize = static_cast<DWORD>(info.st_size);
    return true;
}

bool TransferFile::OpenForUpload(const std::filesystem::path& path) {
    Close();
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    return fd_ >= 0;
}

bool TransferFile::WriteAt(DWORD position, std::span<const BYTE> bytes) {
    if (fd_ < 0) {
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, position + done);
        // A signal before any byte was written is no failure, so the same piece is tried again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Zero counts as failure too, otherwise the loop could spin without progress.
        if (n <= 0) {
            return false;
        }
        // After a short write of 1000 out of 1024, the next round writes 24 bytes at position +
        // 1000.
        done += static_cast<std::size_t>(n);
    }
    return true;
}

DWORD TransferFile::Length() const {
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0) {
        return 0;
    }
    return static_cast<DWORD>(std::min<off_t>(info.st_size, 0xFFFFFFFF));
}

bool TransferFile::Flush() {
    return fd_ >= 0 && ::fdatasync(fd_) == 0;
}

long TransferFile::ReadAt(DWORD position, std::span<BYTE> buffer) {
    if (fd_ < 0) {
        return -1;
    }
    ssize_t n;
    do {
        // Returns 0 at the end of the file and may return less than the buffer; the uploader takes
        // a short count as the file's last block.
        n = ::pread(fd_, buffer.data(), buffer.size(), position);
    } while (n < 0 && errno == EINTR);
    return static_cast<long>(n);
}

void TransferFile::TruncateAndClose(DWORD position) {
    if (fd_ >= 0) {
        [[maybe_unused]] const int ignored = ::ftruncate(fd_, position);
    }
    Close();
}

void TransferFile::Close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}
