// stock_profile.cpp: the module's profile over the registry.
#include "controls/stock/stock_profile.h"

#include "platform/registry/registry_values.h"

// Maps the profile's sections and keys to text values in the current user's registry. Reads and
// writes both take their path from KeyPath, so they agree on where a section lies; nothing is
// cached between calls.
std::string CStockRegistryProfile::KeyPath(const std::string& section) {
    return "Software\\Orvane\\STOCK\\" + section;
}

std::string CStockRegistryProfile::GetProfileString(const std::string& section, const std::string& key,
                                                    const std::string& defaultValue) const {
    return platform::ReadRegistryString(HKEY_CURRENT_USER, KeyPath(section), key, defaultValue);
}

bool CStockRegistryProfile::WriteProfileString(const std::string& section, const std::string& key,
                                               const std::string& value) {
    return platform::WriteRegistryString(HKEY_CURRENT_USER, KeyPath(section), key, value);
}
