// chat_profile.cpp: the module's profile over the registry.
#include "chatcommon/chat_profile.h"

#include "platform/registry/registry_values.h"

#include <cstdlib>

// Reads and writes one module's settings under HKEY_CURRENT_USER. Each call builds its key from
// the module name and the section, so the object holds nothing but the name. Reads fall back to
// the caller's default, and writes pass on the result of the platform call.
CChatProfile::CChatProfile(std::string moduleName) : moduleName_(std::move(moduleName)) {}

std::string CChatProfile::KeyPath(const std::string& section) const {
    return "Software\\Orvane\\" + moduleName_ + "\\" + section;
}

std::string CChatProfile::GetProfileString(const std::string& section, const std::string& key,
                                           const std::string& defaultValue) const {
    return platform::ReadRegistryString(HKEY_CURRENT_USER, KeyPath(section), key, defaultValue);
}

int CChatProfile::GetProfileInt(const std::string& section, const std::string& key, int defaultValue) const {
    DWORD type = 0;
    std::string data;
    if (!platform::ReadRegistryValue(HKEY_CURRENT_USER, KeyPath(section), key, type, data)) {
        return defaultValue;
    }
    // The four bytes are joined lowest first: 2C 01 00 00 gives 0x012C, which is 300. The top byte
    // is widened to unsigned before its shift, because 0x80 or more shifted by 24 would not fit a
    // signed int.
    if (type == REG_DWORD && data.size() == 4) {
        return static_cast<int>(static_cast<unsigned char>(data[0]) |
                                static_cast<unsigned char>(data[1]) << 8 |
                                static_cast<unsigned char>(data[2]) << 16 |
                                static_cast<unsigned>(static_cast<unsigned char>(data[3])) << 24);
    }
    // Text that does not start with a number gives 0 here, not the default.
    if (type == REG_SZ) {
        return std::atoi(data.c_str());
    }
    return defaultValue;
}

bool CChatProfile::WriteProfileString(const std::string& section, const std::string& key,
                                      const std::string& value) {
    return platform::WriteRegistryString(HKEY_CURRENT_USER, KeyPath(section), key, value);
}

bool CChatProfile::WriteProfileInt(const std::string& section, const std::string& key, int value) {
    return platform::WriteRegistryDword(HKEY_CURRENT_USER, KeyPath(section), key, static_cast<DWORD>(value));
}
