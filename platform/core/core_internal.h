// core_internal.h: how the parts of platform_core reach each other (window table, message queue,
// timer table, clock). Not for use outside platform/core.
#pragma once

#include "platform/core/messages.h"

#include <cstdint>
#include <optional>

namespace platform::detail {

// Clock (clock.cpp): milliseconds on a 64-bit scale that never wraps; the test clock's or the real one.
std::int64_t NowMs();
bool TestClockInstalled();

// Window table (window_table.cpp).
HWND RegisterWindow(MessageWindow* window);
void UnregisterWindow(HWND hwnd);
bool IsLiveWindow(HWND hwnd);
// Calls the window's WindowProc if the window still exists; 0 otherwise. User-interface thread only.
LRESULT DeliverMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Close watch (nested_loop.cpp): true when a posted message is a WM_CLOSE that a watch holds back.
bool HoldPostedClose(HWND hwnd, UINT msg);

// Message queue (dispatcher.cpp).
bool OnUiThread();
// Creates the queue's receiver when called on the thread of an existing QCoreApplication; windows
// call it as they are made, so that other threads find it there.
void EnsureDispatcher();
// The set of timers or the clock changed: re-arm the real-clock timer (from any thread).
void TimersChanged();

// Timer table (timers.cpp).
struct DueTimer {
    HWND hwnd;
    UINT_PTR id;
    std::int64_t due;
};
void KillWindowTimers(HWND hwnd);
// Finds the earliest timer due at or before `limit`, re-arms it for its next period and returns it
// as it was; the caller then fires it with FireTimer.
std::optional<DueTimer> TakeDueTimer(std::int64_t limit);
void FireTimer(const DueTimer& timer);
std::optional<std::int64_t> NextTimerDue();
// Moves every deadline by `delta` (the clock changed scale).
void ShiftTimers(std::int64_t delta);

// Multimedia timers (mm_timer.cpp).
std::optional<std::int64_t> NextMmTimerDue();
// Takes the earliest multimedia timer due at or before `limit` and runs its callback; false if none.
bool RunDueMmTimer(std::int64_t limit);
void ShiftMmTimers(std::int64_t delta);
// The clock was replaced or restored: the timer thread looks again.
void MmTimersChanged();

} // namespace platform::detail
