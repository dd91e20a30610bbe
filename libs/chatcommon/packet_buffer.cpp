// packet_buffer.cpp: the reassembly buffer.
#include "chatcommon/packet_buffer.h"

#include <new>

namespace chatcommon {

bool CPacketBuffer::Append(const char* data, std::size_t length) {
    if (data == nullptr || length == 0) {
        return true;
    }
    try {
        data_.append(data, length);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// Three results are possible: null when empty, a pointer with length 0 while no NUL has come, or a
// pointer with the record's length. The pointer looks into data_, so it is good only until the
// next Append, Consume or Reset.
const char* CPacketBuffer::FindRecord(std::size_t& length) const {
    length = 0;
    if (Length() == 0) {
        return nullptr;
    }
    const std::size_t end = data_.find('\0', start_);
    if (end != std::string::npos) {
        length = end - start_ + 1;
    }
    return data_.data() + start_;
}

void CPacketBuffer::Consume(std::size_t count) {
    if (count >= Length()) {
        Reset();
        return;
    }
    start_ += count;
    // Past half, fewer bytes are moved than dropped.
    if (start_ > 4096 && start_ > data_.size() / 2) {
        data_.erase(0, start_);
        start_ = 0;
    }
}

void CPacketBuffer::Reset() {
    data_.clear();
    data_.shrink_to_fit();
    start_ = 0;
}

} // namespace chatcommon
