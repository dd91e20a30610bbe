// modem_port.h: the modem side of a pppd dial: opening the modem's port raw at the entry's speed,
// and dialing on it with the device's dial command until the modem answers.
#pragma once

#include "platform/core/wintypes.h"

#include <string>

namespace platform {

// The port opened read-write, non-blocking, close-on-exec, raw, ignoring the modem lines while
// dialing and dropping DTR when closed; -1 when it cannot be opened or is no terminal.
int OpenModemPort(const std::string& path, DWORD baudRate);

// Writes the dial command and reads the modem's answer lines: 0 for "CONNECT ...", else the dial-up
// error its answer means (BUSY, NO ANSWER, NO CARRIER, NO DIALTONE, ERROR); other lines (the echo,
// "RING") are skipped. ERROR_NO_ANSWER when nothing decides within timeoutMs, ERROR_USER_DISCONNECTION
// as soon as stopFd is readable.
DWORD DialModem(int portFd, const std::string& command, int stopFd, int timeoutMs);

} // namespace platform
