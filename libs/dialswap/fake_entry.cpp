// fake_entry.cpp: the switch's dial-up entry work: the library's own entry "Veskaro PPP" with the
// number "O0" (the fake driver turns it into "ATO0", which only returns the modem online), the
// speed and name server written into whichever entry is used, and the choice of the service modem.
#include "libs/dialswap/ras_api.h"
#include "libs/dialswap/switch_ppp.h"
#include "libs/dialswap/switch_texts.h"

#include "platform/prompt/prompt.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace dialswap;

namespace {

// Fills a fixed-size RAS field: text longer than size - 1 bytes is cut, and the field still ends
// in a NUL.
void CopyText(char* field, std::size_t size, const std::string& text) {
    std::snprintf(field, size, "%s", text.c_str());
}

} // namespace

BOOL CSwitchPpp::MakeFakeEntry(const std::string& deviceName) {
    RASENTRYA entry{};
    entry.dwSize = sizeof entry;
    // RASEO_UseCountryAndAreaCodes is left out, so RAS takes the local number as it stands and
    // puts no area code in front of it.
    entry.dwfOptions =
        RASEO_SwCompression | RASEO_IpHeaderCompression | RASEO_RemoteDefaultGateway | RASEO_ModemLights;
    CopyText(entry.szLocalPhoneNumber, sizeof entry.szLocalPhoneNumber, "O0");
    entry.dwfNetProtocols = RASNP_Ip;
    entry.dwFramingProtocol = RASFP_Ppp;
    CopyText(entry.szDeviceType, sizeof entry.szDeviceType, RASDT_Modem);
    CopyText(entry.szDeviceName, sizeof entry.szDeviceName, deviceName);
    // A missing entry point is reported like a phone book that cannot be opened, so the switch
    // below needs no case of its own for it.
    const DWORD rc =
        Ras().setEntryProperties == nullptr
            ? ERROR_CANNOT_OPEN_PHONEBOOK
            : Ras().setEntryProperties(nullptr, kFakeEntryName, &entry, sizeof entry, nullptr, 0);
    switch (rc) {
    case ERROR_SUCCESS:
        return TRUE;
    case ERROR_BUFFER_INVALID:
        platform::AfxMessageBox(kEntrySizeError);
        break;
    case ERROR_CANNOT_OPEN_PHONEBOOK:
        platform::AfxMessageBox(kNoPhoneBook);
        break;
    case ERROR_CANNOT_WRITE_PHONEBOOK:
        platform::AfxMessageBox(kTooManyEntries);
        break;
    default:
        platform::AfxMessageBox(kCannotMakeEntry);
        break;
    }
    return FALSE;
}

// Removes the entry as a value of the current user's phone book key, not through a RAS call. FALSE
// also means that there was no such entry.
BOOL CSwitchPpp::DeleteFakeEntry() {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kPhoneBookKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) {
        return FALSE;
    }
    const bool deleted = RegDeleteValue(key, kFakeEntryName) == ERROR_SUCCESS;
    RegCloseKey(key);
    return deleted ? TRUE : FALSE;
}

// Reads the whole entry, changes a few fields and writes it back, so the entry's other settings
// survive. Only a failed write shows a message; the earlier exits are silent and leave the entry
// unchanged.
void CSwitchPpp::SetBaudrate(const std::string& entryName, const std::string& deviceName, DWORD baudRate) {
    const RasApi& ras = Ras();
    if (ras.getEntryProperties == nullptr || ras.setEntryProperties == nullptr) {
        return;
    }
    DWORD entrySize = 0;
    DWORD configSize = 500;
    // Asks for sizes only: with null buffers ERROR_BUFFER_TOO_SMALL is the expected answer, and
    // any other result ends the work. The size reported in configSize sets the room for the second
    // call.
    if (ras.getEntryProperties(nullptr, entryName.c_str(), nullptr, &entrySize, nullptr, &configSize) !=
        ERROR_BUFFER_TOO_SMALL) {
        return;
    }
    RASENTRYA entry{};
    entry.dwSize = sizeof entry;
    entrySize = sizeof entry;
    std::vector<BYTE> config(std::max<DWORD>(configSize, 28));
    configSize = static_cast<DWORD>(config.size());
    if (ras.getEntryProperties(nullptr, entryName.c_str(), &entry, &entrySize, config.data(), &configSize) !=
        ERROR_SUCCESS) {
        return;
    }
    // Tells RAS to use the name server addresses in the entry instead of those the server assigns.
    entry.dwfOptions |= RASEO_SpecificNameServers;
    std::memcpy(config.data() + kRasDeviceConfigBaudOffset, &baudRate, sizeof baudRate);
    int a = 0, b = 0, c = 0, d = 0;
    // All four numbers must be read. A text such as "1.2.3" gives 3, and the address read from the
    // entry stays.
    if (std::sscanf(m_nameServer.c_str(), "%d.%d.%d.%d", &a, &b, &c, &d) == 4) {
        entry.ipaddrDns =
            RASIPADDR{static_cast<BYTE>(a), static_cast<BYTE>(b), static_cast<BYTE>(c), static_cast<BYTE>(d)};
    }
    // An empty name keeps the modem the entry already has.
    if (!deviceName.empty()) {
        CopyText(entry.szDeviceName, sizeof entry.szDeviceName, deviceName);
    }
    if (ras.setEntryProperties(nullptr, entryName.c_str(), &entry, sizeof entry, config.data(), configSize) !=
        ERROR_SUCCESS) {
        platform::AfxMessageBox("RAS ENTRY FAKE ERROR");
    }
}

std::string CSwitchPpp::FindSwitchDevice() {
    const RasApi& ras = Ras();
    if (ras.enumDevices == nullptr) {
        return {};
    }
    std::vector<RASDEVINFOA> devices(1);
    DWORD size = sizeof(RASDEVINFOA);
    DWORD count = 0;
    devices[0].dwSize = sizeof(RASDEVINFOA);
    DWORD rc = ras.enumDevices(devices.data(), &size, &count);
    if (rc == ERROR_BUFFER_TOO_SMALL) {
        // size now holds the bytes needed. Room for three devices gives 3 + 1 = 4 elements, and
        // the extra one covers any remainder the division drops.
        devices.resize(size / sizeof(RASDEVINFOA) + 1);
        devices[0].dwSize = sizeof(RASDEVINFOA);
        size = static_cast<DWORD>(devices.size() * sizeof(RASDEVINFOA));
        rc = ras.enumDevices(devices.data(), &size, &count);
    }
    if (rc != ERROR_SUCCESS) {
        platform::AfxMessageBox(RasErrorText(rc, "RasEnumDevices Error (%ld)."));
        return {};
    }
    if (count == 0) {
        platform::AfxMessageBox("No devices present.");
        return {};
    }
    const std::size_t prefixLength = std::strlen(kSwitchModemPrefix);
    // The first modem whose name begins with the prefix wins; other device types are passed over
    // even when their name fits.
    for (DWORD i = 0; i < count && i < devices.size(); ++i) {
        if (std::strcmp(devices[i].szDeviceType, RASDT_Modem) == 0 &&
            std::strncmp(devices[i].szDeviceName, kSwitchModemPrefix, prefixLength) == 0) {
            return devices[i].szDeviceName;
        }
    }
    // No matching modem gives an empty name without a message, unlike a failed enumeration or an
    // empty device list.
    return {};
}
