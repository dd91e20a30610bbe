// sing_score.cpp: peak counting and the two counters.
#include "controls/singbox2/sing_score.h"

#include <algorithm>

namespace singbox2 {

// Turns microphone bytes into a score: peaks are counted against the sample's own mean, and
// AddSample counts the sample as sung above 120 of them. Under 3 bytes there is no middle byte to
// test, so the result is 0.
int CountPeaks(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < size; ++i) {
        sum += data[i];
    }
    const int mean = static_cast<int>(sum / size);
    int peaks = 0;
    for (std::size_t i = 1; i + 1 < size; ++i) {
        const int p = data[i - 1];
        const int c = data[i];
        const int n = data[i + 1];
        if (c >= p && (c > n || (c > p && c == n)) && (c - p > 2 || c - n > 2) && c > mean + 15) {
            ++peaks;
        }
    }
    return peaks;
}

void SingScore::AddSample(const std::uint8_t* data, std::size_t size) {
    const bool voiced = CountPeaks(data, size) > kVoicedPeaks;
    ++total_;
    if (voiced) {
        ++voiced_;
    }
}

// After a reset, one unsung sample gives 1 × 100 / 2 = 50.
long SingScore::Score() const {
    return std::min<long>(100, long{voiced_} * 100 / std::max<long>(1, total_));
}

} // namespace singbox2
