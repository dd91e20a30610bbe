// modem_driver.cpp: finding the service's modem driver entry and attaching it to a port.
#include "client/connect/modem_driver.h"

#include "client/connect/store_values.h"

#include <cstdio>
#include <cstring>

namespace {

// Finds one modem entry in the machine's store and reads or writes its port text. Both public
// calls search afresh through OpenServiceModemEntry, so no key is kept between them. An empty key
// means no match, which the callers turn into false.
constexpr char kModemClassKey[] = "System\\CurrentControlSet\\Services\\Class\\Modem\\";
constexpr int kModemEntries = 128;
// "표준 Veskaro 모뎀" (the service's standard modem)
constexpr char kServiceModem[] = "\xC7\xA5\xC1\xD8 Veskaro \xB8\xF0\xB5\xA9";

services::StoreKey OpenServiceModemEntry() {
    for (int i = 0; i < kModemEntries; ++i) {
        char path[96];
        // At least four digits, zero-filled: 7 gives "0007" and 127 gives "0127".
        std::snprintf(path, sizeof path, "%s%.4d", kModemClassKey, i);
        services::StoreKey entry = services::StoreKey::Open(HKEY_LOCAL_MACHINE, path);
        if (!entry) {
            // A gap in the numbering is passed over, not taken as the end.
            continue;
        }
        char description[64] = {};
        services::ReadText(entry.get(), "DriverDesc", description);
        // The whole description must match, byte for byte in CP949; the first such entry wins.
        if (std::strcmp(description, kServiceModem) == 0) {
            return entry;
        }
    }
    return {};
}

} // namespace

bool FindModemPort(char* portText) {
    services::StoreKey entry = OpenServiceModemEntry();
    if (!entry) {
        return false;
    }
    if (portText) {
        std::memset(portText, 0, kModemPortTextSize);
        services::ReadText(entry.get(), "AttachedTo", portText, kModemPortTextSize);
    }
    return true;
}

bool AttachModemPort(int port) {
    services::StoreKey entry = OpenServiceModemEntry();
    if (!entry) {
        return false;
    }
    char text[kModemPortTextSize];
    std::snprintf(text, sizeof text, "COM%d", port);
    return services::WriteText(entry.get(), "AttachedTo", text);
}

int ModemPortNumber(const char* portText) {
    // Checked left to right: the fourth character is read only once "COM" has matched, and is then
    // at worst the terminating zero.
    if (!portText || std::strncmp(portText, "COM", 3) != 0 || portText[3] < '0' || portText[3] > '9') {
        return 0;
    }
    return portText[3] - '0';
}
