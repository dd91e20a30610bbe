// line_waits.cpp: the paced steps and their timer.
#include "controls/linkward/line_waits.h"

#include <utility>

// The wait counts from the end of the step before, not from this call. A step that calls this
// while running only queues: the loop in RunDue or Finish that runs it takes the new step up
// afterwards.
void LineWaits::Then(DWORD waitMs, std::function<void()> action) {
    steps_.push_back({waitMs, std::move(action)});
    if (!running_ && !timerArmed_) {
        RunDue();
    }
}

void LineWaits::OnTimer() {
    port_.StopDriverTimer(timerId_);
    if (!timerArmed_) {
        return; // a tick of a wait cancelled since
    }
    timerArmed_ = false;
    // The first step's wait is over, so it becomes 0, the value RunDue takes as due.
    if (!steps_.empty()) {
        steps_.front().waitMs = 0;
    }
    RunDue();
}

void LineWaits::RunDue() {
    running_ = true;
    while (!steps_.empty() && steps_.front().waitMs == 0) {
        // Moved out and popped before the call, because the action may itself queue steps or call
        // Cancel, which would destroy it in the queue while it runs.
        std::function<void()> action = std::move(steps_.front().action);
        steps_.pop_front();
        action();
    }
    running_ = false;
    // Waits are timed one by one: with steps of 0, 200 and 500 ms, the first runs now and the
    // timer is set to 200; the 500 starts after the second has run.
    if (!steps_.empty() && !timerArmed_) {
        timerArmed_ = true;
        port_.StartDriverTimer(timerId_, steps_.front().waitMs);
    }
}

void LineWaits::Finish() {
    if (timerArmed_) {
        port_.StopDriverTimer(timerId_);
        timerArmed_ = false;
    }
    for (Step& step : steps_) {
        step.waitMs = 0;
    }
    // Steps queued while finishing run at once too.
    running_ = true;
    while (!steps_.empty()) {
        std::function<void()> action = std::move(steps_.front().action);
        steps_.pop_front();
        action();
        // The action may have queued steps with waits of their own.
        for (Step& step : steps_) {
            step.waitMs = 0;
        }
    }
    running_ = false;
}

void LineWaits::Cancel() {
    steps_.clear();
    if (timerArmed_) {
        port_.StopDriverTimer(timerId_);
        timerArmed_ = false;
    }
}
