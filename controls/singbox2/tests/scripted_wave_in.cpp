// scripted_wave_in.cpp: the scripted input and its opener.
#include "scripted_wave_in.h"

namespace singbox2::test {

// Keeps the buffers given to an input in a State that is shared with the ScriptedWaveIn that
// opened it, so either can go first. The constructor puts its own opener in place of the
// process's; opening stores the full notice, AddBuffer queues memory that stays the caller's, and
// Fill writes into the oldest buffer and gives the notice on the thread that calls it. The lock
// guards the queue, the notice and the start count.
class ScriptedWaveIn::Input : public platform::WaveIn {
public:
    explicit Input(std::shared_ptr<State> state) : state_(std::move(state)) {}
    // The notice came from the module that opened the input, which may be unloaded after it.
    ~Input() override {
        std::lock_guard lock(state_->lock);
        state_->buffers.clear();
        state_->full = nullptr;
    }
    void AddBuffer(std::uint8_t* data, std::size_t size) override {
        std::lock_guard lock(state_->lock);
        state_->buffers.emplace_back(data, size);
    }
    bool Start() override {
        std::lock_guard lock(state_->lock);
        ++state_->starts;
        return true;
    }
    void Stop() override {}
    void Reset() override {
        std::lock_guard lock(state_->lock);
        state_->buffers.clear();
    }

private:
    std::shared_ptr<State> state_;
};

ScriptedWaveIn::ScriptedWaveIn() {
    previous_ = platform::SetWaveInOpener(
        [this](const platform::WaveInFormat& format, platform::WaveIn::FullNotice full) {
            // Counted before the checks, so refused opens count too.
            ++opens_;
            // The karaoke microphone records 8 kHz mono from the microphone, not any input.
            if (failOpen_ || format.samplesPerSec != 8000 || format.channels != 1 || !format.microphone) {
                return platform::WaveInResult{nullptr, "No wave input device."};
            }
            {
                std::lock_guard lock(state_->lock);
                state_->full = std::move(full);
            }
            return platform::WaveInResult{std::make_unique<Input>(state_), {}};
        });
}

// Puts back the opener that was there before, as the installed one holds a pointer to this object.
ScriptedWaveIn::~ScriptedWaveIn() {
    platform::SetWaveInOpener(std::move(previous_));
}

bool ScriptedWaveIn::Fill(const std::vector<std::uint8_t>& bytes) {
    std::pair<std::uint8_t*, std::size_t> buffer;
    platform::WaveIn::FullNotice full;
    {
        std::lock_guard lock(state_->lock);
        // Empty bytes are refused along with an empty queue, since the fill below takes the index
        // modulo their number.
        if (state_->buffers.empty() || bytes.empty()) {
            return false;
        }
        if (!state_->full) {
            return false;
        }
        buffer = state_->buffers.front();
        state_->buffers.pop_front();
        // Copied, not moved, so that the next Fill still finds it.
        full = state_->full;
    }
    for (std::size_t i = 0; i < buffer.second; ++i) {
        buffer.first[i] = bytes[i % bytes.size()];
    }
    // Called with the lock released: a notice that queues its next buffer comes back into
    // AddBuffer, which takes the same lock and would otherwise never return.
    full(buffer.first, buffer.second);
    return true;
}

std::size_t ScriptedWaveIn::Queued() const {
    std::lock_guard lock(state_->lock);
    return state_->buffers.size();
}

int ScriptedWaveIn::Starts() const {
    std::lock_guard lock(state_->lock);
    return state_->starts;
}

} // namespace singbox2::test
