// wave_out_queue.h: the buffers a streamed output holds, shared by its backends: what is queued,
// how far the oldest has been consumed, and the done notices. Private to platform/sound.
#pragma once

#include "platform/sound/wave_out.h"

#include <cstring>
#include <deque>
#include <mutex>

namespace platform {

class WaveOutQueue {
public:
    explicit WaveOutQueue(WaveOut::DoneNotice done) : done_(std::move(done)) {}

    void Push(const uint8_t* data, std::size_t size) {
        std::lock_guard lock(lock_);
        buffers_.push_back({data, size});
    }
    // Copies up to `size` bytes into `out` (or only consumes them when out is null); the count
    // taken. Each buffer that runs out gets its notice.
    std::size_t Take(uint8_t* out, std::size_t size) {
        std::size_t taken = 0;
        int finished = 0;
        {
            std::lock_guard lock(lock_);
            while (taken < size && !buffers_.empty()) {
                Buffer& head = buffers_.front();
                const std::size_t n = std::min(size - taken, head.size - consumed_);
                if (out)
                    std::memcpy(out + taken, head.data + consumed_, n);
                taken += n;
                consumed_ += n;
                if (consumed_ == head.size) {
                    buffers_.pop_front();
                    consumed_ = 0;
                    ++finished;
                }
            }
        }
        Notify(finished);
        return taken;
    }
    void Drop() {
        int finished = 0;
        {
            std::lock_guard lock(lock_);
            finished = static_cast<int>(buffers_.size());
            buffers_.clear();
            consumed_ = 0;
        }
        Notify(finished);
    }
    bool Empty() {
        std::lock_guard lock(lock_);
        return buffers_.empty();
    }

private:
    struct Buffer {
        const uint8_t* data;
        std::size_t size;
    };
    void Notify(int count) {
        for (int i = 0; i < count; ++i)
            if (done_)
                done_();
    }

    WaveOut::DoneNotice done_;
    std::mutex lock_;
    std::deque<Buffer> buffers_;
    std::size_t consumed_ = 0;
};

} // namespace platform
