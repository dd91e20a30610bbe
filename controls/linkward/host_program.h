// host_program.h: the program the host asks the driver to start. The host names it, so the name is
// held to a bare file name inside the folder it belongs to, and it is started with an argument
// vector, never through a shell.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

struct HostProgramFolders {
    std::filesystem::path exeDir;    // the program folder
    std::filesystem::path iniFolder; // where RADOVIZ.INI lies
};

// "###name" is name in the program folder; "key.rest" is the whole text in the folder that key
// names in section "Path" of RADOVIZ.INI. Empty when the name is not a bare file name or the key
// names no folder.
std::optional<std::filesystem::path> ResolveHostProgram(std::string_view payload,
                                                        const HostProgramFolders& folders);

// Starts the program detached, without arguments. Like WinExec: above 31 when it started, 2 when
// it could not be found or started.
unsigned StartHostProgram(const std::filesystem::path& program);
