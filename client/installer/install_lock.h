// install_lock.h: the advisory lock that keeps the client and the patch program from changing the
// install at the same time. The client holds it while it runs (taken before its recovery step), the
// patch program while it works. The lock file is opened close-on-exec, so a program the client
// starts at its exit does not inherit the client's hold.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>

namespace installer {

inline constexpr char kInstallLockFile[] = "install.lock";

class InstallLock {
public:
    // Takes the lock file in installRoot, waiting at most wait (a negative wait: without limit).
    // Null when it could not be had in time or the file cannot be opened.
    static std::unique_ptr<InstallLock> Acquire(const std::filesystem::path& installRoot,
                                                std::chrono::milliseconds wait);
    ~InstallLock();
    InstallLock(const InstallLock&) = delete;
    InstallLock& operator=(const InstallLock&) = delete;

private:
    explicit InstallLock(int fd) : fd_(fd) {}
    int fd_;
};

} // namespace installer
