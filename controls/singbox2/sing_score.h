// sing_score.h: the singing score. At the start of each sung syllable a short microphone sample is
// taken; a sample with enough sharp peaks above its mean held singing. The score is the share of
// such samples in per cent; both counters start at 1, so a song with no sample scores 100.
#pragma once

#include <cstddef>
#include <cstdint>

namespace singbox2 {

// One sample's bytes: unsigned 8-bit PCM, 8,000 a second.
constexpr std::size_t kSampleBytes = 2400;
// A sample held singing with more peaks than this.
constexpr int kVoicedPeaks = 120;

// The peaks of a sample: a byte at least its left neighbour and above its right one (or above the
// left and equal to the right), more than 2 above one of them, and more than 15 above the mean.
int CountPeaks(const std::uint8_t* data, std::size_t size);

class SingScore {
public:
    void Reset() {
        total_ = 1;
        voiced_ = 1;
    }
    void AddSample(const std::uint8_t* data, std::size_t size);
    // voiced × 100 / total, at most 100.
    long Score() const;
    std::uint16_t total() const { return total_; }
    std::uint16_t voiced() const { return voiced_; }

private:
    std::uint16_t total_ = 1;
    std::uint16_t voiced_ = 1;
};

} // namespace singbox2
