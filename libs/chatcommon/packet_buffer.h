// packet_buffer.h: CPacketBuffer, the reassembly buffer of the chat control and the Go lobby: the
// host's pieces are appended and taken out again as NUL-terminated records.
#pragma once

#include <cstddef>
#include <string>

namespace chatcommon {

class CPacketBuffer {
public:
    // false when the bytes could not be held.
    bool Append(const char* data, std::size_t length);
    // The start of the held bytes (null when empty); length = the first record with its NUL, 0
    // while it is incomplete.
    const char* FindRecord(std::size_t& length) const;
    // Drops the first count bytes (all of them when count reaches the length).
    void Consume(std::size_t count);
    void Reset();
    std::size_t Length() const { return data_.size() - start_; }

private:
    // The consumed front stays until it is worth compacting, so that a long listing is not copied
    // again at every record.
    std::string data_;
    std::size_t start_ = 0;
};

} // namespace chatcommon
