// progress_math.cpp: the progress dialogs' numbers and texts.
#include "controls/linkward/dialogs/progress_math.h"

#include "platform/core/clock.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>

// Turns positions, sizes and clock readings into the figures and texts of the progress dialogs,
// keeping no state of its own. A caller stores the ProgressNow of the start and hands it to
// MeasurePace with the present one; the resulting pace is what PaceText and PackageTimeText
// format. Both times are 32-bit seconds, widened to 64 bits before the arithmetic.
LONG ProgressNow() {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(platform::WallNow().time_since_epoch());
    return static_cast<LONG>(seconds.count());
}

int ProgressPercent(LONG position, LONG size) {
    if (size == 0) {
        return 0;
    }
    // Computed in double, since position * 100 would overflow 32 bits from about 21.5 million
    // bytes. The conversion drops the fraction: 150 of 400 is 37.5 and gives 37.
    const double percent = static_cast<double>(position) * 100.0 / size;
    // A position far past the size must not overflow the conversion.
    return static_cast<int>(std::clamp(percent, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

TransferPace MeasurePace(LONG size, LONG position, LONG start, LONG now) {
    TransferPace pace;
    pace.elapsed = static_cast<std::int64_t>(now) - start;
    if (position >= 1 && pace.elapsed >= 1) {
        pace.measured = true;
        // Multiplied before dividing to keep precision: 5 of 100 bytes after 10 seconds give 95 *
        // 10 / 5 = 190. A position past the size makes this negative.
        pace.remaining = (static_cast<std::int64_t>(size) - position) * pace.elapsed / position;
        const std::int64_t rate = position / pace.elapsed;
        pace.rate = rate < 1 ? 900 : static_cast<LONG>(rate);
    }
    return pace;
}

std::string TimeSpanText(std::int64_t seconds) {
    char text[64];
    // Whole days are dropped: 90000 seconds is 25 hours and reads 01:00:00.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600 % 24),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

std::string PaceText(const TransferPace& pace) {
    char rate[32];
    std::snprintf(rate, sizeof rate, " (%d CPS)", pace.rate);
    return TimeSpanText(pace.elapsed) + " / " + TimeSpanText(pace.remaining) + rate;
}

std::string BytesText(LONG done, LONG total) {
    char text[48];
    std::snprintf(text, sizeof text, "%d / %d bytes", done, total);
    return text;
}

std::string PackageSizeText(LONG size) {
    char text[48];
    if (size >= 1048576) {
        std::snprintf(text, sizeof text, " (%d.%d MB)", size / 1048576, size % 1048576 / 1024);
    } else {
        std::snprintf(text, sizeof text, " (%d.%d KB)", size / 1024, size % 1024 / 100);
    }
    return text;
}

std::string PackageTimeText(const TransferPace& pace) {
    char text[64];
    if (!pace.measured) {
        std::snprintf(text, sizeof text, "%2d\xC3\xCA(%d CPS)", 0, 0); // %2d초(%d CPS)
        return text;
    }
    std::string result;
    // 190 seconds become 3 minutes and 10 seconds; below 60 the minutes are left out.
    if (pace.remaining >= 60) {
        std::snprintf(text, sizeof text, "\xBE\xE0 %lld\xBA\xD0", // 약 %d분
                      static_cast<long long>(pace.remaining / 60));
        result = text;
    }
    std::snprintf(text, sizeof text, "%2lld\xC3\xCA (%d CPS)", // %2d초 (%d CPS)
                  static_cast<long long>(pace.remaining % 60), pace.rate);
    return result + text;
}
