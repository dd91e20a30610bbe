// profile_events.h: CProfileEvents, what a list window needs of the control that owns it to keep
// settings (the find dialog's keyword history): the control's profile events, which the main
// client answers. The owning control implements it; the list windows hold no control code.
// Section, key and texts are CP949.
#pragma once

#include <string>

class CProfileEvents {
public:
    virtual int GetProfileInt(const std::string& section, const std::string& key, int defaultValue) = 0;
    virtual std::string GetProfileString(const std::string& section, const std::string& key,
                                         const std::string& defaultValue) = 0;
    virtual void WriteProfileInt(const std::string& section, const std::string& key, int value) = 0;
    virtual void WriteProfileString(const std::string& section, const std::string& key,
                                    const std::string& value) = 0;

protected:
    ~CProfileEvents() = default;
};
