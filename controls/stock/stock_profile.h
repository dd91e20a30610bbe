// stock_profile.h: the stock module's own profile, the sections "Code", "Date" and "Auto" under the
// maker's key (HKEY_CURRENT_USER "Software\Orvane\STOCK\<section>"), read and written as texts.
// Tests give the control's routines a table in its place.
#pragma once

#include <string>

class CStockProfile {
public:
    virtual ~CStockProfile() = default;
    virtual std::string GetProfileString(const std::string& section, const std::string& key,
                                         const std::string& defaultValue = {}) const = 0;
    virtual bool WriteProfileString(const std::string& section, const std::string& key,
                                    const std::string& value) = 0;
};

// The module's profile in the registry.
class CStockRegistryProfile : public CStockProfile {
public:
    std::string GetProfileString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue = {}) const override;
    bool WriteProfileString(const std::string& section, const std::string& key,
                            const std::string& value) override;
    static std::string KeyPath(const std::string& section);
};
