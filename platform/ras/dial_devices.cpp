// dial_devices.cpp: the modems of the registry as dial-up devices, and RasEnumDevicesA over them.
#include "platform/ras/dial_devices.h"

#include "platform/ras/ras.h"
#include "platform/ras/ras_fields.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_values.h"
#include "platform/serial/port_names.h"
#include "platform/text/cp949.h"

#include <cstring>

namespace platform {
namespace {

// Builds DialDevice records by walking a registry subtree and filling in defaults for dial
// settings that are missing. Nothing is cached: listing, finding by name and RasEnumDevicesA each
// walk the registry again, so a change there shows in the next call. DialCommand works only on a
// record already built and does not read the registry.
constexpr char kEnumRoot[] = "Enum\\Root";
constexpr char kDriverClassKey[] = "System\\CurrentControlSet\\Services\\Class\\";

// A string value, or nothing when the key or the value is missing.
std::optional<std::string> ReadOptional(const std::string& keyPath, const char* name) {
    // A marker passed as the default tells a missing value from an empty one: an empty
    // "DialPrefix" stays empty, while a missing one becomes "D". The "m" ends the hex escape; a
    // letter from a to f in its place would be read as part of it.
    constexpr char kMissing[] = "\x01missing";
    std::string value = ReadRegistryString(HKEY_LOCAL_MACHINE, keyPath, name, kMissing);
    if (value == kMissing) {
        return std::nullopt;
    }
    return value;
}

std::vector<std::string> Subkeys(const std::string& keyPath) {
    std::vector<std::string> names;
    HKEY key = nullptr;
    // A key that cannot be opened counts as having no subkeys, which simply ends the walk there.
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return names;
    }
    char name[256];
    for (DWORD i = 0; RegEnumKey(key, i, name, sizeof name) == ERROR_SUCCESS; ++i) {
        names.emplace_back(name);
    }
    RegCloseKey(key);
    return names;
}

DialDevice MakeDevice(const std::string& deviceKey) {
    DialDevice device;
    device.type = RASDT_Modem;
    device.name = ReadRegistryString(HKEY_LOCAL_MACHINE, deviceKey, "DeviceDesc");
    const std::string driver = ReadRegistryString(HKEY_LOCAL_MACHINE, deviceKey, "Driver");
    const std::string driverKey = kDriverClassKey + driver;
    // Without a driver name, driverKey is just the class root, so no port is read and it stays
    // empty.
    if (!driver.empty()) {
        device.port = ReadRegistryString(HKEY_LOCAL_MACHINE, driverKey, "AttachedTo");
    }
    device.portPath = SerialDevicePath(device.port);
    const std::string settings = driverKey + "\\Settings";
    device.prefix = ReadOptional(settings, "Prefix").value_or("AT");
    device.dialPrefix = ReadOptional(settings, "DialPrefix").value_or("D");
    device.tone = ReadOptional(settings, "Tone").value_or("T");
    device.terminator = ReadOptional(settings, "Terminator").value_or("<cr>");
    return device;
}

void Walk(const std::string& keyPath, std::vector<DialDevice>& out) {
    for (const std::string& name : Subkeys(keyPath)) {
        const std::string child = keyPath + "\\" + name;
        const std::optional<std::string> deviceClass = ReadOptional(child, "Class");
        // Only a key without a "Class" is searched further. Given Enum\Root\X\0000, where X has
        // none and 0000 has "Modem", X is entered and 0000 is listed. A key of another class is
        // neither listed nor entered.
        if (!deviceClass) {
            Walk(child, out);
        } else if (*deviceClass == "Modem") {
            out.push_back(MakeDevice(child));
        }
    }
}

// Replaces every "<cr>" and "<lf>" (any case) by the byte it stands for.
std::string ExpandControls(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // substr stops at the end of the text, so fewer than four characters may be left to
        // compare.
        const std::string_view rest = std::string_view(text).substr(i, 4);
        if (EqualsNoCase(rest, "<cr>") || EqualsNoCase(rest, "<lf>")) {
            out.push_back(EqualsNoCase(rest, "<cr>") ? '\r' : '\n');
            // Together with the loop's own step this passes the four characters of the tag. In
            // "ATDT555<cr>" the tag starts at 7, i becomes 10 and then 11, the end, and eight
            // bytes come out.
            i += 3;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

} // namespace

std::vector<DialDevice> ListDialDevices() {
    std::vector<DialDevice> devices;
    Walk(kEnumRoot, devices);
    return devices;
}

std::optional<DialDevice> FindDialDevice(const std::string& name) {
    // The list lives until the loop ends, so the match can be moved out of it. Of two modems with
    // the same name, the first in walk order is returned.
    for (DialDevice& device : ListDialDevices()) {
        if (device.name == name) {
            return std::move(device);
        }
    }
    return std::nullopt;
}

std::string DialCommand(const DialDevice& device, const std::string& number) {
    // The tags are expanded after joining, so one in any of the parts is turned, not only one in
    // the terminator.
    return ExpandControls(device.prefix + device.dialPrefix + device.tone + number + device.terminator);
}

} // namespace platform

DWORD RasEnumDevicesA(LPRASDEVINFOA lpRasDevInfo, LPDWORD lpcb, LPDWORD lpcDevices) {
    if (!lpcb || !lpcDevices) {
        return ERROR_INVALID_PARAMETER;
    }
    // Only the first record's dwSize is checked, and it is needed even for a size query.
    if (!lpRasDevInfo || lpRasDevInfo->dwSize != sizeof(RASDEVINFOA)) {
        return ERROR_INVALID_SIZE;
    }
    // One list serves both the size check and the copying, so the count cannot change between
    // them.
    const std::vector<platform::DialDevice> devices = platform::ListDialDevices();
    const auto needed = static_cast<DWORD>(devices.size() * sizeof(RASDEVINFOA));
    *lpcDevices = static_cast<DWORD>(devices.size());
    if (*lpcb < needed) {
        *lpcb = needed;
        return ERROR_BUFFER_TOO_SMALL;
    }
    *lpcb = needed;
    for (std::size_t i = 0; i < devices.size(); ++i) {
        RASDEVINFOA& info = lpRasDevInfo[i];
        std::memset(&info, 0, sizeof info);
        info.dwSize = sizeof(RASDEVINFOA);
        platform::CopyField(info.szDeviceType, sizeof info.szDeviceType, devices[i].type);
        platform::CopyField(info.szDeviceName, sizeof info.szDeviceName, devices[i].name);
    }
    return ERROR_SUCCESS;
}
