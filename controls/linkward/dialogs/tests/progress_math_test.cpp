// progress_math_test.cpp: the progress dialogs' numbers and texts: percentages, remaining time and
// rate, time spans and package sizes.
#include "controls/linkward/dialogs/progress_math.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

// Checks the progress dialogs' arithmetic and texts against fixed numbers. The pace results come
// from two clock readings in seconds, and the text functions format such a pace or a plain count.
// The expected strings pin the exact spacing and CP949 bytes.
TEST(ProgressMathTest, PercentTruncatesAndSurvivesOddSizes) {
    EXPECT_EQ(ProgressPercent(50, 200), 25);
    EXPECT_EQ(ProgressPercent(199, 200), 99);
    EXPECT_EQ(ProgressPercent(200, 200), 100);
    EXPECT_EQ(ProgressPercent(5, 0), 0);
    EXPECT_EQ(ProgressPercent(INT_MAX, 1), INT_MAX);
}

TEST(ProgressMathTest, PaceFollowsPositionAndElapsedTime) {
    struct Case {
        // Remaining time is the bytes left times the elapsed seconds over the bytes received: (200
        // - 50) * 5 / 50 = 15.
        LONG size, position, elapsed;
        std::int64_t remaining;
        LONG rate;
        bool measured;
    };
    for (const Case c : {
             Case{100, 5, 10, 190, 900, true},                              // below one character a second
             Case{200, 50, 5, 15, 10, true}, Case{200, 0, 5, 0, 0, false},  // nothing received yet
             Case{200, 50, 0, 0, 0, false},                                 // within the first second
             Case{2'000'000'000, 1, 2'000, 3'999'999'998'000LL, 900, true}, // no 32-bit overflow
         }) {
        const TransferPace pace = MeasurePace(c.size, c.position, 1000, 1000 + c.elapsed);
        EXPECT_EQ(pace.elapsed, c.elapsed);
        EXPECT_EQ(pace.remaining, c.remaining) << c.size << " " << c.position;
        EXPECT_EQ(pace.rate, c.rate) << c.size << " " << c.position;
        EXPECT_EQ(pace.measured, c.measured);
    }
}

TEST(ProgressMathTest, Texts) {
    EXPECT_EQ(TimeSpanText(190), "00:03:10");
    EXPECT_EQ(TimeSpanText(25 * 3600 + 61), "01:01:01"); // hours within the day
    EXPECT_EQ(PaceText(MeasurePace(200, 50, 0, 5)), "00:00:05 / 00:00:15 (10 CPS)");
    EXPECT_EQ(BytesText(50, 200), "50 / 200 bytes");

    // The digits after the point are no decimal fraction: 1572864 bytes are 1 MB and 512 KB, shown
    // as 1.512.
    EXPECT_EQ(PackageSizeText(1572864), " (1.512 MB)");
    EXPECT_EQ(PackageSizeText(1048576), " (1.0 MB)");
    // Below one megabyte the rest counts whole hundreds of bytes, so 1023 left-over bytes give
    // .10.
    EXPECT_EQ(PackageSizeText(1048575), " (1023.10 KB)");
    EXPECT_EQ(PackageSizeText(1023), " (0.10 KB)");
    EXPECT_EQ(PackageSizeText(1024), " (1.0 KB)");

    EXPECT_EQ(PackageTimeText(MeasurePace(100, 5, 0, 10)),
              "\xBE\xE0 3\xBA\xD0\x31\x30\xC3\xCA (900 CPS)");                     // 약 3분10초
    EXPECT_EQ(PackageTimeText(MeasurePace(200, 50, 0, 5)), "15\xC3\xCA (10 CPS)"); // 15초
    // Ten bytes left at 10 a second make one second, padded to two places.
    EXPECT_EQ(PackageTimeText(MeasurePace(200, 190, 0, 19)), " 1\xC3\xCA (10 CPS)");
    EXPECT_EQ(PackageTimeText(MeasurePace(200, 0, 0, 5)), " 0\xC3\xCA(0 CPS)");
}

} // namespace
