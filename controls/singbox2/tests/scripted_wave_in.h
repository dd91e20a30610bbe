// scripted_wave_in.h: for tests. While it lives every wave input opened in the process is a scripted
// one: it keeps the buffers added, and the test fills the oldest with the bytes it chooses, which
// gives that buffer's full notice as the machine's input would. An open can be made to fail.
#pragma once

#include "platform/sound/wave_in.h"

#include <deque>
#include <mutex>
#include <vector>

namespace singbox2::test {

class ScriptedWaveIn {
public:
    ScriptedWaveIn();
    ~ScriptedWaveIn();
    ScriptedWaveIn(const ScriptedWaveIn&) = delete;
    ScriptedWaveIn& operator=(const ScriptedWaveIn&) = delete;

    void SetFailOpen(bool fail) { failOpen_ = fail; }
    // Fills the oldest buffer with `bytes` repeated to its size and gives its notice; false when no
    // buffer waits.
    bool Fill(const std::vector<std::uint8_t>& bytes);
    std::size_t Queued() const;
    int Starts() const;
    int Opens() const { return opens_; }

private:
    class Input;
    struct State {
        std::mutex lock;
        std::deque<std::pair<std::uint8_t*, std::size_t>> buffers;
        platform::WaveIn::FullNotice full;
        int starts = 0;
    };

    platform::WaveInOpener previous_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
    bool failOpen_ = false;
    int opens_ = 0;
};

} // namespace singbox2::test
