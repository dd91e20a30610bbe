// running_programs.cpp: the process list from /proc: each process's program file (its executable's
// name, or its short name when the executable cannot be read).
#include "libs/dialswap/running_programs.h"

#include "platform/text/cp949.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

namespace dialswap {

bool ProgramRunning(std::string_view upperName) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string pid = it->path().filename().string();
        if (pid.empty() || !std::isdigit(static_cast<unsigned char>(pid[0]))) {
            continue;
        }
        std::error_code linkError;
        std::string name = fs::read_symlink(it->path() / "exe", linkError).filename().string();
        if (linkError) {
            std::ifstream comm(it->path() / "comm");
            std::getline(comm, name);
        }
        if (platform::AsciiUpper(name).find(upperName) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace dialswap
