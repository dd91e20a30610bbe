// program_run.h: starting a program of an update package and waiting for it, as the install script's
// last step does: an argument vector, no shell, no time limit.
#pragma once

#include <filesystem>
#include <string>

namespace installer {

// Runs executable with the argument vector {argv0} and waits until it ends; its exit code is not
// looked at. False when it cannot be started.
bool StartAndWait(const std::filesystem::path& executable, const std::string& argv0);

} // namespace installer
