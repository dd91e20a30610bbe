// modem_values.h: the value lists of the modem settings (ports, speeds, flow control, parity) and the
// two dial commands that the tone/pulse choice writes, shared by the modem page, the modem settings
// dialog and the settings-change dialog.
#pragma once

#include <array>

namespace modem_values {

// "COM1" to "COM9": nComPort is the position + 1.
constexpr int kPortCount = 9;
// nBaudRate is the number itself.
constexpr std::array<const char*, 14> kSpeeds = {"1200",  "2400",   "4800",   "9600",  "14400",
                                                 "19200", "28800",  "33600",  "38400", "56000",
                                                 "57600", "115200", "128000", "256000"};
// nFlowControl and nParity are the positions.
constexpr std::array<const char*, 4> kFlowControls = {"None", "XON/XOFF", "DTR/DSR", "RTS/CTS"};
constexpr std::array<const char*, 3> kParities = {"None", "ODD", "EVEN"};

constexpr char kToneDial[] = "ATDT";
constexpr char kPulseDial[] = "ATDP";

} // namespace modem_values
