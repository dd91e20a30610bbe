// line_waits.h: the serial line's paced steps: "drop DTR, 200 ms later raise it", "+", 200 ms, "+"
// and the like, run one after another on a timer of the driver's window instead of holding the
// user-interface thread. A step may queue further steps (the hang-up decides on its next pass after
// looking at the carrier). User-interface thread only.
#pragma once

#include "controls/linkward/driver_port.h"

#include <deque>
#include <functional>

class LineWaits {
public:
    LineWaits(DriverPort& port, UINT timerId) : port_(port), timerId_(timerId) {}

    // Queues an action to run waitMs after the step before it (at once when nothing waits).
    void Then(DWORD waitMs, std::function<void()> action);
    bool Busy() const { return !steps_.empty(); }
    // The window's timer: the next step is due.
    void OnTimer();
    // Runs every step left, and those they queue, at once without waiting.
    void Finish();
    // Drops every step left.
    void Cancel();

private:
    struct Step {
        DWORD waitMs;
        std::function<void()> action;
    };

    // Runs the steps that are due; arms the timer for the first that is not.
    void RunDue();

    DriverPort& port_;
    UINT timerId_;
    std::deque<Step> steps_;
    bool running_ = false;
    bool timerArmed_ = false;
};
