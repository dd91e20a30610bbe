// termios_port.h: the serial backend for devices of the system: real ports and pseudo-terminals.
// The device is held exclusively (TIOCEXCL, and one open per device within the process). Modem
// lines are read and set where the device has them; a device without them (a pseudo-terminal)
// reports carrier, CTS and DSR present.
#pragma once

#include "platform/serial/serial_port.h"

#include <memory>
#include <string>

namespace platform {

std::unique_ptr<SerialPort> OpenTermiosPort(const std::string& devicePath, DWORD& error);

// Speeds without a Bxxx constant go through termios2 (termios_speed.cpp).
bool SetTermiosSpeed(int fd, DWORD baudRate);
// The output speed in bits per second, whichever way it was set; 0 when it cannot be read.
DWORD GetTermiosSpeed(int fd);

} // namespace platform
