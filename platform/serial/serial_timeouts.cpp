// serial_timeouts.cpp: the read and write time-outs of a serial port.
#include "platform/serial/serial_timeouts.h"

#include <algorithm>

namespace platform {

namespace {

// The limit is multiplier * count + constant milliseconds from now: a multiplier of 2, a constant
// of 100 and 50 bytes give 200 ms. Both zero means no limit. The product is taken in 64 bits
// because it can exceed 32.
std::optional<SteadyTime> TotalDeadline(DWORD multiplier, DWORD constant, DWORD count) {
    if (multiplier == 0 && constant == 0) {
        return std::nullopt;
    }
    const auto ms = static_cast<std::uint64_t>(multiplier) * count + constant;
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
}

} // namespace

ReadTimer::ReadTimer(const COMMTIMEOUTS& timeouts, DWORD count) {
    const bool maxInterval = timeouts.ReadIntervalTimeout == MAXDWORD;
    if (maxInterval && timeouts.ReadTotalTimeoutMultiplier == 0 && timeouts.ReadTotalTimeoutConstant == 0) {
        immediate_ = true;
        return;
    }
    // The multiplier is only a marker here: the read ends with the first bytes that arrive, and
    // the constant alone limits the wait. A constant of 0 waits without limit.
    if (maxInterval && timeouts.ReadTotalTimeoutMultiplier == MAXDWORD) {
        anyByte_ = true;
        total_ = TotalDeadline(0, timeouts.ReadTotalTimeoutConstant, 0);
        return;
    }
    total_ = TotalDeadline(timeouts.ReadTotalTimeoutMultiplier, timeouts.ReadTotalTimeoutConstant, count);
    // An interval of MAXDWORD outside the two forms above is 49 days: no limit in practice.
    interval_ = maxInterval ? 0 : timeouts.ReadIntervalTimeout;
}

void ReadTimer::BytesArrived() {
    if (interval_ != 0) {
        lastByte_ = std::chrono::steady_clock::now();
    }
}

std::optional<SteadyTime> ReadTimer::Deadline() const {
    std::optional<SteadyTime> deadline = total_;
    // The gap limit starts with the first bytes, so silence before them is bounded by total_
    // alone. With an interval of 20 ms and a total of 500, a byte at 100 moves the deadline to
    // 120.
    if (lastByte_) {
        const SteadyTime gap = *lastByte_ + std::chrono::milliseconds(interval_);
        deadline = deadline ? std::min(*deadline, gap) : gap;
    }
    return deadline;
}

std::optional<SteadyTime> WriteDeadline(const COMMTIMEOUTS& timeouts, DWORD count) {
    return TotalDeadline(timeouts.WriteTotalTimeoutMultiplier, timeouts.WriteTotalTimeoutConstant, count);
}

} // namespace platform
