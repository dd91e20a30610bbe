// dial_devices.h: the dial-up devices, which are the modems the registry lists under
// HKEY_LOCAL_MACHINE "Enum\Root" (a key whose "Class" is "Modem"; keys without a "Class" are searched
// below, depth first in name order). A modem's name is its "DeviceDesc"; its "Driver" names its
// driver key under "System\CurrentControlSet\Services\Class\", which says the port it is attached
// to ("AttachedTo", "COMn") and, in its "Settings" key, how it dials.
#pragma once

#include "platform/core/wintypes.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct DialDevice {
    std::string type; // "modem"
    std::string name;
    std::string port;     // "COMn", empty when the driver key does not say
    std::string portPath; // the port's device (serial/port_names.h), empty without a port
    // The dial command is prefix + dialPrefix + tone + number + terminator; a driver whose settings
    // lack one of them gets "AT", "D", "T", "<cr>".
    std::string prefix;
    std::string dialPrefix;
    std::string tone;
    std::string terminator;
};

std::vector<DialDevice> ListDialDevices();
// The modem whose name is exactly that.
std::optional<DialDevice> FindDialDevice(const std::string& name);

// The bytes that dial the number on the device, with "<cr>" and "<lf>" turned into CR and LF.
std::string DialCommand(const DialDevice& device, const std::string& number);

} // namespace platform
