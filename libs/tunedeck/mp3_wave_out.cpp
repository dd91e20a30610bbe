// mp3_wave_out.cpp: buffering the thread's PCM for the streamed wave output.
#include "tunedeck/mp3_wave_out.h"

#include "tunedeck/mp3_play_block.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

// Collects decoded samples in a rotation of three PCM buffers and feeds them to the wave device.
// The decoder appends each channel's samples and then reports the frame; every 32nd report moves
// on to the next buffer and may block until that one is free. The device's callback only raises a
// done signal in the shared play block, and the decoding thread itself takes the signals and marks
// buffers free. The block's stop flag cuts the waiting short, and the block must outlive the
// device.
std::unique_ptr<CMP3WaveOut> CMP3WaveOut::Create(CMP3PlayBlock& block, int channels, int sampleRate,
                                                 int samplesPerFrame) {
    // 32 frames at 2 bytes per sample: stereo with 1152 samples per frame gives 147456 bytes.
    const int bufferSize = channels * samplesPerFrame * 64;
    std::unique_ptr<CMP3WaveOut> out(new CMP3WaveOut(block, channels, bufferSize));
    out->m_device = platform::OpenWaveOut({channels, sampleRate}, [&block] { block.GiveDoneSignal(); });
    if (!out->m_device)
        return nullptr;
    std::lock_guard lock(block.deviceLock);
    block.device = out->m_device.get();
    return out;
}

CMP3WaveOut::CMP3WaveOut(CMP3PlayBlock& block, int channels, int bufferSize)
    : m_block(block), m_channels(channels) {
    for (auto& buffer : m_buffers)
        buffer.assign(static_cast<std::size_t>(bufferSize), 0);
    ResetOffsets();
    // Old signals are dropped before the device is opened, so they cannot be counted for the new
    // buffers.
    std::lock_guard lock(m_block.wakeLock);
    m_block.doneSignals = 0;
}

CMP3WaveOut::~CMP3WaveOut() {
    if (!m_device)
        return;
    if (m_stop || m_block.stop.load())
        m_device->Reset();
    else
        Drain();
    // A device that still plays is asked again; after a stop nothing is left to wait for.
    while (!m_device->Close()) {
        if (m_block.stop.load())
            m_device->Reset();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(256));
    }
    {
        // The shared pointer is cleared under the lock before the device is freed, so a thread
        // that takes the lock later finds null and not a dangling pointer.
        std::lock_guard lock(m_block.deviceLock);
        m_block.device = nullptr;
    }
    m_device.reset();
}

void CMP3WaveOut::ResetOffsets() {
    for (int c = 0; c < m_channels; ++c)
        m_offset[c] = static_cast<std::size_t>(c) * 2;
}

void CMP3WaveOut::Append(int channel, const float* samples, int count) {
    if (channel < 0 || channel >= m_channels)
        return;
    std::vector<uint8_t>& buffer = m_buffers[m_fill];
    std::size_t& at = m_offset[channel];
    // Each channel writes every m_channels-th sample: in stereo the left one goes to bytes 0, 4, 8
    // and the right one to 2, 6, 10. Samples past the buffer's end are dropped.
    const std::size_t step = static_cast<std::size_t>(m_channels) * 2;
    for (int done = 0; done < count; done += 32) {
        int16_t pcm[32];
        const int n = count - done < 32 ? count - done : 32;
        MP3ToPcm16Block(samples + done, pcm, n, m_block.outputScale);
        for (int i = 0; i < n && at + 2 <= buffer.size(); ++i) {
            const auto value = static_cast<uint16_t>(pcm[i]);
            buffer[at] = static_cast<uint8_t>(value & 0xFF);
            buffer[at + 1] = static_cast<uint8_t>(value >> 8);
            at += step;
        }
    }
}

void CMP3WaveOut::Submit(int index) {
    m_queued[index] = true;
    m_order.push_back(index);
    m_device->Write(m_buffers[index].data(), m_buffers[index].size());
}

// One done signal stands for the oldest queued buffer.
void CMP3WaveOut::WaitOldest() {
    // The result is ignored: after the timeout the oldest buffer counts as free too, so a silent
    // device cannot hold the thread forever.
    m_block.TakeDoneSignal(kDoneWaitMs);
    if (!m_order.empty()) {
        m_queued[m_order.front()] = false;
        m_order.pop_front();
    }
}

void CMP3WaveOut::FrameDone() {
    if (++m_frames < 32)
        return;
    m_frames = 0;
    // Buffer 0 is held, then 0 and 1 are queued together. When 2 is queued, the next to fill is 0
    // again, so the thread waits until 0 is released.
    if (m_submissions == 0) {
        m_held = m_fill;
        m_fill = (m_fill + 1) % 3;
        m_submissions = 1;
    } else if (m_submissions == 1) {
        Submit(m_held);
        Submit(m_fill);
        m_held = -1;
        m_fill = (m_fill + 1) % 3;
        m_submissions = 2;
    } else {
        Submit(m_fill);
        m_fill = (m_fill + 1) % 3;
        while (m_queued[m_fill] && !m_block.stop.load())
            WaitOldest();
    }
    ResetOffsets();
}

void CMP3WaveOut::Clear() {
    // The device gives up its buffers first; then one signal is taken per queued buffer, so that
    // none is left to be counted for a buffer queued after the seek.
    m_device->Reset();
    while (!m_order.empty())
        WaitOldest();
    for (int i = 0; i < 3; ++i) {
        m_queued[i] = false;
        std::fill(m_buffers[i].begin(), m_buffers[i].end(), 0);
    }
    m_held = -1;
    m_frames = 0;
    m_submissions = 0;
    ResetOffsets();
}

void CMP3WaveOut::Drain() {
    // The held buffer is older than the one being filled and must go first.
    if (m_held >= 0)
        Submit(m_held);
    m_held = -1;
    if (m_frames > 0) {
        // From the start of the first sample frame no channel has reached.
        std::size_t from = m_buffers[m_fill].size();
        // After 10 stereo frames of 1152 samples the offsets are 46080 and 46082, so the buffer is
        // zeroed from byte 46080 and old sound behind it is not played again.
        for (int c = 0; c < m_channels; ++c)
            from = std::min(from, m_offset[c] - static_cast<std::size_t>(c) * 2);
        std::fill(m_buffers[m_fill].begin() + static_cast<std::ptrdiff_t>(from), m_buffers[m_fill].end(), 0);
        Submit(m_fill);
    }
    while (!m_order.empty() && !m_block.stop.load())
        WaitOldest();
}
