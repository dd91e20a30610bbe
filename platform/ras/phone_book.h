// phone_book.h: the one dial-up phone book, kept in the registry under HKEY_CURRENT_USER
// "RemoteAccess\Addresses": one binary value per entry, named by the entry, holding the 1768-byte
// entry record exactly as written followed by its device configuration. Deleting that value deletes
// the entry. The Ras*Entry* calls of ras.h work on it; dialing reads it through here.
#pragma once

#include "platform/ras/ras.h"

#include <string>

namespace platform {

inline constexpr char kPhoneBookKey[] = "RemoteAccess\\Addresses";

struct PhoneBookEntry {
    RASENTRYA entry;
    std::string deviceConfig;
};

// 0, ERROR_CANNOT_FIND_PHONEBOOK_ENTRY, or ERROR_CORRUPT_PHONEBOOK for a value that holds no record.
DWORD ReadPhoneBookEntry(const std::string& name, PhoneBookEntry& out);

// A default device configuration at that speed, and the speed a configuration holds (0 when it is
// too short to hold one).
std::string MakeDeviceConfig(DWORD baudRate);
DWORD DeviceConfigBaudRate(const std::string& deviceConfig);

} // namespace platform
