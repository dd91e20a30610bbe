// mp3_wave_out.h: the decoding thread's output. It turns the decoder's samples into interleaved
// 16-bit PCM in three buffers of 32 frames each and sends them to a streamed wave output: the first
// full buffer is held back until the second is full, so that two are queued before the thread
// first waits; from then on each full buffer is queued and the thread waits for the oldest to come
// back before filling it again. At the end it drains (the last sound plays out) or, after a stop,
// drops what is queued.
#pragma once

#include "platform/sound/wave_out.h"
#include "tunedeck/mp3_output.h"

#include <deque>
#include <memory>
#include <vector>

struct CMP3PlayBlock;

class CMP3WaveOut : public CMP3Output {
public:
    // The time the thread waits for a done buffer before going on regardless.
    static constexpr int kDoneWaitMs = 10000;

    // Opens the device for `channels` at `sampleRate`, 32 frames of `samplesPerFrame` per buffer;
    // null when it cannot be opened.
    static std::unique_ptr<CMP3WaveOut> Create(CMP3PlayBlock& block, int channels, int sampleRate,
                                               int samplesPerFrame);
    // Drains, or after StopNotice drops the queued sound; then closes the device.
    ~CMP3WaveOut() override;

    void Append(int channel, const float* samples, int count) override;
    void FrameDone() override;
    // On a seek: everything queued is dropped and the submission starts over.
    void Clear();
    void StopNotice() { m_stop = true; }

private:
    CMP3WaveOut(CMP3PlayBlock& block, int channels, int bufferSize);
    void Submit(int index);
    void WaitOldest();
    void Drain();
    void ResetOffsets();

    CMP3PlayBlock& m_block;
    int m_channels;
    std::size_t m_offset[2] = {0, 2};
    std::vector<uint8_t> m_buffers[3];
    bool m_queued[3] = {false, false, false};
    std::deque<int> m_order; // queued buffers, oldest first
    int m_fill = 0;
    int m_held = -1;
    int m_frames = 0;
    int m_submissions = 0;
    bool m_stop = false;
    // Declared last: closed before the buffers it reads are freed.
    std::unique_ptr<platform::WaveOut> m_device;
};
