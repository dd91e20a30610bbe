// Tests of the process clock: tick count, wall time and their test replacement.
#include "platform/core/clock.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace std::chrono;
using platform::TestClock;

namespace {

// Constructing a TestClock replaces the process clock, Advance moves it by milliseconds, and
// leaving the scope brings the real clock back. The tests read it through GetTickCount, WallNow
// and LocalNow, so tick count and wall time are checked against the same advances.
TEST(TestClock, TickCountStandsStillAndWrapsLikeWindows) {
    TestClock clock(0xFFFFFF00u);
    EXPECT_EQ(GetTickCount(), 0xFFFFFF00u);
    EXPECT_EQ(GetTickCount(), 0xFFFFFF00u);
    clock.Advance(0xFF);
    EXPECT_EQ(GetTickCount(), 0xFFFFFFFFu);
    // 0xFFFFFFFF + 0x81 is 0x100000080, which leaves 0x80 in 32 bits.
    clock.Advance(0x81);
    EXPECT_EQ(GetTickCount(), 0x80u);
    EXPECT_EQ(GetTickCount() - 0xFFFFFF00u, 0x180u); // elapsed time by subtraction survives the wrap
}

TEST(TestClock, WallTimeAdvancesWithTheClockAndCanBeSet) {
    // LocalNow depends on the process time zone; UTC makes the expected hour the same on any
    // machine.
    setenv("TZ", "UTC", 1);
    tzset();
    TestClock clock;
    clock.SetWallTime(sys_days{1998y / March / 1} + 12h + 34min + 56s);
    clock.Advance(2500);
    EXPECT_EQ(platform::WallNow(), sys_days{1998y / March / 1} + 12h + 34min + 58s + 500ms);

    const std::tm local = platform::LocalNow();
    // tm_year counts from 1900 and tm_mon from 0, so 98 and 2 mean March 1998.
    EXPECT_EQ(local.tm_year, 98);
    EXPECT_EQ(local.tm_mon, 2);
    EXPECT_EQ(local.tm_mday, 1);
    EXPECT_EQ(local.tm_hour, 12);
    EXPECT_EQ(local.tm_min, 34);
    EXPECT_EQ(local.tm_sec, 58);
}

TEST(TestClock, OnlyOneAtATimeAndTheRealClockReturns) {
    {
        TestClock clock(5);
        // The failed construction must leave the first clock installed, as the tick count of 5
        // then shows.
        EXPECT_THROW(TestClock second, std::logic_error);
        EXPECT_EQ(GetTickCount(), 5u);
    }
    const auto real =
        static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    EXPECT_LE(real - GetTickCount(), 1000u);
    const auto wall = system_clock::now() - platform::WallNow();
    EXPECT_LT(wall < 0s ? -wall : wall, 1s);
}

} // namespace
