// clock.h: the one clock of the process. GetTickCount and the wall time come from here, and window
// timers (messages.h) run on it, so a test that installs a TestClock drives every wait of the system
// (watchdogs, modem waits, dialog clocks) without sleeping.
#pragma once

#include "platform/core/wintypes.h"

#include <chrono>
#include <ctime>

// Milliseconds since an arbitrary start, wrapping at 2^32 like Windows: compare ticks by
// subtracting them (DWORD arithmetic), never by < or >.
DWORD GetTickCount();

namespace platform {

std::chrono::system_clock::time_point WallNow();
// The wall time broken down in the local time zone (tm_year from 1900, tm_mon from 0, as localtime).
std::tm LocalTime(std::chrono::system_clock::time_point when);
inline std::tm LocalNow() {
    return LocalTime(WallNow());
}

// Replaces the process clock while it lives (one at a time; a second throws std::logic_error).
// Time stands still until Advance moves it. Use it on the user-interface thread; other threads may
// read the clock and set timers meanwhile.
class TestClock {
public:
    static constexpr DWORD kDefaultStartTick = 1'000'000;

    explicit TestClock(DWORD startTick = kDefaultStartTick);
    ~TestClock();
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    // Moves time forward by ms, firing every timer (window timers, and the multimedia timers of
    // mm_timer.h) that falls due on the way in deadline order
    // (timers due at the same moment in the order they were set). While a handler runs the clock
    // stands at that timer's due time; a repeating timer fires once per period it passes.
    void Advance(DWORD ms);
    // The wall time goes on from `now` as the clock advances.
    void SetWallTime(std::chrono::system_clock::time_point now);
};

} // namespace platform
