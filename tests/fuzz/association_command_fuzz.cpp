// association_command_fuzz.cpp: the association-command reader fed any bytes: the program it gives
// is a part of the command before its first NUL, with no '%' and no '"' in it.
#include "platform/files/associations.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view command(reinterpret_cast<const char*>(data), size);
    const std::string program = platform::AssociationProgram(command);
    const std::string_view head = command.substr(0, command.find('\0'));
    if (!program.empty() &&
        (head.find(program) == std::string_view::npos || program.find_first_of("%\"") != std::string::npos)) {
        std::abort();
    }
    return 0;
}
