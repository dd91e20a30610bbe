// clock.cpp: the process clock, real or test. The real clock is the monotonic clock (milliseconds
// since boot, like Windows' tick count) and the system wall clock; a TestClock keeps its own time in
// atomics so other threads may read it while a test advances it.
#include "platform/core/clock.h"

#include "platform/core/core_internal.h"

#include <atomic>
#include <stdexcept>

namespace platform {
namespace {

using std::chrono::duration_cast;
using std::chrono::milliseconds;
using std::chrono::system_clock;

std::atomic<bool> gTestInstalled{false};
std::atomic<std::int64_t> gTestNow{0};
// GetTickCount = low 32 bits of (now + gTickOffset); wall time in ms since the epoch = now + gWallOffset.
std::atomic<std::uint32_t> gTickOffset{0};
std::atomic<std::int64_t> gWallOffset{0};

std::int64_t RealNowMs() {
    return duration_cast<milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::int64_t RealWallMs() {
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

namespace detail {

std::int64_t NowMs() {
    return gTestInstalled.load() ? gTestNow.load() : RealNowMs();
}

bool TestClockInstalled() {
    return gTestInstalled.load();
}

} // namespace detail

system_clock::time_point WallNow() {
    if (!gTestInstalled.load()) {
        return system_clock::now();
    }
    return system_clock::time_point(milliseconds(gTestNow.load() + gWallOffset.load()));
}

std::tm LocalTime(system_clock::time_point when) {
    const std::time_t seconds = system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

TestClock::TestClock(DWORD startTick) {
    if (gTestInstalled.load()) {
        throw std::logic_error("a TestClock is already installed");
    }
    // Test time continues from the real time, so timers already set keep their remaining delays.
    const std::int64_t now = RealNowMs();
    gTestNow.store(now);
    gTickOffset.store(startTick - static_cast<std::uint32_t>(now));
    gWallOffset.store(RealWallMs() - now);
    gTestInstalled.store(true);
    detail::TimersChanged();
    detail::MmTimersChanged();
}

TestClock::~TestClock() {
    detail::ShiftTimers(RealNowMs() - gTestNow.load());
    detail::ShiftMmTimers(RealNowMs() - gTestNow.load());
    gTestInstalled.store(false);
    detail::TimersChanged();
    detail::MmTimersChanged();
}

void TestClock::Advance(DWORD ms) {
    const std::int64_t target = gTestNow.load() + ms;
    for (;;) {
        // A multimedia timer goes first when it is due before the next window timer.
        const auto mmDue = detail::NextMmTimerDue();
        const auto windowDue = detail::NextTimerDue();
        if (mmDue && *mmDue <= target && (!windowDue || *mmDue < *windowDue)) {
            if (*mmDue > gTestNow.load()) {
                gTestNow.store(*mmDue);
            }
            detail::RunDueMmTimer(*mmDue);
            continue;
        }
        const auto timer = detail::TakeDueTimer(target);
        if (!timer) {
            break;
        }
        if (timer->due > gTestNow.load()) {
            gTestNow.store(timer->due);
        }
        detail::FireTimer(*timer);
    }
    gTestNow.store(target);
}

void TestClock::SetWallTime(system_clock::time_point now) {
    gWallOffset.store(duration_cast<milliseconds>(now.time_since_epoch()).count() - gTestNow.load());
}

} // namespace platform

DWORD GetTickCount() {
    if (!platform::gTestInstalled.load()) {
        return static_cast<DWORD>(platform::RealNowMs());
    }
    return static_cast<DWORD>(platform::gTestNow.load()) + platform::gTickOffset.load();
}
