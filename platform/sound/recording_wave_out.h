// recording_wave_out.h: for tests. While it lives every streamed wave output opened in the process
// is a recording one: nothing is heard, every byte written is kept in order, and the events are
// listed as lines ("open <channels> <rate>", "write <bytes>", "pause", "restart", "reset",
// "close busy", "close"). Buffers come back done at once, or, with manual completion, only when the
// test calls CompleteOne. An open can be made to fail.
#pragma once

#include "platform/sound/wave_out.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class RecordingWaveOut {
public:
    RecordingWaveOut();
    ~RecordingWaveOut();
    RecordingWaveOut(const RecordingWaveOut&) = delete;
    RecordingWaveOut& operator=(const RecordingWaveOut&) = delete;

    void SetFailOpen(bool fail);
    void SetManualCompletion(bool manual);
    // Gives the done notice of the oldest buffer still queued; false when none is.
    bool CompleteOne();
    // Waits up to `milliseconds` until `count` buffers are queued and not done.
    bool WaitQueued(std::size_t count, int milliseconds);

    std::vector<uint8_t> Bytes() const;
    std::vector<std::string> Lines() const;
    std::size_t Queued() const;

private:
    class Output;
    std::unique_ptr<WaveOut> Open(const WaveOutFormat& format, WaveOut::DoneNotice done);
    void Record(std::string line);

    WaveOutOpener previous_;
    mutable std::mutex lock_;
    std::condition_variable changed_;
    bool failOpen_ = false;
    bool manual_ = false;
    std::vector<uint8_t> bytes_;
    std::vector<std::string> lines_;
    // Notices of the buffers still queued, oldest first.
    std::deque<WaveOut::DoneNotice> queued_;
};

} // namespace platform
