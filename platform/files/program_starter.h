// program_starter.h: the one way the system starts another program. The program and its arguments
// are passed as a vector, never through a shell, so no text from the host or a file can change what
// runs. Paths and arguments are CP949 bytes, as everywhere in the client. Tests replace the starter
// to see what would have been started without starting it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct ProgramStart {
    std::string program;                // a path, or a name looked up in PATH
    std::vector<std::string> arguments; // without the program itself
    std::string workingFolder;          // empty: the caller's
};

// Starts the program detached. Returns its process id, or 0 when it could not be started.
std::int64_t StartProgram(const ProgramStart& start);

// Replaces the starter (a test's recorder); an empty function restores the real one.
using ProgramStarter = std::function<std::int64_t(const ProgramStart&)>;
void SetProgramStarter(ProgramStarter starter);

} // namespace platform
