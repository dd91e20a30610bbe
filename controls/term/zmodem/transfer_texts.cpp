// transfer_texts.cpp: the transfer dialog's texts and percentages (transfer_texts.h).
#include "controls/term/zmodem/transfer_texts.h"

#include <algorithm>
#include <cstdio>

namespace term {
namespace {

// Turns the monitor's counters and a tick into the dialog's strings and percentages, keeping no
// state of its own. MakeTransferTexts takes the average rate since the transfer began and divides
// the bytes left by it to estimate the remaining times. Elapsed subtracts in 32 bits before
// widening, so a tick counter that wraps still gives the right span: from 0xFFFFFF00 to 0x100 is
// 512 ms.
std::int64_t Elapsed(std::uint32_t now, std::uint32_t start) {
    return static_cast<std::int64_t>(static_cast<std::uint32_t>(now - start));
}

std::string Bytes(std::int64_t done, std::int64_t total) {
    char text[64];
    std::snprintf(text, sizeof text, "%lld / %lld bytes", static_cast<long long>(done),
                  static_cast<long long>(total));
    return text;
}

int Percent(std::int64_t part, std::int64_t whole) {
    if (whole <= 0) {
        return 0;
    }
    // Multiplied before dividing, as 1 / 3 alone would be 0 where 100 / 3 gives 33. The clamp
    // holds the result at 100 when more has moved than was announced, and an unknown or zero whole
    // gave 0 above.
    return static_cast<int>(std::clamp<std::int64_t>(part * 100 / whole, 0, 100));
}

} // namespace

// Hours are not wrapped at a day and may take more than two digits: 3725 gives 01:02:05 and 360000
// gives 100:00:00. Negative input counts as 0.
std::string FormatDuration(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(seconds, 0);
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

TransferTexts MakeTransferTexts(const LETransferMonitor& s, std::uint32_t now) {
    TransferTexts t;
    const std::int64_t transferMs = std::max<std::int64_t>(Elapsed(now, s.transferStartTick), 1);
    // Whole bytes per second: 5000 bytes in 2000 ms give 2500, and 10000 bytes left then take 4
    // seconds. Under one byte per second this is 0, and the branch below keeps it from being a
    // divisor.
    const std::int64_t rate = s.totalMoved * 1000 / transferMs;
    if (rate > 0) {
        const std::string cps = std::to_string(rate) + " CPS";
        const std::int64_t fileRemaining = std::max<std::int64_t>(s.fileLength - s.position, 0) / rate;
        const std::int64_t batchRemaining = std::max<std::int64_t>(s.totalBytes - s.batchDone, 0) / rate;
        t.fileTimes = FormatDuration(Elapsed(now, s.fileStartTick) / 1000) + " / " +
                      FormatDuration(fileRemaining) + "(" + cps + ")";
        t.batchTimes = FormatDuration(transferMs / 1000) + " / " + FormatDuration(batchRemaining);
        t.fileBytes = Bytes(s.position, s.fileLength);
        t.batchBytes = Bytes(s.totalMoved, s.totalBytes);
    } else {
        t.fileTimes = t.batchTimes = "00:00:00 / 00:00:00";
        t.fileBytes = t.batchBytes = "0 / 0 bytes";
    }
    t.filePercent = Percent(s.position, s.fileLength);
    // The batch bar stays at 0 until batchDone is above 0, even if totalMoved has grown.
    t.batchPercent = s.batchDone > 0 ? Percent(s.totalMoved, s.totalBytes) : 0;
    return t;
}

} // namespace term
