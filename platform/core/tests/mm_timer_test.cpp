// Tests of the one-shot multimedia timers: the exact schedule under the test clock (deadline order,
// re-arming from a callback, interleaving with window timers, killing), and the timer thread under
// the real clock.
#include "platform/core/clock.h"
#include "platform/core/mm_timer.h"

#include "platform/core/tests/test_window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

using namespace platform;

namespace {

// Arms one-shot timers that share the callback Record, which appends to one global log, and then
// compares that log with the expected schedule. Under the test clock nothing runs until Advance,
// so times are exact and the log can be read without its lock afterwards. Under the real clock the
// callback runs on another thread, so the log is read under its mutex and delays are only bounded
// from below.
constexpr DWORD kStart = TestClock::kDefaultStartTick;

struct Log {
    std::mutex mutex;
    std::vector<std::pair<DWORD_PTR, DWORD>> runs; // (user value, ms since start)
    UINT rearmDelay = 0;                           // a callback with user 100 arms this once more
    std::thread::id thread;
};
Log gLog;

// The lock is still held when timeSetEvent is called and the mutex is not recursive, so arming a
// timer must not run a callback inline. The new timer carries 101, not 100, which ends the chain
// after one re-arm.
void Record(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    std::lock_guard lock(gLog.mutex);
    gLog.runs.emplace_back(user, GetTickCount() - kStart);
    gLog.thread = std::this_thread::get_id();
    if (user == 100 && gLog.rearmDelay != 0) {
        timeSetEvent(gLog.rearmDelay, 1, &Record, 101, TIME_ONESHOT);
    }
}

class MmTimersOnTestClock : public ::testing::Test {
protected:
    // The log is global and outlives each test, so entries left by an earlier one must go first.
    void SetUp() override {
        std::lock_guard lock(gLog.mutex);
        gLog.runs.clear();
        gLog.rearmDelay = 0;
    }
    TestClock clock;
};

TEST_F(MmTimersOnTestClock, AdvanceRunsDueCallbacksInDeadlineOrderAtTheirDeadlines) {
    ASSERT_NE(timeSetEvent(30, 1, &Record, 3, TIME_ONESHOT), 0u);
    ASSERT_NE(timeSetEvent(10, 1, &Record, 1, TIME_ONESHOT), 0u);
    ASSERT_NE(timeSetEvent(10, 1, &Record, 2, TIME_ONESHOT), 0u);
    clock.Advance(9);
    EXPECT_TRUE(gLog.runs.empty());
    // The clock ends at 109, yet the callbacks must read 10, 10 and 30: it has to stop at each
    // deadline. At the tie, the timer armed first runs first.
    clock.Advance(100);
    EXPECT_EQ(gLog.runs, (std::vector<std::pair<DWORD_PTR, DWORD>>{{1, 10}, {2, 10}, {3, 30}}));
    clock.Advance(1000); // one-shot: nothing again
    EXPECT_EQ(gLog.runs.size(), 3u);
}

TEST_F(MmTimersOnTestClock, ACallbackThatArmsAnotherTimerSeesItRunInTheSameAdvance) {
    gLog.rearmDelay = 7;
    timeSetEvent(5, 1, &Record, 100, TIME_ONESHOT);
    // The first callback runs at 5 and arms 7 ms from there, giving 12, exactly the end of the
    // advance, which still counts as due.
    clock.Advance(12);
    EXPECT_EQ(gLog.runs, (std::vector<std::pair<DWORD_PTR, DWORD>>{{100, 5}, {101, 12}}));
}

TEST_F(MmTimersOnTestClock, WindowTimersAndMultimediaTimersShareOneSchedule) {
    TestWindow window;
    // 999 marks the window timer's entries in the shared log. Its next firing would be at 40, past
    // the advance.
    window.onMessage = [](UINT, WPARAM, LPARAM) {
        std::lock_guard lock(gLog.mutex);
        gLog.runs.emplace_back(999, GetTickCount() - kStart);
        return LRESULT{0};
    };
    window.SetTimer(1, 20);
    timeSetEvent(15, 1, &Record, 1, TIME_ONESHOT);
    timeSetEvent(25, 1, &Record, 2, TIME_ONESHOT);
    clock.Advance(30);
    EXPECT_EQ(gLog.runs, (std::vector<std::pair<DWORD_PTR, DWORD>>{{1, 15}, {999, 20}, {2, 25}}));
}

TEST_F(MmTimersOnTestClock, KilledTimersDoNotRunAndBadRequestsAreRefused) {
    const UINT id = timeSetEvent(10, 1, &Record, 1, TIME_ONESHOT);
    EXPECT_EQ(timeKillEvent(id), TIMERR_NOERROR);
    EXPECT_EQ(timeKillEvent(id), MMSYSERR_INVALPARAM);
    clock.Advance(50);
    EXPECT_TRUE(gLog.runs.empty());
    EXPECT_EQ(timeSetEvent(0, 1, &Record, 1, TIME_ONESHOT), 0u);
    EXPECT_EQ(timeSetEvent(10, 1, nullptr, 1, TIME_ONESHOT), 0u);
    EXPECT_EQ(timeSetEvent(10, 1, &Record, 1, 1 /* periodic */), 0u);
    TIMECAPS caps{};
    EXPECT_EQ(timeGetDevCaps(&caps, sizeof caps), TIMERR_NOERROR);
    EXPECT_EQ(caps.wPeriodMin, 1u);
    EXPECT_EQ(timeBeginPeriod(1), TIMERR_NOERROR);
    EXPECT_EQ(timeEndPeriod(1), TIMERR_NOERROR);
}

TEST(MmTimersOnRealClock, CallbacksRunOnTheTimerThreadAfterTheirDelay) {
    {
        std::lock_guard lock(gLog.mutex);
        gLog.runs.clear();
        gLog.rearmDelay = 0;
    }
    const DWORD start = GetTickCount();
    // Due before the timer that stays, so a failed kill would show up in the log.
    const UINT killed = timeSetEvent(20, 1, &Record, 2, TIME_ONESHOT);
    timeSetEvent(40, 1, &Record, 1, TIME_ONESHOT);
    timeKillEvent(killed);
    // Polls for about two seconds at most, sleeping without the lock so that the callback can
    // record.
    for (int i = 0; i < 200; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::lock_guard lock(gLog.mutex);
        if (!gLog.runs.empty()) {
            break;
        }
    }
    std::lock_guard lock(gLog.mutex);
    ASSERT_EQ(gLog.runs.size(), 1u);
    EXPECT_EQ(gLog.runs[0].first, 1u);
    // Adding kStart back restores the raw tick; unsigned wrap-around cancels out even if the tick
    // was below kStart.
    EXPECT_GE(gLog.runs[0].second + kStart - start, 40u);
    EXPECT_NE(gLog.thread, std::this_thread::get_id());
}

} // namespace
