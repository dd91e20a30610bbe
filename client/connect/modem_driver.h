// modem_driver.h: the service's own modem among the machine's modem driver entries (HKEY_LOCAL_MACHINE,
// "System\CurrentControlSet\Services\Class\Modem\0000" to "...\0127"): the entry whose description is
// the service's standard modem, and the COM port it is attached to.
#pragma once

#include <cstddef>

constexpr std::size_t kModemPortTextSize = 16;

// True when the entry exists; with a buffer (kModemPortTextSize bytes), its "AttachedTo" text (such as
// "COM3") is copied in, terminated.
bool FindModemPort(char* portText = nullptr);

// Writes "AttachedTo" = "COM" and the port number into the entry; false when there is none or the
// value could not be stored.
bool AttachModemPort(int port);

// The port number in an "AttachedTo" text: the digit after "COM"; 0 when there is none.
int ModemPortNumber(const char* portText);
