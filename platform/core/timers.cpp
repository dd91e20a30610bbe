// timers.cpp: window timers. One table of (window, id) -> period and next deadline on the process
// clock; whoever drives the clock (the real-clock QTimer in dispatcher.cpp, or TestClock::Advance)
// takes due timers from it one at a time and fires them. A timer is re-armed before its handler
// runs, so the handler may kill or set timers or destroy its window.
#include "platform/core/core_internal.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

namespace platform::detail {
namespace {

constexpr UINT kMinElapse = 10;
constexpr UINT kMaxElapse = 0x7FFFFFFF;

struct Timer {
    std::int64_t elapse;
    std::int64_t due;
    std::uint64_t order; // when it was set: breaks ties between equal deadlines
};

using Key = std::pair<HWND, UINT_PTR>;

std::mutex gMutex;
std::map<Key, Timer> gTimers;
std::uint64_t gNextOrder = 0;

// Earliest deadline first, then the timer set first.
std::map<Key, Timer>::iterator Earliest() {
    return std::min_element(gTimers.begin(), gTimers.end(), [](const auto& a, const auto& b) {
        return std::pair(a.second.due, a.second.order) < std::pair(b.second.due, b.second.order);
    });
}

} // namespace

void KillWindowTimers(HWND hwnd) {
    {
        std::lock_guard lock(gMutex);
        std::erase_if(gTimers, [hwnd](const auto& entry) { return entry.first.first == hwnd; });
    }
    TimersChanged();
}

std::optional<DueTimer> TakeDueTimer(std::int64_t limit) {
    std::lock_guard lock(gMutex);
    const auto it = Earliest();
    if (it == gTimers.end() || it->second.due > limit) {
        return std::nullopt;
    }
    Timer& timer = it->second;
    const DueTimer taken{it->first.first, it->first.second, timer.due};
    // Keep the period's cadence; a timer already a whole period late fires once and starts afresh.
    const std::int64_t now = std::max(timer.due, NowMs());
    timer.due = timer.due + timer.elapse > now ? timer.due + timer.elapse : now + timer.elapse;
    return taken;
}

void FireTimer(const DueTimer& timer) {
    // A window can vanish between being checked in SetTimer and the timer being stored.
    if (!IsLiveWindow(timer.hwnd)) {
        KillTimer(timer.hwnd, timer.id);
        return;
    }
    DeliverMessage(timer.hwnd, WM_TIMER, timer.id, 0);
}

std::optional<std::int64_t> NextTimerDue() {
    std::lock_guard lock(gMutex);
    const auto it = Earliest();
    if (it == gTimers.end()) {
        return std::nullopt;
    }
    return it->second.due;
}

void ShiftTimers(std::int64_t delta) {
    std::lock_guard lock(gMutex);
    for (auto& entry : gTimers) {
        entry.second.due += delta;
    }
}

} // namespace platform::detail

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs) {
    using namespace platform::detail;
    if (id == 0 || !IsLiveWindow(hwnd)) {
        return 0;
    }
    const std::int64_t elapse = std::clamp(elapseMs, kMinElapse, kMaxElapse);
    {
        std::lock_guard lock(gMutex);
        gTimers[{hwnd, id}] = Timer{elapse, NowMs() + elapse, gNextOrder++};
    }
    TimersChanged();
    return id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    using namespace platform::detail;
    std::size_t removed = 0;
    {
        std::lock_guard lock(gMutex);
        removed = gTimers.erase({hwnd, id});
    }
    if (removed == 0) {
        return FALSE;
    }
    TimersChanged();
    return TRUE;
}
