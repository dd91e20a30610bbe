// program_run.cpp: posix_spawn and waitpid.
#include "client/installer/program_run.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>

// Starts a program with the caller's environment and blocks until it ends; true says only that the
// start succeeded.
extern char** environ;

namespace installer {

bool StartAndWait(const std::filesystem::path& executable, const std::string& argv0) {
    // argv needs writable characters, hence the copy.
    std::string first = argv0;
    char* argv[] = {first.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, executable.c_str(), nullptr, nullptr, argv, environ) != 0) {
        return false;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}

} // namespace installer
