// map_profile.h: a host profile for the terminal's tests: values by (section, key), integers read
// as atoi, writes stored and counted. Registered as the module's control while it lives.
#pragma once

#include "controls/term/settings/term_settings.h"

#include <cstdlib>
#include <map>
#include <string>
#include <utility>

namespace term::test {

// Stands in for the host with an in-memory map, so that the setting accessors can run against
// known values and their writes can be inspected. Construction registers the object and
// destruction clears the registration whichever object holds it, so tests keep one alive at a
// time.
class MapProfile : public TermProfile {
public:
    MapProfile() { SetTermCtrl(this); }
    ~MapProfile() { SetTermCtrl(nullptr); }

    std::string GetProfileString(const char* section, const char* key, const char* defaultValue) override {
        const auto found = values.find({section, key});
        return found != values.end() ? found->second : std::string(defaultValue);
    }
    int GetProfileInt(const char* section, const char* key, int defaultValue) override {
        const auto found = values.find({section, key});
        // Text that is not a number reads as 0, not as the default: a stored "x" gives 0.
        return found != values.end() ? std::atoi(found->second.c_str()) : defaultValue;
    }
    void WriteProfileString(const char* section, const char* key, const char* value) override {
        values[{section, key}] = value;
        ++writes;
    }
    void WriteProfileInt(const char* section, const char* key, int value) override {
        values[{section, key}] = std::to_string(value);
        ++writes;
    }
    LPARAM GetFixedPalette() override { return 0; }

    // Seeds a value without raising the write count, which covers just the writes made through the
    // host interface.
    void Set(const char* section, const char* key, std::string value) {
        values[{section, key}] = std::move(value);
    }
    std::string Get(const char* section, const char* key) const {
        const auto found = values.find({section, key});
        // The marker tells a missing key from one stored as an empty string.
        return found != values.end() ? found->second : std::string("<unset>");
    }

    std::map<std::pair<std::string, std::string>, std::string> values;
    int writes = 0;
};

} // namespace term::test
