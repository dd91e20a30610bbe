// memo_recv_buffer.cpp: gathering the memo channel's pieces within the buffer's bound.
#include "controls/memo/core/memo_recv_buffer.h"

#include "platform/text/cp949.h"

// Gathers pieces up to 4095 bytes, leaving one for the terminating zero, and marks an overrun;
// Take then hands the text over and resets both fields.
void CMemoRecvBuffer::Append(std::string_view bytes) {
    const std::size_t room = kSize - 1 - held_.size();
    if (bytes.size() > room) {
        overflowed_ = true;
        bytes = bytes.substr(0, room);
    }
    held_.append(bytes);
}

std::string CMemoRecvBuffer::Take() {
    std::string text = held_.substr(0, held_.find('\0'));
    // When a zero byte ends the text earlier, the cut lies beyond it and no trimming is needed.
    if (overflowed_ && text.size() == held_.size()) {
        const std::size_t lineEnd = text.rfind('\n');
        if (lineEnd != std::string::npos) {
            text.resize(lineEnd + 1);
        } else {
            text = platform::TruncateDbcs(text, text.size());
        }
    }
    held_.clear();
    overflowed_ = false;
    return text;
}
