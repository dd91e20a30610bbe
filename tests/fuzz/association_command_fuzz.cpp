// association_command_fuzz.cpp: the association-command reader fed any bytes: the program it gives
// is a part of the command before its first NUL, with no '"' in it, and no '%' unless it was quoted.
#include "platform/files/associations.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view command(reinterpret_cast<const char*>(data), size);
    const std::string program = platform::AssociationProgram(command);
    const std::string_view head = command.substr(0, command.find('\0'));
    const std::size_t first = head.find_first_not_of(" \t");
    const bool quoted = first != std::string_view::npos && head[first] == '"';
    if (!program.empty() &&
        (head.find(program) == std::string_view::npos || program.find('"') != std::string::npos ||
         (!quoted && program.find('%') != std::string::npos))) {
        std::abort();
    }
    return 0;
}
