// port_names.cpp: the mapping from the system's port names to device paths, read from the registry
// at every call so that a changed setting counts from the next open.
#include "platform/serial/port_names.h"

#include "platform/registry/registry.h"
#include "platform/text/cp949.h"

#include <charconv>

namespace platform {

int SerialPortNumber(std::string_view portName) {
    if (portName.size() < 4 || !EqualsNoCase(portName.substr(0, 3), "COM") || portName[3] == '0') {
        return 0;
    }
    int number = 0;
    const char* first = portName.data() + 3;
    const char* last = portName.data() + portName.size();
    const auto [end, ec] = std::from_chars(first, last, number);
    if (ec != std::errc() || end != last || number < 1 || number > 255) {
        return 0;
    }
    return number;
}

namespace {

// The registry's device path for the port; empty when there is none.
std::string RegisteredDevice(const std::string& valueName) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kSerialCommKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return {};
    }
    std::string device;
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (RegQueryValueEx(key, valueName.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ)) {
        device.resize(size);
        if (RegQueryValueEx(key, valueName.c_str(), nullptr, &type, reinterpret_cast<LPBYTE>(device.data()),
                            &size) != ERROR_SUCCESS) {
            size = 0;
        }
        device.resize(size);
        // A string may be stored with its terminating zero or without it.
        device.resize(device.find('\0') == std::string::npos ? device.size() : device.find('\0'));
    }
    RegCloseKey(key);
    return device;
}

} // namespace

std::string SerialDevicePath(std::string_view portName) {
    const int number = SerialPortNumber(portName);
    if (number == 0) {
        return {};
    }
    std::string device = RegisteredDevice("COM" + std::to_string(number));
    if (device.empty()) {
        device = "/dev/ttyS" + std::to_string(number - 1);
    }
    return device;
}

} // namespace platform
