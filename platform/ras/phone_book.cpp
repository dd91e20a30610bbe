// phone_book.cpp: the phone-book calls of ras.h over the registry value of each entry.
#include "platform/ras/phone_book.h"

#include "platform/registry/registry.h"
#include "platform/registry/registry_values.h"
#include "platform/text/cp949.h"

#include <cstring>
#include <string_view>

namespace platform {
namespace {

// Largest device configuration an entry keeps; callers pass a few hundred bytes.
constexpr DWORD kMaxDeviceConfig = 4096;

// A name is both the registry value's name and text for szEntryName, so 256 characters is the
// longest that fits with its zero. Null and empty names are refused before strlen and strpbrk look
// at them.
bool ValidEntryName(LPCSTR name) {
    if (!name || !*name || *name == '.' || std::strlen(name) > RAS_MaxEntryName) {
        return false;
    }
    return std::strpbrk(name, "\\/:*?\"<>|") == nullptr;
}

// The stored bytes of an entry; false when it is not there.
bool ReadStored(const std::string& name, std::string& data) {
    // The type is fetched but not compared; ReadPhoneBookEntry judges a value by its length
    // instead.
    DWORD type = REG_NONE;
    return ReadRegistryValue(HKEY_CURRENT_USER, kPhoneBookKey, name, type, data);
}

// Creates the phone-book key when it is not there yet, so the first entry needs no setup. An
// existing value of that name is replaced whole.
DWORD WriteStored(const std::string& name, const std::string& data) {
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, kPhoneBookKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                       nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return ERROR_CANNOT_OPEN_PHONEBOOK;
    }
    const LONG rc =
        RegSetValueEx(key, name.c_str(), 0, REG_BINARY, reinterpret_cast<const BYTE*>(data.data()),
                      static_cast<DWORD>(data.size()));
    RegCloseKey(key);
    return rc == ERROR_SUCCESS ? ERROR_SUCCESS : ERROR_CANNOT_WRITE_PHONEBOOK;
}

DWORD DeleteStored(const std::string& name) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kPhoneBookKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) {
        // No key means no entry was ever kept, so this is reported as a missing entry, not as a
        // phone book that cannot be opened.
        return ERROR_CANNOT_FIND_PHONEBOOK_ENTRY;
    }
    const LONG rc = RegDeleteValue(key, name.c_str());
    RegCloseKey(key);
    if (rc == ERROR_FILE_NOT_FOUND) {
        return ERROR_CANNOT_FIND_PHONEBOOK_ENTRY;
    }
    return rc == ERROR_SUCCESS ? ERROR_SUCCESS : ERROR_CANNOT_WRITE_PHONEBOOK;
}

// Copies in the machine's byte order without needing alignment. The caller makes sure that offset
// + 4 lies within bytes.
void PutDword(std::string& bytes, std::size_t offset, DWORD value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

} // namespace

DWORD ReadPhoneBookEntry(const std::string& name, PhoneBookEntry& out) {
    std::string data;
    if (!ReadStored(name, data)) {
        return ERROR_CANNOT_FIND_PHONEBOOK_ENTRY;
    }
    // The record is copied as a block, so fewer than 1768 bytes cannot fill it. Exactly 1768 is
    // accepted and leaves deviceConfig empty, for which DeviceConfigBaudRate gives 0.
    if (data.size() < sizeof(RASENTRYA)) {
        return ERROR_CORRUPT_PHONEBOOK;
    }
    std::memcpy(&out.entry, data.data(), sizeof(RASENTRYA));
    out.deviceConfig = data.substr(sizeof(RASENTRYA));
    return ERROR_SUCCESS;
}

std::string MakeDeviceConfig(DWORD baudRate) {
    // Starts as 64 zero bytes; only the size word at 0 and the speed word at 24 are then filled
    // in.
    std::string config(kRasDeviceConfigSize, '\0');
    PutDword(config, 0, kRasDeviceConfigSize);
    PutDword(config, kRasDeviceConfigBaudOffset, baudRate);
    return config;
}

DWORD DeviceConfigBaudRate(const std::string& deviceConfig) {
    DWORD baud = 0;
    // The speed takes bytes 24 to 27, so at least 28 bytes are needed; the size word at the front
    // is not consulted.
    if (deviceConfig.size() >= kRasDeviceConfigBaudOffset + sizeof baud) {
        std::memcpy(&baud, deviceConfig.data() + kRasDeviceConfigBaudOffset, sizeof baud);
    }
    return baud;
}

} // namespace platform

using platform::PhoneBookEntry;

DWORD RasGetEntryPropertiesA(LPCSTR, LPCSTR lpszEntry, LPRASENTRYA lpRasEntry, LPDWORD lpdwEntryInfoSize,
                             LPBYTE lpbDeviceInfo, LPDWORD lpdwDeviceInfoSize) {
    if (!lpdwEntryInfoSize || !lpszEntry) {
        return ERROR_INVALID_PARAMETER;
    }
    // dwSize is checked even when the caller only wants the sizes, as long as it passes a record.
    if (lpRasEntry && lpRasEntry->dwSize != sizeof(RASENTRYA)) {
        return ERROR_INVALID_SIZE;
    }
    PhoneBookEntry stored;
    const DWORD rc = platform::ReadPhoneBookEntry(lpszEntry, stored);
    if (rc != ERROR_SUCCESS) {
        return rc;
    }
    const auto configSize = static_cast<DWORD>(stored.deviceConfig.size());
    // Both fits are worked out before the sizes below are overwritten, because the same variables
    // carry the caller's room in and the needed sizes out.
    const bool entryFits = lpRasEntry && *lpdwEntryInfoSize >= sizeof(RASENTRYA);
    // Without lpdwDeviceInfoSize the configuration is not wanted, so it cannot fail to fit. With a
    // stored configuration of 64 bytes and room for 32, the call returns ERROR_BUFFER_TOO_SMALL,
    // sets the sizes to 1768 and 64, and copies neither part.
    const bool configFits = !lpdwDeviceInfoSize || (lpbDeviceInfo && *lpdwDeviceInfoSize >= configSize);
    *lpdwEntryInfoSize = sizeof(RASENTRYA);
    if (lpdwDeviceInfoSize) {
        *lpdwDeviceInfoSize = configSize;
    }
    if (!entryFits || !configFits) {
        return ERROR_BUFFER_TOO_SMALL;
    }
    std::memcpy(lpRasEntry, &stored.entry, sizeof(RASENTRYA));
    if (lpdwDeviceInfoSize) {
        std::memcpy(lpbDeviceInfo, stored.deviceConfig.data(), configSize);
    }
    return ERROR_SUCCESS;
}

DWORD RasSetEntryPropertiesA(LPCSTR, LPCSTR lpszEntry, LPRASENTRYA lpRasEntry, DWORD dwEntryInfoSize,
                             LPBYTE lpbDeviceInfo, DWORD dwDeviceInfoSize) {
    // A larger dwEntryInfoSize is accepted, but only the first 1768 bytes are stored.
    if (!lpRasEntry || dwEntryInfoSize < sizeof(RASENTRYA)) {
        return ERROR_BUFFER_INVALID;
    }
    if (lpRasEntry->dwSize != sizeof(RASENTRYA)) {
        return ERROR_INVALID_SIZE;
    }
    if (!platform::ValidEntryName(lpszEntry)) {
        return ERROR_INVALID_NAME;
    }
    // The size counts only together with a pointer; with a null pointer it is ignored and the
    // stored or default configuration is used.
    if (lpbDeviceInfo && dwDeviceInfoSize > platform::kMaxDeviceConfig) {
        return ERROR_BUFFER_INVALID;
    }
    std::string config;
    if (lpbDeviceInfo && dwDeviceInfoSize > 0) {
        config.assign(reinterpret_cast<const char*>(lpbDeviceInfo), dwDeviceInfoSize);
    } else {
        PhoneBookEntry existing;
        // An entry that is missing or too short to read gets the default configuration, so writing
        // over a damaged value makes it readable again.
        config = platform::ReadPhoneBookEntry(lpszEntry, existing) == ERROR_SUCCESS
                     ? existing.deviceConfig
                     : platform::MakeDeviceConfig(kRasDefaultBaudRate);
    }
    // ReadPhoneBookEntry splits the value at byte 1768, so the record must come first and at full
    // length. With the default configuration the value is 1768 + 64 = 1832 bytes.
    std::string data(reinterpret_cast<const char*>(lpRasEntry), sizeof(RASENTRYA));
    data += config;
    return platform::WriteStored(lpszEntry, data);
}

DWORD RasDeleteEntryA(LPCSTR, LPCSTR lpszEntry) {
    if (!lpszEntry) {
        return ERROR_INVALID_PARAMETER;
    }
    return platform::DeleteStored(lpszEntry);
}

// Moves the stored bytes unparsed, so the record and its configuration keep their contents. Only
// the new name is checked against the naming rules; the old one just has to exist.
DWORD RasRenameEntryA(LPCSTR, LPCSTR lpszOldEntry, LPCSTR lpszNewEntry) {
    if (!lpszOldEntry) {
        return ERROR_INVALID_PARAMETER;
    }
    if (!platform::ValidEntryName(lpszNewEntry)) {
        return ERROR_INVALID_NAME;
    }
    std::string data;
    if (!platform::ReadStored(lpszOldEntry, data)) {
        return ERROR_CANNOT_FIND_PHONEBOOK_ENTRY;
    }
    // A change of case only names the same value, which must go before it can take the new case.
    if (platform::EqualsNoCase(lpszOldEntry, lpszNewEntry)) {
        const DWORD rc = platform::DeleteStored(lpszOldEntry);
        return rc == ERROR_SUCCESS ? platform::WriteStored(lpszNewEntry, data) : rc;
    }
    std::string other;
    if (platform::ReadStored(lpszNewEntry, other)) {
        return ERROR_ALREADY_EXISTS;
    }
    // The copy is written before the old value goes, so a failed write leaves the old entry in
    // place.
    const DWORD rc = platform::WriteStored(lpszNewEntry, data);
    return rc == ERROR_SUCCESS ? platform::DeleteStored(lpszOldEntry) : rc;
}

// The form of the name is checked first, so a bad name gives ERROR_INVALID_NAME without a registry
// read. The name is not reserved: a later write may still find it taken.
DWORD RasValidateEntryNameA(LPCSTR, LPCSTR lpszEntry) {
    if (!platform::ValidEntryName(lpszEntry)) {
        return ERROR_INVALID_NAME;
    }
    std::string data;
    return platform::ReadStored(lpszEntry, data) ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS;
}
