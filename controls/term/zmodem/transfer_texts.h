// transfer_texts.h: what the transfer dialog shows for a transfer's state at a moment: the rate,
// the elapsed and remaining times and the byte counts, and the two percentages. Computed in 64 bits
// with at least 1 ms elapsed, so a large transfer or a first look at 0 ms gives sound numbers.
#pragma once

#include "controls/term/zmodem/le_transfer_monitor.h"

#include <cstdint>
#include <string>

namespace term {

struct TransferTexts {
    std::string fileTimes;  // control 212: elapsed / remaining (rate)
    std::string batchTimes; // control 208: elapsed / remaining
    std::string fileBytes;  // control 213
    std::string batchBytes; // control 209
    int filePercent = 0;
    int batchPercent = 0;
};

// "%02d:%02d:%02d" of hours, minutes within the hour and seconds.
std::string FormatDuration(std::int64_t seconds);

TransferTexts MakeTransferTexts(const LETransferMonitor& state, std::uint32_t nowTick);

} // namespace term
