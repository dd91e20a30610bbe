// sr_host_link.cpp: the ring and the host side of the terminal's link (sr_host_link.h).
#include "controls/term/core/sr_host_link.h"

#include "controls/term/core/term_codes.h"

#include <algorithm>
#include <cstring>

namespace term {

SRHostLink::SRHostLink() : ring_(std::make_unique<unsigned char[]>(kRingSize)) {}

SRHostLink::~SRHostLink() = default;

int SRHostLink::PutHostData(const void* bytes, int count) {
    if (closed_ || bytes == nullptr || count <= 0) {
        return 0;
    }
    // One place stays free, because equal positions mean an empty ring. With read_ 100 and write_
    // 40950 there is room for 109 bytes; of 30 bytes, 10 go to the end and 20 to the start,
    // leaving write_ at 20.
    const int taken = std::min(count, kRingSize - 1 - Unread());
    const auto* in = static_cast<const unsigned char*>(bytes);
    const int first = std::min(taken, kRingSize - write_);
    std::memcpy(ring_.get() + write_, in, static_cast<std::size_t>(first));
    std::memcpy(ring_.get(), in + first, static_cast<std::size_t>(taken - first));
    write_ = (write_ + taken) % kRingSize;
    return taken;
}

int SRHostLink::SystemIdle() {
    if (idleStep_) {
        idleStep_();
    }
    return 1;
}

void SRHostLink::GetQueueStatus(GFQueueStatus& status) {
    status.inputCount = Unread();
    status.outputCount = 0;
}

int SRHostLink::WriteData(const void* bytes, int count) {
    // Without a sink the bytes are dropped, yet the full count is still reported as written.
    if (writeSink_) {
        writeSink_(static_cast<const char*>(bytes), count);
    }
    return count;
}

int SRHostLink::ReadChar() {
    // Tested before the ring, so bytes still unread at closing are not delivered.
    if (closed_) {
        return kLinkError;
    }
    if (read_ == write_) {
        return kNoData;
    }
    const int byte = ring_[static_cast<std::size_t>(read_)];
    if (++read_ == kRingSize) {
        read_ = 0;
    }
    return byte;
}

int SRHostLink::ReadData(void* buffer, int count) {
    if (closed_) {
        return kLinkError;
    }
    // A negative count becomes 0 and a large one is cut to what is waiting; the copy may wrap as
    // in PutHostData.
    const int taken = std::clamp(count, 0, Unread());
    auto* out = static_cast<unsigned char*>(buffer);
    const int first = std::min(taken, kRingSize - read_);
    std::memcpy(out, ring_.get() + read_, static_cast<std::size_t>(first));
    std::memcpy(out + first, ring_.get(), static_cast<std::size_t>(taken - first));
    read_ = (read_ + taken) % kRingSize;
    return taken;
}

int SRHostLink::ClearQueue() {
    // Moving the read position is enough to empty the ring; the write position stays.
    read_ = write_;
    return 1;
}

} // namespace term
