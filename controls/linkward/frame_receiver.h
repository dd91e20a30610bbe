// frame_receiver.h: the byte-by-byte receiver of host frames. It takes line bytes in pieces of any
// size, unstuffs and checksums them, and when a frame is complete asks its owner what to do with
// it; the owner's answer decides whether the receiver looks for the next start byte or stays in the
// check state (as it does while resynchronising after an error). It knows nothing of the link.
#pragma once

#include "controls/linkward/host_frame.h"

#include <functional>

struct ReceivedFrame {
    static constexpr std::size_t kPayloadBufferSize = 4096;

    bool control = false; // SOH frame; else STX
    BYTE letter = 0;      // type of a control frame, service letter of a data frame
    WORD field = 0;       // field F of a control frame
    hostframe::FourBytes bytes{};
    BYTE subCode = 0;
    WORD crc = 0;         // as received
    WORD computed = 0;    // over what arrived
    bool overrun = false; // the payload did not fit; what did not fit was not stored
    WORD length = 0;      // payload bytes stored
    std::array<BYTE, kPayloadBufferSize> payload{}; // NUL-terminated after ETX

    // A frame whose CRC matches and whose payload was stored whole.
    bool Good() const { return !overrun && crc == computed; }
};

class HostFrameReceiver {
public:
    enum class State { Start, Letter, Field, Bytes, AfterBytes, Payload, SubCode, Crc, Check };

    // Called with each complete frame (every byte that reaches the check state); true moves the
    // receiver back to Start, false keeps it in Check so the next byte calls again.
    using CheckHandler = std::function<bool(const ReceivedFrame&)>;

    explicit HostFrameReceiver(CheckHandler onCheck) : onCheck_(std::move(onCheck)) {}

    void Consume(std::span<const BYTE> bytes);
    void Reset();

    State GetState() const { return state_; }
    const ReceivedFrame& Frame() const { return frame_; }

private:
    void Begin(bool control);
    // Unstuffs b; false while an escape is pending or b was the escape byte.
    bool Unstuff(BYTE& b);

    CheckHandler onCheck_;
    State state_ = State::Start;
    ReceivedFrame frame_;
    bool escapePending_ = false;
    int count_ = 0; // bytes of the current field
};
