// install_lock.cpp: flock on a file in the install root, polled when the wait is limited.
#include "client/installer/install_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace installer {

// Opens the lock file under the install root and takes an exclusive flock on it: a negative wait
// blocks until the lock is free, otherwise a non-blocking attempt is repeated until the deadline.
// The descriptor passes into the returned object, whose destructor closes it and so drops the
// lock; the file itself stays on disk.
std::unique_ptr<InstallLock> InstallLock::Acquire(const std::filesystem::path& installRoot,
                                                  std::chrono::milliseconds wait) {
    const std::filesystem::path file = installRoot / kInstallLockFile;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return nullptr;
    }
    if (wait.count() < 0) {
        int rc;
        while ((rc = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (rc == 0) {
            return std::unique_ptr<InstallLock>(new InstallLock(fd));
        }
        ::close(fd);
        return nullptr;
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // The first attempt comes before this test, so a wait of 0 tries once. A busy lock or a
        // signal leads to another try; other errors end the wait early.
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            return nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::unique_ptr<InstallLock>(new InstallLock(fd));
}

InstallLock::~InstallLock() {
    ::close(fd_);
}

} // namespace installer
