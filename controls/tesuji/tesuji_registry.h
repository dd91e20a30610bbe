// tesuji_registry.h: the problem control's registry access. The direct helpers read and write values
// of the main client's own key, HKEY_CURRENT_USER "Software\Orvane\LumoWin\<section>" (the client's
// "Path" and "Services" values and the shared "VozedAommon" settings); the module's profile keeps its
// own settings under "Software\Orvane\LumoWin\TESUJI\<section>".
#pragma once

#include <string>

class CChatProfile;

namespace tesuji {

// A REG_DWORD of the section, or the default when the key or value is missing.
int ReadRegInt(const std::string& section, const std::string& name, int defaultValue);
// Creates the key when needed; FALSE when the key cannot be made or the value not set.
bool WriteRegInt(const std::string& section, const std::string& name, int value);
// At most 1,023 bytes; the default when the key or value is missing.
std::string ReadRegString(const std::string& section, const std::string& name,
                          const std::string& defaultValue = {});

// The module's own profile.
CChatProfile& TesujiProfile();

} // namespace tesuji
