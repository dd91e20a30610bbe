// Tests of window timers: under the test clock (order, replacement, handlers that kill timers or
// destroy their window, timers set from another thread) and under the real clock.
#include "platform/core/clock.h"
#include "platform/core/messages.h"

#include "platform/core/tests/test_window.h"

#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <utility>

using platform::TestClock;

namespace {

// Sets window timers and compares the WM_TIMER messages a recording window receives with the
// expected ids and times. Under the test clock, Advance fires what falls due and moves the clock
// to each deadline, so whole schedules can be compared exactly. Under the real clock the timers
// need a running event loop, which PumpUntil provides, and only lower bounds on the times are
// checked.
constexpr DWORD kStart = TestClock::kDefaultStartTick;

// (timer id, milliseconds since the clock was installed) of every WM_TIMER the window received.
std::vector<std::pair<WPARAM, DWORD>> Fired(const TestWindow& window) {
    std::vector<std::pair<WPARAM, DWORD>> out;
    for (const Received& r : window.received) {
        EXPECT_EQ(r.msg, WM_TIMER);
        out.emplace_back(r.wParam, r.tick - kStart);
    }
    return out;
}

using Firings = std::vector<std::pair<WPARAM, DWORD>>;

class TimersOnTestClock : public ::testing::Test {
protected:
    // Declared before the window, so the clock is in place when the window is built and is still
    // there when it is destroyed.
    TestClock clock;
    TestWindow window;
};

TEST_F(TimersOnTestClock, TwoPeriodsInterleaveInDeadlineOrderWithTheClockAtEachDeadline) {
    EXPECT_EQ(window.SetTimer(1, 300), 1u);
    EXPECT_EQ(window.SetTimer(2, 500), 2u);
    clock.Advance(299);
    EXPECT_TRUE(window.received.empty());
    // Brings the clock to 1500, where both timers fall due. Timer 1 goes first because it was set
    // first, and re-arming does not change that order.
    clock.Advance(1201);
    EXPECT_EQ(Fired(window),
              (Firings{{1, 300}, {2, 500}, {1, 600}, {1, 900}, {2, 1000}, {1, 1200}, {1, 1500}, {2, 1500}}));
    EXPECT_EQ(GetTickCount(), kStart + 1500);
}

TEST_F(TimersOnTestClock, KillTimerStopsOnlyThatTimer) {
    window.SetTimer(1, 100);
    window.SetTimer(2, 100);
    clock.Advance(100);
    EXPECT_EQ(window.KillTimer(1), TRUE);
    EXPECT_EQ(window.KillTimer(1), FALSE);
    EXPECT_EQ(window.KillTimer(99), FALSE);
    clock.Advance(200);
    EXPECT_EQ(Fired(window), (Firings{{1, 100}, {2, 100}, {2, 200}, {2, 300}}));
}

TEST_F(TimersOnTestClock, SettingAnIdAgainReplacesTheTimerAndRestartsItsPeriod) {
    window.SetTimer(1, 500);
    clock.Advance(300);
    // Set again at 300, the timer is next due at 1300; the old deadline of 500 is dropped, not
    // kept beside the new one.
    EXPECT_EQ(window.SetTimer(1, 1000), 1u);
    clock.Advance(2000);
    EXPECT_EQ(Fired(window), (Firings{{1, 1300}, {1, 2300}}));
}

TEST_F(TimersOnTestClock, ElapseIsClampedToTenMilliseconds) {
    window.SetTimer(1, 0);
    clock.Advance(30);
    EXPECT_EQ(Fired(window), (Firings{{1, 10}, {1, 20}, {1, 30}}));
    EXPECT_EQ(window.SetTimer(0, 100), 0u); // id 0 cannot be told from failure
}

TEST_F(TimersOnTestClock, AHandlerMayKillItsOwnTimerOrSetAnother) {
    // Timer 1 has already been re-armed for 200 when its handler runs, so the kill must remove
    // that new deadline. Timer 2 counts from the handler's time: 100 + 250 = 350, then 600 and
    // 850.
    window.onMessage = [&](UINT, WPARAM id, LPARAM) {
        if (id == 1) {
            window.KillTimer(1);
            window.SetTimer(2, 250); // falls due inside the same Advance
        }
        return 0;
    };
    window.SetTimer(1, 100);
    clock.Advance(1000);
    EXPECT_EQ(Fired(window), (Firings{{1, 100}, {2, 350}, {2, 600}, {2, 850}}));
}

TEST_F(TimersOnTestClock, AHandlerMayDestroyItsWindow) {
    auto doomed = std::make_unique<TestWindow>();
    // Counted outside the window, whose own record is destroyed with it.
    int doomedCalls = 0;
    doomed->onMessage = [&](UINT, WPARAM, LPARAM) {
        ++doomedCalls;
        doomed.reset();
        return 0;
    };
    // Both of the doomed window's timers fall due together with the other window's.
    doomed->SetTimer(1, 100);
    window.SetTimer(1, 100);
    doomed->SetTimer(2, 100);
    clock.Advance(200);
    // The doomed window's first timer was set first and so fires first; destroying the window must
    // also drop its second timer, already due at the same moment.
    EXPECT_EQ(doomedCalls, 1);
    EXPECT_EQ(Fired(window), (Firings{{1, 100}, {1, 200}}));
}

TEST_F(TimersOnTestClock, TimersSetAndKilledFromAnotherThreadFireOnTheUiThread) {
    const HWND hwnd = window.GetSafeHwnd();
    // The thread works through the handle alone, and the join ensures that both timers are set and
    // one is killed before the clock moves.
    std::thread([hwnd] {
        SetTimer(hwnd, 3, 200);
        SetTimer(hwnd, 4, 200);
        KillTimer(hwnd, 4);
    }).join();
    clock.Advance(200);
    ASSERT_EQ(Fired(window), (Firings{{3, 200}}));
    EXPECT_EQ(window.received[0].thread, std::this_thread::get_id());
}

TEST(TimersOnRealClock, ATimerFiresThroughTheEventLoopUntilKilled) {
    TestWindow window;
    const DWORD set = GetTickCount();
    window.SetTimer(1, 20);
    ASSERT_TRUE(PumpUntil([&] { return window.received.size() >= 3; }));
    window.KillTimer(1);
    for (std::size_t i = 0; i < window.received.size(); ++i) {
        // Firing i may not come before i + 1 whole periods, so the third is at 60 ms or later.
        // Lateness is allowed, since the event loop may be delayed.
        EXPECT_GE(window.received[i].tick - set, 20 * (i + 1)) << "firing " << i; // never early
    }
    const std::size_t fired = window.received.size();
    // The condition never holds, so the loop runs for the full 100 ms, five periods in which a
    // surviving timer would show itself.
    PumpUntil([] { return false; }, 100);
    EXPECT_EQ(window.received.size(), fired);
}

TEST(TimersOnRealClock, ATimerSetFromAnotherThreadFires) {
    TestWindow window;
    const HWND hwnd = window.GetSafeHwnd();
    // The timer is set off the thread that runs the event loop, so that loop must still pick up
    // the new deadline.
    std::thread([hwnd] { SetTimer(hwnd, 7, 20); }).join();
    ASSERT_TRUE(PumpUntil([&] { return !window.received.empty(); }));
    EXPECT_EQ(window.received[0].wParam, 7u);
    EXPECT_EQ(window.received[0].thread, std::this_thread::get_id());
}

TEST(TimersOnRealClock, ATimerKeepsItsRemainingDelayWhenTheTestClockGoes) {
    TestWindow window;
    {
        // The inner scope removes the test clock while the timer is pending, so the rest of its
        // delay has to pass in real time. The three-second limit is far below the full minute.
        TestClock clock;
        window.SetTimer(1, 60'000);
        clock.Advance(59'980);
    }
    // 20 ms remain; left on the test clock's scale it would wait another minute.
    EXPECT_TRUE(PumpUntil([&] { return !window.received.empty(); }, 3000));
}

} // namespace
