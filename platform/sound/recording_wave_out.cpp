// recording_wave_out.cpp: the tests' streamed output.
#include "platform/sound/recording_wave_out.h"

#include <chrono>

namespace platform {

// Writes go into the recorder's shared byte list, event lines and queue of pending notices, under
// the recorder's lock. Normally Write gives its done notice before it returns; with manual
// completion the notice waits until CompleteOne or Reset gives it. Notices are called with the
// lock released, so one may write the next buffer. An output refers to its recorder and must be
// destroyed before it.
class RecordingWaveOut::Output : public WaveOut {
public:
    Output(RecordingWaveOut& owner, DoneNotice done) : owner_(owner), done_(std::move(done)) {}
    // Notices still pending are dropped without being called, and no line is added.
    ~Output() override {
        std::lock_guard lock(owner_.lock_);
        owner_.queued_.clear();
    }
    void Write(const uint8_t* data, std::size_t size) override {
        bool now = false;
        {
            std::lock_guard lock(owner_.lock_);
            owner_.bytes_.insert(owner_.bytes_.end(), data, data + size);
            owner_.lines_.push_back("write " + std::to_string(size));
            // The mode is settled per buffer under the lock, so one queued in manual mode stays
            // queued even if the mode changes afterwards.
            now = !owner_.manual_;
            if (!now)
                owner_.queued_.push_back(done_);
        }
        owner_.changed_.notify_all();
        if (now && done_)
            done_();
    }
    void Pause() override { owner_.Record("pause"); }
    void Restart() override { owner_.Record("restart"); }
    void Reset() override {
        std::deque<DoneNotice> dropped;
        {
            std::lock_guard lock(owner_.lock_);
            owner_.lines_.push_back("reset");
            // The queue is emptied in one step and the notices called from the local copy, so a
            // notice that writes again adds to the new queue and not to the one being walked.
            dropped.swap(owner_.queued_);
        }
        for (auto& notice : dropped)
            if (notice)
                notice();
    }
    bool Close() override {
        std::lock_guard lock(owner_.lock_);
        // A busy close changes nothing but the list of lines. The queue has to be emptied by Reset
        // or CompleteOne before a close succeeds.
        const bool busy = !owner_.queued_.empty();
        owner_.lines_.push_back(busy ? "close busy" : "close");
        return !busy;
    }

private:
    RecordingWaveOut& owner_;
    DoneNotice done_;
};

RecordingWaveOut::RecordingWaveOut() {
    previous_ = SetWaveOutOpener([this](const WaveOutFormat& format, WaveOut::DoneNotice done) {
        return Open(format, std::move(done));
    });
}

RecordingWaveOut::~RecordingWaveOut() {
    SetWaveOutOpener(std::move(previous_));
}

std::unique_ptr<WaveOut> RecordingWaveOut::Open(const WaveOutFormat& format, WaveOut::DoneNotice done) {
    std::lock_guard lock(lock_);
    if (failOpen_) {
        lines_.push_back("open failed");
        return nullptr;
    }
    lines_.push_back("open " + std::to_string(format.channels) + " " + std::to_string(format.samplesPerSec));
    return std::make_unique<Output>(*this, std::move(done));
}

void RecordingWaveOut::Record(std::string line) {
    std::lock_guard lock(lock_);
    lines_.push_back(std::move(line));
}

void RecordingWaveOut::SetFailOpen(bool fail) {
    std::lock_guard lock(lock_);
    failOpen_ = fail;
}

void RecordingWaveOut::SetManualCompletion(bool manual) {
    // Going back to automatic completion does not give the notices already queued.
    std::lock_guard lock(lock_);
    manual_ = manual;
}

bool RecordingWaveOut::CompleteOne() {
    WaveOut::DoneNotice notice;
    {
        std::lock_guard lock(lock_);
        if (queued_.empty())
            return false;
        notice = std::move(queued_.front());
        queued_.pop_front();
    }
    // An empty notice still counts as a completed buffer, so the result is true.
    if (notice)
        notice();
    return true;
}

bool RecordingWaveOut::WaitQueued(std::size_t count, int milliseconds) {
    std::unique_lock lock(lock_);
    // The condition is tested before any waiting, so enough buffers, or a count of 0, return true
    // at once. After a timeout the result is its last value.
    return changed_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                             [&] { return queued_.size() >= count; });
}

std::vector<uint8_t> RecordingWaveOut::Bytes() const {
    std::lock_guard lock(lock_);
    return bytes_;
}

std::vector<std::string> RecordingWaveOut::Lines() const {
    std::lock_guard lock(lock_);
    return lines_;
}

std::size_t RecordingWaveOut::Queued() const {
    std::lock_guard lock(lock_);
    return queued_.size();
}

} // namespace platform
