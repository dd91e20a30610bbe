// progress_math.h: the numbers the progress dialogs show: percentages, elapsed and remaining
// seconds, the rate, and their texts (CP949). Times are whole seconds of the calendar clock.
#pragma once

#include "platform/core/wintypes.h"

#include <cstdint>
#include <string>

// Now in whole seconds of the calendar clock, as 32 bits.
LONG ProgressNow();

// trunc(position * 100 / size); 0 when size is 0.
int ProgressPercent(LONG position, LONG size);

struct TransferPace {
    std::int64_t elapsed = 0;
    std::int64_t remaining = 0; // 0 until the position and the elapsed time are both at least 1
    LONG rate = 0;              // characters per second, 900 when below 1
    bool measured = false;      // the position and the elapsed time are both at least 1
};
TransferPace MeasurePace(LONG size, LONG position, LONG start, LONG now);

// "HH:MM:SS" of a time span (hours within the day).
std::string TimeSpanText(std::int64_t seconds);
// "e / r (c CPS)".
std::string PaceText(const TransferPace& pace);
// "%d / %d bytes".
std::string BytesText(LONG done, LONG total);
// " (m.k MB)" from a megabyte up, else " (k.h KB)".
std::string PackageSizeText(LONG size);
// The information and upgrade dialogs' remaining time and rate.
std::string PackageTimeText(const TransferPace& pace);
