// test_paths.cpp: the run-time lookup behind test_paths.h.
#include "test_paths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace lumo::test {
namespace {

// An unset variable and one set to empty text both come back as "", so callers treat either as no
// override.
std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// Test programs live in <build>/bin.
std::string FindBinaryDir() {
    std::string dir = FromEnvironment("LUMOWIN_BINARY_DIR");
    if (!dir.empty()) {
        return dir;
    }
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        throw std::runtime_error("test_paths: cannot read /proc/self/exe");
    }
    // The first parent step drops the program name, the second drops bin: /b/bin/some_test gives
    // /b.
    return self.parent_path().parent_path().string();
}

std::string FindSourceDir() {
    std::string dir = FromEnvironment("LUMOWIN_SOURCE_DIR");
    if (!dir.empty()) {
        return dir;
    }
    // An overridden build folder also decides which cache is read. If the file cannot be opened,
    // the loop reads nothing and the throw below reports it.
    std::ifstream cache(BinaryDir() + "/CMakeCache.txt");
    static const std::string kKey = "CMAKE_HOME_DIRECTORY:INTERNAL=";
    for (std::string line; std::getline(cache, line);) {
        // Searching back from position 0 matches only at the line's start.
        if (line.rfind(kKey, 0) == 0) {
            return line.substr(kKey.size());
        }
    }
    throw std::runtime_error("test_paths: no CMAKE_HOME_DIRECTORY in " + BinaryDir() + "/CMakeCache.txt");
}

} // namespace

const std::string& SourceDir() {
    // The lookup runs once, so later environment changes go unnoticed; if it throws, the next call
    // tries again.
    static const std::string dir = FindSourceDir();
    return dir;
}

const std::string& BinaryDir() {
    static const std::string dir = FindBinaryDir();
    return dir;
}

std::string SourcePath(const std::string& relative) {
    return SourceDir() + "/" + relative;
}

std::string BuildPath(const std::string& relative) {
    return BinaryDir() + "/" + relative;
}

std::string StageRoot() {
    return BinaryDir() + "/root";
}

std::string StagedModule(const std::string& fileName) {
    return StageRoot() + "/BIN/" + fileName;
}

const std::string& ScreenshotDir() {
    // An existing folder is accepted, but one deleted after the first call is not made again.
    static const std::string dir = [] {
        std::string path = BinaryDir() + "/screenshots";
        std::filesystem::create_directories(path);
        return path;
    }();
    return dir;
}

} // namespace lumo::test
