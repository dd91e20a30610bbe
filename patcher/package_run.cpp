// package_run.cpp: posix_spawn into the folder and a new process group, then waitpid polled against
// the limit.
#include "patcher/package_run.h"

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Starts one program without a shell and polls until it ends. The child works in the given folder
// and leads a process group of its own, so a run past the limit is killed together with the
// helpers still in that group. RunAndWait reduces the outcome to a PackageResult, which Describe
// words for the log.
extern char** environ;

namespace patcher {

PackageResult RunAndWait(const std::string& program, const std::string& folder, std::chrono::seconds limit) {
    std::string first = program;
    char* argv[] = {first.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 means a new group numbered like the child's own pid, which is what lets kill(-pid)
    // below address it.
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    const int error = ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        return PackageResult::NotStarted;
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (true) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            break;
        }
        if (done < 0 && errno != EINTR) {
            return PackageResult::Failed;
        }
        // The child is polled before the clock is read, so one that has just ended is still judged
        // by its exit status.
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(-pid, SIGKILL);
            // The killed child must still be collected, or it would remain a zombie.
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return PackageResult::TimedOut;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? PackageResult::Succeeded : PackageResult::Failed;
}

const char* Describe(PackageResult result) {
    switch (result) {
    case PackageResult::Succeeded:
        return "ended";
    case PackageResult::NotStarted:
        return "could not be started";
    case PackageResult::Failed:
        return "ended with an error";
    case PackageResult::TimedOut:
        return "ran past its time limit and was stopped";
    }
    return "";
}

} // namespace patcher
