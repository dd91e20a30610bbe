// serial_port.cpp: choosing the backend for a device path, and the line-setting checks both share.
#include "platform/serial/serial_port.h"

#include "platform/serial/port_names.h"
#include "platform/serial/termios_port.h"
#include "platform/serial/virtual_port.h"

namespace platform {

std::unique_ptr<SerialPort> OpenSerialDevice(std::string_view devicePath, DWORD& error) {
    if (devicePath.starts_with(kVirtualDevicePrefix)) {
        const std::shared_ptr<VirtualSerialPair> pair =
            FindVirtualSerialPair(devicePath.substr(kVirtualDevicePrefix.size()));
        if (!pair) {
            error = ERROR_FILE_NOT_FOUND;
            return nullptr;
        }
        return pair->OpenComputerEnd(error);
    }
    return OpenTermiosPort(std::string(devicePath), error);
}

DWORD ValidateLineSettings(const DCB& dcb) {
    // One and a half stop bits cannot be set on this system's lines.
    const bool stopBits = dcb.StopBits == ONESTOPBIT || dcb.StopBits == TWOSTOPBITS;
    const bool byteSize = dcb.ByteSize >= 5 && dcb.ByteSize <= 8;
    if (!stopBits || !byteSize || dcb.Parity > SPACEPARITY || dcb.BaudRate == 0) {
        return ERROR_INVALID_PARAMETER;
    }
    return ERROR_SUCCESS;
}

} // namespace platform
