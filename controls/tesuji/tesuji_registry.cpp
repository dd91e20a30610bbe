// tesuji_registry.cpp: the direct registry helpers and the module's profile.
#include "controls/tesuji/tesuji_registry.h"

#include "chatcommon/chat_profile.h"
#include "platform/registry/registry_values.h"
#include "platform/text/cp949.h"

namespace tesuji {

namespace {

// Reads and writes integers and strings under the client's key in HKEY_CURRENT_USER and hands out
// one profile object for the module's own settings. The direct helpers build their key path with
// KeyOf and leave the registry work to the platform calls.
std::string KeyOf(const std::string& section) {
    return "Software\\Orvane\\LumoWin\\" + section;
}

} // namespace

int ReadRegInt(const std::string& section, const std::string& name, int defaultValue) {
    return static_cast<int>(platform::ReadRegistryDword(HKEY_CURRENT_USER, KeyOf(section), name,
                                                        static_cast<DWORD>(defaultValue)));
}

bool WriteRegInt(const std::string& section, const std::string& name, int value) {
    return platform::WriteRegistryDword(HKEY_CURRENT_USER, KeyOf(section), name, static_cast<DWORD>(value));
}

std::string ReadRegString(const std::string& section, const std::string& name,
                          const std::string& defaultValue) {
    // The limit is applied after the read, so a long default is cut just like a stored value.
    return platform::TruncateDbcs(
        platform::ReadRegistryString(HKEY_CURRENT_USER, KeyOf(section), name, defaultValue), 1023);
}

// Built on the first call; later calls return the same object.
CChatProfile& TesujiProfile() {
    static CChatProfile profile("LumoWin\\TESUJI");
    return profile;
}

} // namespace tesuji
