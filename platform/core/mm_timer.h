// mm_timer.h: one-shot multimedia timers on the process clock (clock.h): after a delay in
// milliseconds a callback runs with the timer's id and the caller's value. Under the real clock the
// callbacks run on one timer thread of the process; under a TestClock they run inside Advance, in
// deadline order with window timers, with the clock standing at each timer's deadline, so a test
// sees the exact schedule. The resolution calls are accepted and change nothing. Any thread may set
// and kill timers; killing one never waits for a callback that is already running.
#pragma once

#include "platform/core/mmresult.h"

namespace platform {

constexpr UINT TIME_ONESHOT = 0x0000;
constexpr UINT TIME_CALLBACK_FUNCTION = 0x0000;

struct TIMECAPS {
    UINT wPeriodMin;
    UINT wPeriodMax;
};

using LPTIMECALLBACK = void (*)(UINT timerId, UINT msg, DWORD_PTR user, DWORD_PTR reserved1,
                                DWORD_PTR reserved2);

MMRESULT timeGetDevCaps(TIMECAPS* caps, UINT size);
MMRESULT timeBeginPeriod(UINT period);
MMRESULT timeEndPeriod(UINT period);

// A one-shot timer: `callback` runs once, `delayMs` from now (wPeriodMin to wPeriodMax). The id, or
// 0 when the delay is out of range, no callback is given or a periodic timer is asked for.
UINT timeSetEvent(UINT delayMs, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags);
// TIMERR_NOERROR, or MMSYSERR_INVALPARAM when no such timer is armed.
MMRESULT timeKillEvent(UINT timerId);

} // namespace platform
