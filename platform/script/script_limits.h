// script_limits.h: the bounds every call into a script runs under: a budget of statements and of wall
// time on the process clock, the depth of procedure calls and of the parser's nesting. A call past a
// bound ends with a run-time error that no On Error Resume Next catches; the host goes on.
#pragma once

#include "platform/core/wintypes.h"

#include <cstdint>
#include <string>

namespace platform::script {

struct ScriptLimits {
    std::uint64_t maxStatements = 10'000'000;
    DWORD maxMilliseconds = 2000;
    int maxCallDepth = 256;
    int maxNesting = 256;
};

// The budget settings under a registry key of the current user ("MaxStatements", "MaxMilliseconds",
// both DWORD); the defaults above where a value is missing or 0.
ScriptLimits ReadScriptLimits(const std::string& keyPath);

} // namespace platform::script
