// package_run.h: running the update package's program: the file itself with an argument vector and
// no shell, in its work folder, in a process group of its own, waited for up to a time limit after
// which the whole group is killed.
#pragma once

#include <chrono>
#include <string>

namespace patcher {

enum class PackageResult { Succeeded, NotStarted, Failed, TimedOut };

PackageResult RunAndWait(const std::string& program, const std::string& folder, std::chrono::seconds limit);
// A short English text for the log.
const char* Describe(PackageResult result);

} // namespace patcher
