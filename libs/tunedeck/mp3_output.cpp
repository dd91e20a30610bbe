// mp3_output.cpp: the 16-bit PCM collector.
#include "tunedeck/mp3_output.h"

void CMP3Pcm16Buffer::Append(int channel, const float* samples, int count) {
    if (channel < 0 || channel >= m_channels)
        return;
    size_t& at = m_offset[channel];
    const size_t needed = at + static_cast<size_t>(count - 1) * static_cast<size_t>(m_channels) + 1;
    if (m_samples.size() < needed)
        m_samples.resize(needed);
    for (int i = 0; i < count; ++i) {
        m_samples[at] = MP3ToPcm16(samples[i]);
        at += static_cast<size_t>(m_channels);
    }
}

void CMP3Pcm16Buffer::FrameDone() {
    ++m_frames;
    // A channel that got fewer samples than the other is filled to the frame's end with silence.
    const size_t channels = static_cast<size_t>(m_channels);
    const size_t end = (m_samples.size() + channels - 1) / channels * channels;
    m_samples.resize(end);
    for (int c = 0; c < m_channels; ++c)
        m_offset[c] = end + static_cast<size_t>(c);
}
