// memo_recv_buffer.h: CMemoRecvBuffer, where the memo channel's pieces ('E', 'E', ..., 'H') gather
// into one record. It holds 4096 bytes, the terminating zero included: a longer record is cut at
// its last whole line (or, with no line end, at the last whole character that fits) and the rest
// of it is consumed and dropped.
#pragma once

#include <string>
#include <string_view>

class CMemoRecvBuffer {
public:
    static constexpr std::size_t kSize = 4096;

    void Append(std::string_view bytes);
    bool Empty() const { return held_.empty(); }
    std::size_t Length() const { return held_.size(); }
    // The held bytes read as one zero-terminated text; the buffer is empty afterwards.
    std::string Take();

private:
    std::string held_;
    bool overflowed_ = false;
};
