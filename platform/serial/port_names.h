// port_names.h: where a serial port name of the system ("COM1", "COM2", ...) leads on this machine.
// The machine's registry says it (local machine, "Hardware\DeviceMap\SerialComm", a string value
// named after the port holding the device path); without a value COMn is /dev/ttyS<n-1>. A device
// path "virtual:<name>" stands for an in-process virtual port registered under that name.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The registry key, below HKEY_LOCAL_MACHINE, that maps port names to devices.
inline constexpr const char* kSerialCommKey = "Hardware\\DeviceMap\\SerialComm";
// The prefix of a device path that names a registered virtual port.
inline constexpr std::string_view kVirtualDevicePrefix = "virtual:";

// The number n of a port name "COMn" (any case, n from 1 to 255), or 0 for any other name.
int SerialPortNumber(std::string_view portName);

// The device path of the port, or an empty string when the name is not a port name.
std::string SerialDevicePath(std::string_view portName);

} // namespace platform
