// mm_timer.cpp: the one-shot timer table and the timer thread. The table is keyed by id; the thread
// sleeps until the earliest deadline (or a change) and runs due callbacks outside the table's lock,
// so a callback may set or kill timers. While a TestClock is installed the thread leaves every timer
// to TestClock::Advance, which takes them through TakeDueMmTimer.
#include "platform/core/mm_timer.h"

#include "platform/core/core_internal.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {
namespace {

// Keeps armed timers in one vector guarded by gMutex. timeSetEvent adds entries and timeKillEvent
// removes them; the thread's loop or RunDueMmTimer takes out the earliest due entry and calls it
// after releasing the lock. An entry leaves the table before its callback starts, so it fires
// once, and a kill arriving later finds nothing. Setting or killing a timer notifies gChanged so
// that the thread works out its sleep again; ShiftMmTimers moves deadlines without waking it,
// which MmTimersChanged does.
constexpr UINT kPeriodMin = 1;
constexpr UINT kPeriodMax = 1'000'000;

struct MmTimer {
    UINT id;
    std::int64_t due;
    // Breaks ties between equal deadlines: two timers due at 500 fire in the order they were set.
    std::uint64_t order;
    LPTIMECALLBACK callback;
    DWORD_PTR user;
};

std::mutex gMutex;
std::condition_variable gChanged;
std::vector<MmTimer> gTimers;
UINT gNextId = 1;
std::uint64_t gNextOrder = 0;

// Call with gMutex held, and use the iterator before releasing it. An empty table gives end().
std::vector<MmTimer>::iterator Earliest() {
    return std::min_element(gTimers.begin(), gTimers.end(), [](const MmTimer& a, const MmTimer& b) {
        return std::pair(a.due, a.order) < std::pair(b.due, b.order);
    });
}

void Run(const MmTimer& timer) {
    timer.callback(timer.id, 0, timer.user, 0, 0);
}

// The process's timer thread, started with the first timer and joined at exit.
class TimerThread {
public:
    TimerThread() : thread_([this] { Loop(); }) {}
    ~TimerThread() {
        {
            // Set under the lock so the change cannot fall between the loop's test of stop_ and
            // its wait, where the notification would be lost.
            std::lock_guard lock(gMutex);
            stop_ = true;
        }
        gChanged.notify_all();
        thread_.join();
    }

private:
    void Loop() {
        std::unique_lock lock(gMutex);
        while (!stop_) {
            const auto it = Earliest();
            if (detail::TestClockInstalled() || it == gTimers.end()) {
                // No deadline to sleep for here, so a notification must end this wait, including
                // one after a TestClock comes or goes.
                gChanged.wait(lock);
                continue;
            }
            const std::int64_t wait = it->due - detail::NowMs();
            if (wait > 0) {
                // May end early, so the loop starts over: while it sleeps 400 ms for one timer, a
                // new 50 ms timer wakes it and becomes the earliest.
                gChanged.wait_for(lock, std::chrono::milliseconds(wait));
                continue;
            }
            // Copied because the erase invalidates the iterator and the callback runs unlocked.
            const MmTimer due = *it;
            gTimers.erase(it);
            lock.unlock();
            Run(due);
            lock.lock();
        }
    }

    // Declared before thread_, so it is initialised before the new thread reads it in Loop.
    bool stop_ = false;
    std::thread thread_;
};

void StartThread() {
    static TimerThread thread;
}

} // namespace

namespace detail {

std::optional<std::int64_t> NextMmTimerDue() {
    std::lock_guard lock(gMutex);
    const auto it = Earliest();
    if (it == gTimers.end()) {
        return std::nullopt;
    }
    return it->due;
}

// Runs at most one timer due at or before limit. Searching afresh on every call lets a timer set
// by one callback be found by the next call.
bool RunDueMmTimer(std::int64_t limit) {
    MmTimer due{};
    {
        std::lock_guard lock(gMutex);
        const auto it = Earliest();
        if (it == gTimers.end() || it->due > limit) {
            return false;
        }
        due = *it;
        gTimers.erase(it);
    }
    Run(due);
    return true;
}

void ShiftMmTimers(std::int64_t delta) {
    std::lock_guard lock(gMutex);
    for (MmTimer& timer : gTimers) {
        timer.due += delta;
    }
}

void MmTimersChanged() {
    gChanged.notify_all();
}

} // namespace detail

MMRESULT timeGetDevCaps(TIMECAPS* caps, UINT size) {
    if (caps == nullptr || size < sizeof(TIMECAPS)) {
        return TIMERR_NOCANDO;
    }
    caps->wPeriodMin = kPeriodMin;
    caps->wPeriodMax = kPeriodMax;
    return TIMERR_NOERROR;
}

MMRESULT timeBeginPeriod(UINT) {
    return TIMERR_NOERROR;
}

MMRESULT timeEndPeriod(UINT) {
    return TIMERR_NOERROR;
}

UINT timeSetEvent(UINT delayMs, UINT, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags) {
    if (callback == nullptr || delayMs < kPeriodMin || delayMs > kPeriodMax || (flags & 1) != 0) {
        return 0;
    }
    StartThread();
    UINT id = 0;
    {
        std::lock_guard lock(gMutex);
        id = gNextId++;
        // Skips 0 when the counter wraps, since 0 is timeSetEvent's failure result.
        if (gNextId == 0) {
            gNextId = 1;
        }
        gTimers.push_back({id, detail::NowMs() + delayMs, gNextOrder++, callback, user});
    }
    gChanged.notify_all();
    return id;
}

MMRESULT timeKillEvent(UINT timerId) {
    std::size_t removed = 0;
    {
        std::lock_guard lock(gMutex);
        removed = std::erase_if(gTimers, [timerId](const MmTimer& timer) { return timer.id == timerId; });
    }
    if (removed == 0) {
        return MMSYSERR_INVALPARAM;
    }
    gChanged.notify_all();
    return TIMERR_NOERROR;
}

} // namespace platform
