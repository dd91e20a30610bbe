// host_frame.cpp: CRC, escape sets and frame builders of the host frame protocol.
#include "controls/linkward/host_frame.h"

#include <algorithm>

namespace hostframe {

namespace {

// Lays out host frames in the caller's buffer: a Writer puts down the start byte and letter,
// stuffs the body, and closes with ETX, sub-code, CRC and CR. The CRC covers the letter and the
// body before escaping, so the connection type changes a frame's length but not its CRC. It is
// worked out a byte at a time from a table that is computed at compile time.
constexpr std::array<WORD, 256> MakeCrcTable() {
    std::array<WORD, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        WORD crc = static_cast<WORD>(i << 8);
        for (int bit = 0; bit < 8; ++bit) {
            // For i = 1 the value starts at 0x0100, seven shifts bring it to 0x8000, and the
            // eighth drops the top bit and leaves 0x1021.
            crc = static_cast<WORD>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
        }
        table[i] = crc;
    }
    return table;
}

constexpr std::array<WORD, 256> kCrcTable = MakeCrcTable();

// The 32 bytes a serial line escapes: the ones its modems and flow control act on, and their
// high-bit twins.
constexpr bool IsSerialEscaped(BYTE b) {
    switch (b & 0x7F) {
    case 0x01:
    case 0x02:
    case 0x03:
    case 0x04:
    case 0x09:
    case 0x0A:
    case 0x0D:
    case 0x10:
    case 0x11:
    case 0x13:
    case 0x18:
    case 0x1A:
    case 0x1D:
    case 0x1E:
    case 0x1F:
    case 0x7F:
        return true;
    default:
        return false;
    }
}

// Appends one byte, escaped when the connection type asks for it.
class Writer {
public:
    Writer(FrameBuffer& out, BYTE connType) : out_(out), connType_(connType) {}
    // There is no bounds check here; the builders' limits keep the frame inside the buffer. The
    // longest data frame takes 2 + 2048 + 2 + 4 + 1 = 2057 of the 3072 bytes.
    void Raw(BYTE b) { out_[length_++] = b; }
    void Stuffed(BYTE b) {
        if (NeedsEscape(connType_, b)) {
            Raw(ESC);
            // A CR in the body goes out as 0x18 0x4D, so it cannot be taken for the end of the
            // frame.
            Raw(static_cast<BYTE>(b ^ kEscapeXor));
        } else {
            Raw(b);
        }
    }
    void StuffedWithCrc(BYTE b) {
        crc_ = Crc16Update(crc_, b);
        Stuffed(b);
    }
    void Start(BYTE start, BYTE letter) {
        Raw(start);
        Raw(letter);
        crc_ = Crc16Update(0, letter);
    }
    std::size_t End(BYTE subCode) {
        Raw(ETX);
        Raw(subCode);
        // The CRC goes high byte first and is stuffed too, since either half may equal a control
        // byte.
        Stuffed(static_cast<BYTE>(crc_ >> 8));
        Stuffed(static_cast<BYTE>(crc_));
        Raw(CR);
        return length_;
    }

private:
    FrameBuffer& out_;
    BYTE connType_;
    std::size_t length_ = 0;
    WORD crc_ = 0;
};

} // namespace

WORD Crc16Update(WORD crc, BYTE b) {
    return static_cast<WORD>((crc << 8) ^ kCrcTable[((crc >> 8) ^ b) & 0xFF]);
}

WORD Crc16(std::span<const BYTE> bytes, WORD crc) {
    for (BYTE b : bytes) {
        crc = Crc16Update(crc, b);
    }
    return crc;
}

bool NeedsEscape(BYTE connType, BYTE b) {
    if (connType == kConnTcp || connType == kConnPpp) {
        // The mask test catches 0x00-0x1F and 0x80-0x9F. ESC falls in this set and in the serial
        // one, so a literal 0x18 is escaped on each connection type.
        return (b & 0x60) == 0 || b == 0x7F || b == 0xFF;
    }
    return IsSerialEscaped(b);
}

std::size_t BuildControlFrame(FrameBuffer& out, BYTE connType, BYTE type, WORD field, const FourBytes& bytes,
                              BYTE subCode) {
    Writer w(out, connType);
    w.Start(SOH, type);
    w.StuffedWithCrc(static_cast<BYTE>(field >> 8));
    w.StuffedWithCrc(static_cast<BYTE>(field));
    for (BYTE b : bytes) {
        w.StuffedWithCrc(b);
    }
    return w.End(subCode);
}

std::size_t BuildDataFrame(FrameBuffer& out, BYTE connType, BYTE letter, std::span<const BYTE> payload,
                           BYTE subCode) {
    Writer w(out, connType);
    w.Start(STX, letter);
    // A payload of 1500 bytes is cut to its first 1024, and the returned length is the one sign of
    // it.
    for (BYTE b : payload.first(std::min(payload.size(), kMaxSendPayload))) {
        w.StuffedWithCrc(b);
    }
    return w.End(subCode);
}

FourBytes BigEndian(DWORD value) {
    return {static_cast<BYTE>(value >> 24), static_cast<BYTE>(value >> 16), static_cast<BYTE>(value >> 8),
            static_cast<BYTE>(value)};
}

DWORD FromBigEndian(const FourBytes& bytes) {
    return (DWORD{bytes[0]} << 24) | (DWORD{bytes[1]} << 16) | (DWORD{bytes[2]} << 8) | DWORD{bytes[3]};
}

} // namespace hostframe
