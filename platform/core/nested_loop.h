// nested_loop.h: what a loop of its own on the user-interface thread needs while it waits inside a
// message handler (a menu text still arriving, a service that has not confirmed its start, a second
// click): one pass over what is pending, a wait that sleeps until something arrives instead of
// spinning, and a watch that notices the main window being closed meanwhile. A message such a loop
// dispatches may destroy the very window that runs it, so its owner checks after every pass that it
// still exists before it touches anything of its own.
#pragma once

#include "platform/core/messages.h"

#include <functional>
#include <vector>

namespace platform {

// Runs once what is pending for the user-interface thread: posted messages, window events (input,
// paint), window timers due on the real clock. Does nothing on another thread.
void PumpPendingMessages();

// Sleeps until something arrives for the user-interface thread, or at most maxMs of real time, then
// runs what is pending as PumpPendingMessages does. Timers on a TestClock do not wake it: a test that
// drives the clock does so from something it has queued.
void WaitForMessages(int maxMs);

// While a CloseWatch lives, a WM_CLOSE posted to any window is held back instead of delivered, and a
// close of a top-level message window (the main window's close box, or the close a quit signal
// makes) is noticed once the window has accepted it. The loop that holds the watch ends its wait when
// Closing() says so; when the last watch ends, the held WM_CLOSE messages are posted again, so that
// they reach their windows after the loops have unwound. Watches nest; user-interface thread only.
class CloseWatch {
public:
    CloseWatch();
    ~CloseWatch();
    CloseWatch(const CloseWatch&) = delete;
    CloseWatch& operator=(const CloseWatch&) = delete;

    // A WM_CLOSE was held, or a top-level message window closed, since this watch began.
    bool Closing() const;

private:
    std::size_t heldAtStart_;
    unsigned closesAtStart_;
};

// Runs `work` at once when no CloseWatch lives. Otherwise it is held like a WM_CLOSE and posted when
// the last watch ends, so that it runs once the handlers around the loops have returned: the unload
// of a module whose code may be among them (user-interface thread only).
void RunAfterLoops(std::function<void()> work);

} // namespace platform
