// running_programs.h: whether a program of a given file name runs on this machine, as the switch's
// first build asks before it repairs the modem registry (the dial-up networking program keeps the
// modem's driver open while it runs).
#pragma once

#include <string_view>

namespace dialswap {

// True when some process's upper-cased program file name contains `upperName`.
bool ProgramRunning(std::string_view upperName);

} // namespace dialswap
