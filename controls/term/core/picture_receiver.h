// picture_receiver.h: CPictureReceiver, the reader of the packets in which the host sends a JPEG
// picture inside the terminal stream. A packet is SOH, a type letter, a checksum, data with '#'
// escapes and CR; the reader unescapes and checks it, answers a good header 'A' or data packet 'D'
// with a six-byte acknowledgement, and on a failed read sends the abort 'Z' and drains the line up
// to the next CR. It reads and writes through the emulator's port; while it waits it runs the
// link's idle step (host data in, one window message dispatched), at most 30 seconds per byte.
//
// Packets of more than kMaxData data bytes are damaged packets: read to their end and spent without
// a reply. A link that closes during a wait (the control is ending) ends the transfer at once,
// without an abort.
#pragma once

#include "controls/term/core/gf_serial.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace term {

class CPictureReceiver {
public:
    static constexpr int kMaxData = 2049;
    static constexpr int kWaitMs = 30000;

    explicit CPictureReceiver(GFSerial& port) : port_(port) {}

    // The header packet: false after two spent packets, a time-out, a cancel or the link's end.
    // The column and row keep their values when the header names none.
    bool ReadHeader(int& column, int& row);
    // The next data packet: true with its bytes (valid until the next read); false at the end
    // packet 'Z' (nothing is answered) and on a failed read.
    bool ReadData(const std::uint8_t*& bytes, int& count);

    // The cancel command: the waiting read fails, the abort goes out.
    void Cancel() { cancel_ = true; }
    bool Cancelled() const { return cancel_; }
    // The link ended during a wait: the transfer stops at once and nothing more is written.
    bool Quit() const { return quit_; }

private:
    // The next type letter after an SOH; false when the wait fails.
    bool ReadType(int& type);
    // One byte, or '#' and the byte it escapes.
    bool ReadEscaped(int& value);
    // The data up to CR, unescaped into the buffer; false when the wait fails. Sets overflow_.
    bool ReadPacket(std::uint8_t& checksum);
    int ReadWait(bool watchCancel);
    void Reply(char type);
    bool Abort();

    GFSerial& port_;
    bool cancel_ = false;
    bool quit_ = false;
    bool overflow_ = false;
    std::array<std::uint8_t, kMaxData> data_{};
    int length_ = 0;
};

// The header's data: the column (one digit, or two when the space follows them) and the row (the
// digit after the space, and the next one when it is a digit too). A part that is missing leaves
// its value as it was.
void ParsePictureHeader(std::string_view data, int& column, int& row);

} // namespace term
