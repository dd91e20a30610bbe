// script_limits.cpp: the budget settings from the registry.
#include "platform/script/script_limits.h"

#include "platform/registry/registry_values.h"

namespace platform::script {

// Starts from the ScriptLimits defaults and lets only non-zero registry values replace the two
// budgets, so 0 cannot switch a budget off; the two depth limits are not read here.
ScriptLimits ReadScriptLimits(const std::string& keyPath) {
    ScriptLimits limits;
    if (const DWORD n = ReadRegistryDword(HKEY_CURRENT_USER, keyPath, "MaxStatements", 0); n != 0) {
        limits.maxStatements = n;
    }
    if (const DWORD ms = ReadRegistryDword(HKEY_CURRENT_USER, keyPath, "MaxMilliseconds", 0); ms != 0) {
        limits.maxMilliseconds = ms;
    }
    return limits;
}

} // namespace platform::script
