// mp3_output.h: where decoded samples go. The synthesis filters hand each output channel 32 samples
// at a time as floats at full scale 1.0, and the decoder says when a frame is complete; the wave
// output of the player turns them into 16-bit PCM by the rule of MP3ToPcm16.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CMP3Output {
public:
    virtual ~CMP3Output() = default;
    // `count` samples of `channel` (0 or 1), full scale +-1.0.
    virtual void Append(int channel, const float* samples, int count) = 0;
    // Once per decoded frame, after its samples.
    virtual void FrameDone() = 0;
};

// The 16-bit rule: the sample times `scale` (32768), limited to 32767 above and -32768 below,
// otherwise truncated toward zero.
inline int16_t MP3ToPcm16(float sample, float scale = 32768.0f) {
    // Selections rather than branches, so that loops over samples vectorise.
    const float v = sample * scale;
    const float high = v > 32767.0f ? 32767.0f : v;
    return static_cast<int16_t>(high < -32768.0f ? -32768.0f : high);
}

// The rule over `count` samples (at most 32) into `out`, contiguous, so that it runs vectorised.
void MP3ToPcm16Block(const float* samples, int16_t* out, int count, float scale = 32768.0f);

// Collects interleaved 16-bit PCM of one or two channels, each channel writing at its own offset.
class CMP3Pcm16Buffer : public CMP3Output {
public:
    explicit CMP3Pcm16Buffer(int channels) : m_channels(channels) {}
    void Append(int channel, const float* samples, int count) override;
    void FrameDone() override;
    const std::vector<int16_t>& Samples() const { return m_samples; }
    int Frames() const { return m_frames; }

private:
    int m_channels;
    size_t m_offset[2] = {0, 1};
    std::vector<int16_t> m_samples;
    int m_frames = 0;
};
