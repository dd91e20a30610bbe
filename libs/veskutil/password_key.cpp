// password_key.cpp: the saved-password key setting (password_key.h).
#include "veskutil/password_key.h"

#include "platform/registry/registry_values.h"

// Reads the setting from the registry at each call, so a changed value applies from the next call
// on.
const char kDefaultPasswordKey[] = "VskLogin";

std::string PasswordKey() {
    std::string key =
        platform::ReadRegistryString(HKEY_CURRENT_USER, "Software\\Orvane\\LumoWin\\Services", "PasswordKey");
    return key.empty() ? std::string(kDefaultPasswordKey) : key;
}
