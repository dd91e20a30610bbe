// install_lock_test.cpp: the install lock is held by one owner at a time, a limited wait gives up,
// and a program started while it is held does not inherit it.
#include "client/installer/install_lock.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

using std::chrono::milliseconds;

TEST(InstallLock, OneOwnerAtATimeAndNotInheritedByStartedPrograms) {
    TempFolder root;
    auto held = installer::InstallLock::Acquire(root.path(), milliseconds(0));
    ASSERT_NE(held, nullptr);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(installer::InstallLock::Acquire(root.path(), milliseconds(300)), nullptr);
    EXPECT_GE(std::chrono::steady_clock::now() - start, milliseconds(300));

    // A program started now, still running after this process lets go, must not keep the lock.
    std::string sleeper = "/bin/sleep";
    std::string seconds = "3";
    char* argv[] = {sleeper.data(), seconds.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, sleeper.c_str(), nullptr, nullptr, argv, environ), 0);
    held.reset();
    EXPECT_NE(installer::InstallLock::Acquire(root.path(), milliseconds(1000)), nullptr);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace
