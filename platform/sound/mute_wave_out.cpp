// mute_wave_out.cpp: the output of a machine without sound. Nothing is heard, but the buffers are
// consumed at the pace they would play, so a player ends when its sound would have.
#include "platform/sound/wave_out.h"
#include "platform/sound/wave_out_queue.h"

#include <chrono>
#include <condition_variable>
#include <thread>

namespace platform {

namespace {

class MuteWaveOut : public WaveOut {
public:
    MuteWaveOut(const WaveOutFormat& format, DoneNotice done)
        : bytesPerSecond_(format.BytesPerSecond()), queue_(std::move(done)), clock_([this] { Run(); }) {}
    ~MuteWaveOut() override {
        {
            std::lock_guard lock(lock_);
            quit_ = true;
        }
        wake_.notify_all();
        clock_.join();
    }
    void Write(const uint8_t* data, std::size_t size) override {
        queue_.Push(data, size);
        wake_.notify_all();
    }
    void Pause() override {
        std::lock_guard lock(lock_);
        paused_ = true;
    }
    void Restart() override {
        {
            std::lock_guard lock(lock_);
            paused_ = false;
        }
        wake_.notify_all();
    }
    void Reset() override { queue_.Drop(); }
    bool Close() override { return queue_.Empty(); }

private:
    // Every 10 ms of sound time the bytes of 10 ms are consumed.
    void Run() {
        constexpr auto kTick = std::chrono::milliseconds(10);
        const std::size_t perTick = static_cast<std::size_t>(bytesPerSecond_) / 100;
        std::unique_lock lock(lock_);
        while (!quit_) {
            wake_.wait_for(lock, kTick);
            if (quit_ || paused_)
                continue;
            lock.unlock();
            queue_.Take(nullptr, perTick > 0 ? perTick : 1);
            lock.lock();
        }
    }

    int bytesPerSecond_;
    WaveOutQueue queue_;
    std::mutex lock_;
    std::condition_variable wake_;
    bool paused_ = false;
    bool quit_ = false;
    std::thread clock_;
};

} // namespace

std::unique_ptr<WaveOut> OpenMuteWaveOut(const WaveOutFormat& format, WaveOut::DoneNotice done) {
    if (format.channels < 1 || format.channels > 2 || format.samplesPerSec <= 0)
        return nullptr;
    return std::make_unique<MuteWaveOut>(format, std::move(done));
}

} // namespace platform
