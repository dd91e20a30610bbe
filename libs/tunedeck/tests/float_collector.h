// float_collector.h: a test output that keeps the decoder's float samples interleaved, as libmpg123
// gives them, and counts the frames.
#pragma once

#include "tunedeck/mp3_output.h"

#include <vector>

class FloatCollector : public CMP3Output {
public:
    explicit FloatCollector(int channels) : m_channels(channels) {}
    void Append(int channel, const float* samples, int count) override {
        size_t& at = m_offset[channel];
        const size_t needed = at + static_cast<size_t>((count - 1) * m_channels) + 1;
        if (m_samples.size() < needed)
            m_samples.resize(needed);
        for (int i = 0; i < count; ++i, at += static_cast<size_t>(m_channels))
            m_samples[at] = samples[i];
    }
    void FrameDone() override {
        ++frames;
        m_offset[0] = m_samples.size();
        m_offset[1] = m_samples.size() + 1;
    }
    const std::vector<float>& Samples() const { return m_samples; }
    int frames = 0;

private:
    int m_channels;
    size_t m_offset[2] = {0, 1};
    std::vector<float> m_samples;
};
