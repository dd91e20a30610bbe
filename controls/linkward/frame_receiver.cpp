// frame_receiver.cpp: the nine states of the host frame receiver.
#include "controls/linkward/frame_receiver.h"

using namespace hostframe;

// Turns line bytes into host frames, one state per part, and keeps its place between calls, so a
// frame may be split anywhere. A control frame runs through Field, Bytes and AfterBytes, a data
// frame through Payload; both then share SubCode, Crc and Check. The checksum covers the letter
// and the unstuffed content, not the sub-code. Reset need not clear frame_, because Begin does so
// at the next start byte.
void HostFrameReceiver::Reset() {
    state_ = State::Start;
    escapePending_ = false;
    count_ = 0;
}

void HostFrameReceiver::Begin(bool control) {
    frame_.control = control;
    frame_.computed = 0;
    frame_.field = 0;
    frame_.bytes = {};
    frame_.crc = 0;
    frame_.length = 0;
    frame_.overrun = false;
    frame_.payload[0] = 0;
    escapePending_ = false;
    count_ = 0;
    state_ = State::Letter;
}

// The caller skips a byte that returns false, so ESC enters neither the counts nor the checksum.
// The pending flag outlives the call, so the escaped byte may arrive in a later piece.
bool HostFrameReceiver::Unstuff(BYTE& b) {
    if (b == ESC) {
        escapePending_ = true;
        return false;
    }
    if (escapePending_) {
        b ^= kEscapeXor;
        escapePending_ = false;
    }
    return true;
}

void HostFrameReceiver::Consume(std::span<const BYTE> bytes) {
    for (BYTE b : bytes) {
        // Only the two start bytes themselves restart, not their high-bit twins.
        if (b == SOH || b == STX) {
            // An unescaped start byte drops a half-read frame and also ends a stay in Check
            // without calling onCheck_.
            state_ = State::Start;
        }
        switch (state_) {
        case State::Start:
            if (b == SOH || b == STX) {
                Begin(b == SOH);
            }
            break;
        case State::Letter:
            frame_.computed = Crc16Update(frame_.computed, b);
            frame_.letter = b;
            state_ = frame_.control ? State::Field : State::Payload;
            break;
        case State::Field:
            if (Unstuff(b)) {
                frame_.computed = Crc16Update(frame_.computed, b);
                // High byte first: 0x01 then 0x2C give 0x012C, or 300.
                frame_.field = static_cast<WORD>((frame_.field << 8) | b);
                if (++count_ == 2) {
                    count_ = 0;
                    state_ = State::Bytes;
                }
            }
            break;
        case State::Bytes:
            if (Unstuff(b)) {
                frame_.computed = Crc16Update(frame_.computed, b);
                frame_.bytes[static_cast<std::size_t>(count_)] = b;
                if (++count_ == 4) {
                    count_ = 0;
                    state_ = State::AfterBytes;
                }
            }
            break;
        case State::AfterBytes:
            // The byte between the four bytes and the sub-code is skipped, neither stored nor
            // checksummed.
            state_ = State::SubCode;
            break;
        case State::Payload:
            if (b == ETX) {
                frame_.payload[frame_.length] = 0;
                state_ = State::SubCode;
            } else if (Unstuff(b)) {
                frame_.computed = Crc16Update(frame_.computed, b);
                // One byte of the buffer stays for the terminating NUL.
                if (frame_.length + 1u < ReceivedFrame::kPayloadBufferSize) {
                    frame_.payload[frame_.length++] = b;
                } else {
                    // Reached once 4095 bytes are stored. The CRC can still match, so this flag is
                    // what makes Good() fail.
                    frame_.overrun = true;
                }
            }
            break;
        case State::SubCode:
            frame_.subCode = b;
            state_ = State::Crc;
            break;
        case State::Crc:
            if (Unstuff(b)) {
                frame_.crc = static_cast<WORD>((frame_.crc << 8) | b);
                if (++count_ == 2) {
                    count_ = 0;
                    state_ = State::Check;
                }
            }
            break;
        case State::Check:
            // Runs on the byte after the CRC, whose value is not used.
            if (onCheck_(frame_)) {
                state_ = State::Start;
            }
            break;
        }
    }
}
