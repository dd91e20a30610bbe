// line_writer.h: the one line to the host as the frame protocol sees it. The serial, TAPI and
// socket paths each put a backend behind it; tests put an in-memory line or a loopback socket.
// Received bytes do not come through here: the line's reader hands them to the user-interface
// thread, which feeds them to the receiver.
#pragma once

#include "platform/core/wintypes.h"

#include <span>

class LineWriter {
public:
    virtual ~LineWriter() = default;

    // Queues the bytes for the line, in order.
    virtual void WriteLine(std::span<const BYTE> bytes) = 0;
    // Whether the line takes another block now (the serial output queue has room, no socket send
    // is blocked).
    virtual bool HasRoom() = 0;
    // Whether the modem reports a carrier; lines without modem lines always have one.
    virtual bool CarrierPresent() = 0;
    // Drops the connection in the way of its connection type.
    virtual void HangUp() = 0;
};
