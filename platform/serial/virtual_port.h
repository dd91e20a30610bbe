// virtual_port.h: an in-process serial line with two ends, for tests. The computer end is what the
// system opens as a port ("COMn" whose device is "virtual:<name>", see port_names.h); the modem end
// is driven by test code, typically a scripted modem. Bytes go both ways, and the modem lines are
// carried across: DTR and RTS of the computer end are inputs at the modem end, and DCD, CTS, DSR and
// RI set at the modem end appear in the computer end's modem status and events. The computer end
// keeps to its line settings where they change what crosses: CTS and DSR output flow hold its
// writes, and with XON/XOFF output flow the modem end's XOFF and XON bytes stop and restart them.
// Every call is thread-safe.
#pragma once

#include "platform/serial/serial_api.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class SerialPort;

class VirtualSerialPair {
public:
    // The modem starts with CTS and DSR raised, DCD and RI dropped.
    VirtualSerialPair();
    ~VirtualSerialPair();
    VirtualSerialPair(const VirtualSerialPair&) = delete;
    VirtualSerialPair& operator=(const VirtualSerialPair&) = delete;

    // Modem end. Bytes toward the computer wait for room in its input queue at most `timeout`; the
    // result counts the bytes taken. While the computer end is closed they are lost, as on a line.
    std::size_t ModemWrite(std::string_view bytes, std::chrono::milliseconds timeout);
    // Takes at most `max` bytes the computer end wrote, without waiting.
    std::string ModemRead(std::size_t max = static_cast<std::size_t>(-1));
    // Waits until the computer end has bytes for the modem end, or has changed DTR or RTS or been
    // opened or closed since the previous wait; false when the time ran out first.
    bool ModemWait(std::chrono::milliseconds timeout);
    void SetCarrier(bool on);
    void SetCts(bool on);
    void SetDsr(bool on);
    void SetRing(bool on);

    // What the modem end sees of the computer end.
    bool Dtr() const;
    bool Rts() const;
    bool ComputerOpen() const;
    // The computer end's current line settings.
    DCB ComputerSettings() const;

    // The computer end, for OpenSerialDevice; ERROR_ACCESS_DENIED while it is open already.
    std::unique_ptr<SerialPort> OpenComputerEnd(DWORD& error);

    struct State;

private:
    std::shared_ptr<State> state_;
};

// Makes "virtual:<name>" open the pair's computer end; a name registered again is replaced.
void RegisterVirtualSerialPair(const std::string& name, std::shared_ptr<VirtualSerialPair> pair);
void UnregisterVirtualSerialPair(const std::string& name);
std::shared_ptr<VirtualSerialPair> FindVirtualSerialPair(std::string_view name);

} // namespace platform
