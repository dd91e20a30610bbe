// chat_profile.h: a chat or Go module's own profile, the values the class library keeps for an
// application under the current user's software key: HKEY_CURRENT_USER "Software\Orvane\<module
// name>\<section>", one value per key. Strings are CP949 bytes; a read gives the default when the
// value is missing.
#pragma once

#include <string>

class CChatProfile {
public:
    explicit CChatProfile(std::string moduleName);

    std::string GetProfileString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue = {}) const;
    // A REG_DWORD value, or a string value read as a decimal number; the default otherwise.
    int GetProfileInt(const std::string& section, const std::string& key, int defaultValue) const;
    bool WriteProfileString(const std::string& section, const std::string& key, const std::string& value);
    bool WriteProfileInt(const std::string& section, const std::string& key, int value);

    // "Software\Orvane\<module name>\<section>".
    std::string KeyPath(const std::string& section) const;

private:
    std::string moduleName_;
};
