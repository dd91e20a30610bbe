// picture_receiver.cpp: the picture packet reader (picture_receiver.h).
#include "controls/term/core/picture_receiver.h"

#include "controls/term/core/term_codes.h"
#include "platform/core/clock.h"
#include "platform/core/nested_loop.h"

namespace term {
namespace {

// Receives a picture as packets of raw line bytes: SOH, a type letter, a checksum, data and a
// closing CR, with '#' as the escape. ReadHeader accepts the 'A' packet with the position and
// ReadData the 'D' packets; both call ReadType, ReadEscaped and ReadPacket in that order, each
// going on where the last left the stream. Their bytes come through ReadWait, and a failed read
// leads to Abort. data_, length_ and overflow_ describe just the latest packet.
constexpr int kSoh = 0x01;
constexpr int kCr = 0x0D;
constexpr int kEscape = '#';
constexpr int kFailed = -1;
// The longest sleep between two looks at the line.
constexpr int kIdleWaitMs = 10;

bool IsType(int byte) {
    return byte == 'A' || byte == 'D' || byte == 'H' || byte == 'N' || byte == 'P' || byte == 'Z';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

// A field without a leading digit leaves its output unchanged. "12 5" gives column 12 and row 5,
// but a first field of three or more characters gives only its first digit.
void ParsePictureHeader(std::string_view data, int& column, int& row) {
    const std::size_t space = data.find(' ');
    const std::size_t j = space == std::string_view::npos ? data.size() : space;
    if (j >= 1 && IsDigit(data[0])) {
        column = j == 2 && IsDigit(data[1]) ? (data[0] - '0') * 10 + (data[1] - '0') : data[0] - '0';
    }
    if (j + 1 < data.size() && IsDigit(data[j + 1])) {
        row = data[j + 1] - '0';
        if (j + 2 < data.size() && IsDigit(data[j + 2])) {
            row = row * 10 + (data[j + 2] - '0');
        }
    }
}

int CPictureReceiver::ReadWait(bool watchCancel) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (watchCancel && cancel_) {
            return kFailed;
        }
        // The port's own read, not the emulator's: the packets are raw line bytes.
        const int c = port_.GFSerial::ReadChar(0);
        if (c >= 0) {
            return c;
        }
        if (quit_ || c == kLinkError || port_.Link()->SystemIdle() < 0) {
            // Stays set, so Abort sends nothing afterwards.
            quit_ = true;
            return kFailed;
        }
        // Nothing came in: sleep until the window system has something (the line's socket too).
        if (port_.InputCount() == 0) {
            platform::WaitForMessages(kIdleWaitMs);
        }
        // Unsigned subtraction stays right when the tick count wraps. The limit applies to one
        // byte, not to a packet.
        if ((watchCancel && cancel_) || GetTickCount() - start >= static_cast<DWORD>(kWaitMs)) {
            return kFailed;
        }
    }
}

bool CPictureReceiver::ReadType(int& type) {
    bool afterSoh = false;
    for (;;) {
        const int c = ReadWait(true);
        if (c < 0) {
            return false;
        }
        if (!afterSoh) {
            // Once SOH is seen, other bytes are skipped until a type letter comes.
            afterSoh = c == kSoh;
        } else if (IsType(c)) {
            type = c;
            return true;
        }
    }
}

bool CPictureReceiver::ReadEscaped(int& value) {
    int c = ReadWait(true);
    if (c == kEscape) {
        c = ReadWait(true);
        // '#' with '@' gives 0x40 ^ 0x40 = 0, while "##" stands for '#' itself.
        if (c >= 0 && c != kEscape) {
            c ^= 0x40;
        }
    }
    value = c;
    return c >= 0;
}

bool CPictureReceiver::ReadPacket(std::uint8_t& checksum) {
    checksum = 0;
    length_ = 0;
    overflow_ = false;
    bool escaped = false;
    for (;;) {
        int c = ReadWait(true);
        if (c < 0) {
            return false;
        }
        // A CR within the data has to come as '#' and 'M' (0x4D ^ 0x40 = 0x0D), so a raw one ends
        // the packet.
        if (c == kCr) {
            return true;
        }
        if (!escaped && c == kEscape) {
            escaped = true;
            continue;
        }
        if (escaped && c != kEscape) {
            c ^= 0x40;
        }
        escaped = false;
        // Reads on to the CR so that the next packet is met at its start; the callers refuse this
        // one.
        if (length_ == kMaxData) {
            overflow_ = true;
            continue;
        }
        data_[static_cast<std::size_t>(length_++)] = static_cast<std::uint8_t>(c);
        checksum = static_cast<std::uint8_t>(checksum + c);
    }
}

void CPictureReceiver::Reply(char type) {
    // '#' and 0x40 are the escaped checksum 0 of a packet without data. The last 0 is sent as
    // well.
    const char reply[6] = {kSoh, type, kEscape, 0x40, kCr, 0};
    port_.WriteBuffer(reply, sizeof reply);
}

bool CPictureReceiver::Abort() {
    if (quit_) {
        return false;
    }
    Reply('Z');
    for (;;) {
        // Ignores the cancel flag, which would end this wait at once after a cancel.
        const int c = ReadWait(false);
        if (c < 0 || c == kCr) {
            return false;
        }
    }
}

bool CPictureReceiver::ReadHeader(int& column, int& row) {
    for (int spent = 0; spent < 2; ++spent) {
        int type = 0;
        int sent = 0;
        std::uint8_t computed = 0;
        if (!ReadType(type) || !ReadEscaped(sent) || !ReadPacket(computed)) {
            return Abort();
        }
        // A refused packet gets no reply and uses up one of two tries.
        if (type != 'A' || overflow_ || sent != computed) {
            continue;
        }
        Reply('A');
        ParsePictureHeader(std::string_view(reinterpret_cast<const char*>(data_.data()), length_), column,
                           row);
        return true;
    }
    return Abort();
}

bool CPictureReceiver::ReadData(const std::uint8_t*& bytes, int& count) {
    for (int spent = 0; spent < 2; ++spent) {
        int type = 0;
        int sent = 0;
        std::uint8_t computed = 0;
        if (!ReadType(type) || !ReadEscaped(sent) || !ReadPacket(computed)) {
            return Abort();
        }
        // The sender's stop gets no reply and returns false, as a failure does.
        if (type == 'Z') {
            return false;
        }
        if (type != 'D' || overflow_ || sent != computed) {
            continue;
        }
        Reply('D');
        // Points into data_, which the next packet overwrites, so use the bytes before reading
        // again.
        bytes = data_.data();
        count = length_;
        return true;
    }
    return Abort();
}

} // namespace term
