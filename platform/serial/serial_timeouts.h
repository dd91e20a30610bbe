// serial_timeouts.h: how long a read or a write of a serial port may wait, from its COMMTIMEOUTS and
// its byte count, on the steady clock (blocking I/O cannot wait on the process clock, which a test
// moves by hand). Both backends use it, so they time out alike.
#pragma once

#include "platform/serial/serial_api.h"

#include <chrono>
#include <optional>

namespace platform {

using SteadyTime = std::chrono::steady_clock::time_point;

class ReadTimer {
public:
    ReadTimer(const COMMTIMEOUTS& timeouts, DWORD count);

    // Whether the read returns at once with what is there.
    bool Immediate() const { return immediate_; }
    // Whether the read is done once it holds `got` bytes (fewer than asked).
    bool DoneWith(DWORD got) const { return anyByte_ && got > 0; }
    // Called after bytes have arrived.
    void BytesArrived();
    // When the read gives up waiting: none for no limit.
    std::optional<SteadyTime> Deadline() const;

private:
    bool immediate_ = false;
    bool anyByte_ = false;
    std::optional<SteadyTime> total_;
    DWORD interval_ = 0;
    std::optional<SteadyTime> lastByte_;
};

// When a write of that many bytes gives up: none for no limit.
std::optional<SteadyTime> WriteDeadline(const COMMTIMEOUTS& timeouts, DWORD count);

} // namespace platform
