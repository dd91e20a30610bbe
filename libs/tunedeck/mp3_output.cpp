// mp3_output.cpp: the 16-bit PCM collector.
#include "tunedeck/mp3_output.h"

#include "tunedeck/mp3_vector.h"

// Converts float samples to 16-bit PCM and interleaves them into one growing vector. Append takes
// one channel's samples in pieces of at most 32, converts each piece in a local array and spreads
// it at a stride of the channel count from that channel's own offset. FrameDone then lines the
// offsets up again for the next frame, so it has to follow the samples of every channel.
__attribute__((target_clones("avx2", "default"))) void MP3ToPcm16Block(const float* samples, int16_t* out,
                                                                       int count, float scale) {
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        // The rule of MP3ToPcm16, eight samples at a time.
        Vec8 v;
        Load8(v, samples + i);
        v *= scale;
        v = v > 32767.0f ? Vec8{} + 32767.0f : v;
        v = v < -32768.0f ? Vec8{} - 32768.0f : v;
        const Vec8s pcm = __builtin_convertvector(__builtin_convertvector(v, Vec8i), Vec8s);
        std::memcpy(out + i, &pcm, sizeof pcm);
    }
    for (; i < count; ++i)
        out[i] = MP3ToPcm16(samples[i], scale);
}

void CMP3Pcm16Buffer::Append(int channel, const float* samples, int count) {
    if (channel < 0 || channel >= m_channels || count <= 0)
        return;
    size_t& at = m_offset[channel];
    // The last sample lands at + (count - 1) * channels: 32 stereo samples from offset 0 need 63
    // entries.
    const size_t needed = at + static_cast<size_t>(count - 1) * static_cast<size_t>(m_channels) + 1;
    if (m_samples.size() < needed)
        m_samples.resize(needed);
    for (int done = 0; done < count; done += 32) {
        int16_t pcm[32];
        const int n = count - done < 32 ? count - done : 32;
        MP3ToPcm16Block(samples + done, pcm, n);
        for (int i = 0; i < n; ++i) {
            m_samples[at] = pcm[i];
            at += static_cast<size_t>(m_channels);
        }
    }
}

void CMP3Pcm16Buffer::FrameDone() {
    ++m_frames;
    // A channel that got fewer samples than the other is filled to the frame's end with silence.
    const size_t channels = static_cast<size_t>(m_channels);
    // Rounds up to whole sample groups, so 63 stereo entries become 64.
    const size_t end = (m_samples.size() + channels - 1) / channels * channels;
    m_samples.resize(end);
    for (int c = 0; c < m_channels; ++c)
        m_offset[c] = end + static_cast<size_t>(c);
}
