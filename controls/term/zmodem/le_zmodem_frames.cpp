// le_zmodem_frames.cpp: the wire layer of LEZmodem: headers in their three forms, ZDLE escaping,
// data subpackets and the header search with its garbage and CAN counts (le_zmodem.h).
#include "controls/term/zmodem/le_zmodem.h"

#include "controls/term/zmodem/transfer_codes.h"

#include <algorithm>

namespace term {
namespace {

using namespace zm;

constexpr std::uint8_t kXon = 0x11;
constexpr std::uint8_t kXoff = 0x13;
// Both limits are held against garbageCount_, which ReadFrameHeader sets to zero when it starts a
// search, so they bound the whole search for one header and not a single GetPad call.
constexpr int kGarbageLimit = 2048;
// After a receiver's ZRPOS: as much as the lines and buffers between the two ends may still hold.
constexpr int kResyncGarbageLimit = 1 << 20;
constexpr int kPadTries = 10;
constexpr int kResyncPadTries = 2;
// Inside a file's data the sender streams or waits for our answer: this long a silence means an
// answer or the end of a subpacket was lost.
constexpr int kDataSilenceMs = 3000;
constexpr int kCanLimit = 5;
// Streamed subpackets are written once this much waits.
constexpr std::size_t kStreamBlock = 8192;

// True for XON and XOFF with or without the high bit: 0x11, 0x13, 0x91 and 0x93. The readers drop
// these when they come unescaped, which is why both escape tables hold all four.
bool IsFlowControl(int c) {
    return c == kXon || c == kXoff || c == (kXon | 0x80) || c == (kXoff | 0x80);
}

// Bits 5 and 6 clear means 0x00-0x1F and 0x80-0x9F.
bool IsControl(int c) {
    return (c & 0x60) == 0;
}

// Bytes that data (and, fewer, headers) must escape; with escape control every control byte too.
struct EscapeTable {
    bool data[2][256]{};
    bool header[2][256]{};
    EscapeTable() {
        for (int esc = 0; esc < 2; ++esc) {
            for (int c = 0; c < 256; ++c) {
                // 0xFF is no control byte by IsControl, so it is added by hand; Escaped gives it a
                // letter of its own.
                const bool ctl = esc != 0 && (IsControl(c) || c == 0xFF);
                header[esc][c] = ctl || c == 0x11 || c == 0x13 || c == 0x18 || c == 0x91 || c == 0x93;
                // Data escapes all that a header does, and CR and DLE with or without the high bit
                // besides.
                data[esc][c] = header[esc][c] || c == 0x0D || c == 0x10 || c == 0x8D || c == 0x90;
            }
        }
    }
};
const EscapeTable kEscape;

// Bytes a data reader must look at one by one (ReadDecoded); any other is data as it stands.
struct SpecialTable {
    bool bytes[2][256]{};
    SpecialTable() {
        for (int esc = 0; esc < 2; ++esc) {
            for (int c = 0; c < 256; ++c) {
                bytes[esc][c] = c == ZDLE || IsFlowControl(c) || (esc != 0 && IsControl(c));
            }
        }
    }
};
const SpecialTable kSpecial;

// The second byte of an escape pair, undone by ReadDecoded: 0x18 goes out as 'X' (0x58), 0x91 as
// 0xD1. 0xFF needs its own letter, since 0xFF ^ 0x40 is 0xBF, which the reader would refuse as a
// bad escape.
std::uint8_t Escaped(std::uint8_t c) {
    return c == 0xFF ? 'm' : static_cast<std::uint8_t>(c ^ 0x40);
}

const char kHexDigits[] = "0123456789abcdef";

// Takes lowercase digits only, as SendHexHeader writes them; an uppercase digit gives -1 and so
// spoils the header.
int HexValue(int c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

} // namespace

// Low byte first: the offset 4096 (0x1000) becomes 00 10 00 00. HeaderValue is the inverse.
void LEZmodem::SetHeaderData(std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        header_[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

std::uint32_t LEZmodem::HeaderValue() const {
    // Each byte is widened before the shift; as a plain int, a last byte of 0x80 or more would be
    // shifted into the sign bit.
    return static_cast<std::uint32_t>(header_[0]) | static_cast<std::uint32_t>(header_[1]) << 8 |
           static_cast<std::uint32_t>(header_[2]) << 16 | static_cast<std::uint32_t>(header_[3]) << 24;
}

// Sends type and data as hex digits, then the CRC-16 of those five raw bytes, not of their digits.
// At most 4 + 10 + 4 + 3 = 21 of the 32 bytes are used. The result is WriteBuffer's, and the call
// returns after waiting for the output to drain.
int LEZmodem::SendHexHeader(int type, const std::uint8_t* data) {
    std::uint8_t out[32];
    int n = 0;
    out[n++] = ZPAD;
    out[n++] = ZPAD;
    out[n++] = ZDLE;
    out[n++] = ZHEX;
    const std::uint8_t bytes[5] = {static_cast<std::uint8_t>(type), data[0], data[1], data[2], data[3]};
    for (const std::uint8_t b : bytes) {
        out[n++] = static_cast<std::uint8_t>(kHexDigits[b >> 4]);
        out[n++] = static_cast<std::uint8_t>(kHexDigits[b & 15]);
    }
    const auto crc = static_cast<std::uint16_t>(crc16_.Update(bytes, 5, 0));
    for (const int shift : {12, 8, 4, 0}) {
        out[n++] = static_cast<std::uint8_t>(kHexDigits[(crc >> shift) & 15]);
    }
    out[n++] = '\r';
    // A line feed with its high bit set; ReadHexFrameHeaderData masks it back to '\n'.
    out[n++] = 0x8A;
    // The XON frees a peer that a stray XOFF has stopped; ZFIN and ZACK go without it.
    if (type != ZFIN && type != ZACK) {
        out[n++] = kXon;
    }
    dataCrc32_ = false; // a subpacket after a hex header carries CRC-16
    // Waiting subpackets belong to the frame before this header, so they must reach the line
    // first.
    FlushStreamed();
    const int result = WriteBuffer(out, n);
    SendAllTx();
    return result;
}

// Writes one or two bytes and returns how many, so out needs room for two. It uses the shorter
// header table; subpackets go through SendEncodedCharacter and the data table.
int LEZmodem::EncodeCharacter(std::uint8_t* out, std::uint8_t byte) const {
    if (kEscape.header[escapeControl_ ? 1 : 0][byte]) {
        out[0] = ZDLE;
        out[1] = Escaped(byte);
        return 2;
    }
    out[0] = byte;
    return 1;
}

// The receiver's CANFC32 flag picks the CRC for this header and, through dataCrc32_, for the
// subpackets after it. With every byte escaped the header takes 3 + 2 * 9 = 21 of the 32 bytes.
int LEZmodem::SendBinaryHeader(int type, const std::uint8_t* data) {
    std::uint8_t out[32];
    int n = 0;
    const bool crc32 = (rxFlags_ & CANFC32) != 0;
    dataCrc32_ = crc32;
    out[n++] = ZPAD;
    out[n++] = ZDLE;
    out[n++] = crc32 ? ZBIN32 : ZBIN;
    const std::uint8_t bytes[5] = {static_cast<std::uint8_t>(type), data[0], data[1], data[2], data[3]};
    for (const std::uint8_t b : bytes) {
        n += EncodeCharacter(out + n, b);
    }
    if (crc32) {
        // Starts from all ones and goes out complemented, low byte first. A reader that runs its
        // CRC over data and CRC together then ends at LECrc32::kResidue, whatever the data.
        const std::uint32_t crc = ~crc32_.Update(bytes, 5, 0xFFFFFFFFu);
        for (int i = 0; i < 4; ++i) {
            n += EncodeCharacter(out + n, static_cast<std::uint8_t>(crc >> (8 * i)));
        }
    } else {
        const std::uint32_t crc = crc16_.Update(bytes, 5, 0);
        // High byte first, so that a CRC-16 run over the header and its CRC comes to 0, which is
        // what the readers test.
        n += EncodeCharacter(out + n, static_cast<std::uint8_t>(crc >> 8));
        n += EncodeCharacter(out + n, static_cast<std::uint8_t>(crc));
    }
    FlushStreamed();
    const int result = WriteBuffer(out, n);
    // A ZDATA header is followed at once by subpackets; waiting for the line to drain here would
    // only leave a gap in the stream.
    if (type != ZDATA) {
        SendAllTx();
    }
    return result;
}

void LEZmodem::SendEncodedCharacter(std::uint8_t byte) {
    if (kEscape.data[escapeControl_ ? 1 : 0][byte]) {
        sendBuffer_[static_cast<std::size_t>(sendLength_++)] = ZDLE;
        sendBuffer_[static_cast<std::size_t>(sendLength_++)] = Escaped(byte);
    } else {
        sendBuffer_[static_cast<std::size_t>(sendLength_++)] = byte;
    }
}

// Builds one subpacket from the first length bytes of data_: escaped data, ZDLE and the frame end,
// the escaped CRC. sendBuffer_ is sized for 1024 bytes at worst: 2048 of data, 2 for the frame
// end, 8 of CRC-32 and an XON make 2059 of its 2060. A larger length would overrun it. Returns a
// negative code when a write fails.
int LEZmodem::SendBinaryPacket(int length, int frameEnd) {
    sendLength_ = 0;
    const bool(&escape)[256] = kEscape.data[escapeControl_ ? 1 : 0];
    for (int i = 0; i < length; ++i) {
        const std::uint8_t b = data_[static_cast<std::size_t>(i)];
        if (escape[b]) {
            sendBuffer_[static_cast<std::size_t>(sendLength_++)] = ZDLE;
            sendBuffer_[static_cast<std::size_t>(sendLength_++)] = Escaped(b);
        } else {
            sendBuffer_[static_cast<std::size_t>(sendLength_++)] = b;
        }
    }
    sendBuffer_[static_cast<std::size_t>(sendLength_++)] = ZDLE;
    // The letter goes out as it is: ZDLE before it is what marks it as a frame end.
    sendBuffer_[static_cast<std::size_t>(sendLength_++)] = static_cast<std::uint8_t>(frameEnd);
    const auto end = static_cast<std::uint8_t>(frameEnd);
    if (dataCrc32_) {
        std::uint32_t crc = crc32_.Update(data_.data(), static_cast<std::size_t>(length), 0xFFFFFFFFu);
        // The CRC also covers the frame end letter, though not the ZDLE before it, so a damaged
        // letter is caught too. The step must come before the complement.
        crc = ~LECrc32::Step(crc, end);
        for (int i = 0; i < 4; ++i) {
            SendEncodedCharacter(static_cast<std::uint8_t>(crc >> (8 * i)));
        }
    } else {
        auto crc =
            static_cast<std::uint16_t>(crc16_.Update(data_.data(), static_cast<std::size_t>(length), 0));
        crc = LECrc16::Step(crc, end);
        SendEncodedCharacter(static_cast<std::uint8_t>(crc >> 8));
        SendEncodedCharacter(static_cast<std::uint8_t>(crc));
    }
    if (frameEnd == ZCRCW) {
        sendBuffer_[static_cast<std::size_t>(sendLength_++)] = kXon;
    }
    if (frameEnd == ZCRCG) {
        // A stream of subpackets goes out in blocks: a write per subpacket would cost the line
        // more than the data.
        streamed_.insert(streamed_.end(), sendBuffer_.begin(), sendBuffer_.begin() + sendLength_);
        // While the block is filling, the result is just this subpacket's encoded length. A
        // failing line therefore shows only at the call that brings the block to 8192 bytes, or at
        // a later flush.
        return streamed_.size() >= kStreamBlock ? FlushStreamed() : sendLength_;
    }
    // Any other frame end goes out now, behind the subpackets that waited. If those fail, this one
    // is not written, as the receiver would find a hole before it.
    const int flushed = FlushStreamed();
    const int result = flushed < 0 ? flushed : WriteBuffer(sendBuffer_.data(), sendLength_);
    if (result < 0) {
        Message("Error sending encoded character");
        return result;
    }
    SendAllTx();
    return result;
}

int LEZmodem::FlushStreamed() {
    if (streamed_.empty()) {
        return 0;
    }
    const int result = WriteBuffer(streamed_.data(), static_cast<int>(streamed_.size()));
    // Cleared after a failed write too, so the same bytes are never sent a second time.
    streamed_.clear();
    if (result < 0) {
        Message("Error sending encoded character");
    }
    return result;
}

// Waits until the output is empty, pausing between looks. A negative status or a cancel ends the
// wait early, so returning does not prove that all was sent.
void LEZmodem::SendAllTx() {
    while (OutputCount() > 0 && monitor_->status >= 0 && !IsCancelled()) {
        Pause();
    }
}

// Reads one decoded unit. The result is 0-255 for a data byte, 256 plus the letter for a frame
// end, negative for a failure; callers must test for values from kFrameEndFlag up before narrowing
// to a byte. ZDLE 'Q' gives 0x11, ZDLE 'h' gives 256 + 104 = 360.
int LEZmodem::ReadDecoded(int timeout) {
    int c = 0;
    for (;;) {
        c = ReadByteTimeout(timeout);
        if (c < 0) {
            return c;
        }
        if (c == ZDLE) {
            break;
        }
        // Data of these values arrives escaped, so a bare one was put in by the line and is
        // dropped.
        if (IsFlowControl(c) || (escapeControl_ && IsControl(c))) {
            continue;
        }
        return c;
    }
    // The ZDLE just read is the first of a possible cancel run, as ZDLE and CAN are the same byte.
    // Four more in a row make five; flow control between them does not break the run.
    canCount_ = 1;
    for (;;) {
        c = ReadByteTimeout(timeout);
        if (c < 0) {
            return c;
        }
        if (IsFlowControl(c)) {
            continue;
        }
        if (c == ZDLE) {
            if (++canCount_ >= kCanLimit) {
                monitor_->status = kXferRemoteCancel;
                Message("ReadByte: Remote end sent 5-CAN");
                return kXferRemoteCancel;
            }
            continue;
        }
        canCount_ = 0;
        if (c >= ZCRCE && c <= ZCRCW) {
            return kFrameEndFlag + c;
        }
        if (c == 'l') {
            return 0x7F;
        }
        if (c == 'm') {
            return 0xFF;
        }
        // The escape is still open: the stray control byte is dropped and the next byte completes
        // the pair.
        if (escapeControl_ && IsControl(c)) {
            continue;
        }
        // Accepts 0x40-0x5F and 0xC0-0xDF, which decode to 0x00-0x1F and 0x80-0x9F.
        if ((c & 0x60) == 0x40) {
            return c ^ 0x40;
        }
        return kXferBadEscape;
    }
}

int LEZmodem::ReadBinaryByte() {
    return ReadDecoded(ByteWait());
}

// Stops early at a failure or a frame end and returns that code, with the buffer filled only up to
// there. A full read returns the last byte, not a count; a count of 0 returns kXferTimeout.
int LEZmodem::ReadBinaryBytes(std::uint8_t* buffer, int count, int timeout) {
    int c = kXferTimeout;
    for (int i = 0; i < count; ++i) {
        c = ReadDecoded(timeout);
        if (c < 0 || c >= kFrameEndFlag) {
            return c;
        }
        buffer[i] = static_cast<std::uint8_t>(c);
    }
    return c;
}

// Reads the seven-bit text part of a header: format letter and hex digits, with any parity bit
// removed. Binary header fields need all eight bits and go through ReadDecoded instead.
int LEZmodem::GetCookedChar() {
    for (;;) {
        int c = ReadByteTimeout(ByteWait());
        if (c < 0) {
            return c;
        }
        c &= 0x7F;
        if (c == kXon || c == kXoff) {
            continue;
        }
        if (escapeControl_ && IsControl(c) && c != '\r' && c != '\n' && c != ZDLE) {
            continue;
        }
        return c;
    }
}

int LEZmodem::ByteWait() const {
    return inData_ ? std::min(byteTimeout_, kDataSilenceMs) : byteTimeout_;
}

int LEZmodem::GetPad() {
    int misses = 0;
    int cans = 0;
    // After our ZRPOS, silence means it or the answer was lost: ask again soon.
    const int tries = inData_ ? 1 : resyncing_ ? kResyncPadTries : kPadTries;
    // With the default 6000 ms this allows 60 s of silence in an ordinary search, 12 s while
    // resyncing, and 3 s inside a file's data.
    const int wait = inData_ ? std::min(padTimeout_, kDataSilenceMs) : padTimeout_;
    for (;;) {
        const int c = ReadByteTimeout(wait);
        if (c == kXferCancelled) {
            Message("USER CANCEL");
            return c;
        }
        // Misses add up over the whole call; garbage arriving between them does not set the count
        // back.
        if (c == kXferTimeout) {
            if (++misses >= tries) {
                Message("GetPad: timeout on ZPAD");
                return c;
            }
            continue;
        }
        if (c == kXferLinkError) {
            monitor_->status = kXferLinkError;
            return c;
        }
        if (c < 0) {
            return c;
        }
        if (IsFlowControl(c)) {
            continue;
        }
        // The high bit is ignored, so a pad sent with parity (0xAA) counts as well.
        if ((c & 0x7F) == ZPAD) {
            return 1;
        }
        if (c == ZDLE) {
            if (++cans >= kCanLimit) {
                monitor_->status = kXferRemoteCancel;
                Message("GetPad: Remote end sent 5-CAN");
                return kXferRemoteCancel;
            }
            continue;
        }
        if (inData_ && cans > 0 && c == ZCRCW) {
            // The end of a frame whose header we missed: its sender now waits for our answer.
            Message("GetPad: frame end without its header");
            return kXferBadHeader;
        }
        cans = 0;
        if (++garbageCount_ % 512 == 0) {
            Message("GetPad: incoming garbage");
        }
        if (garbageCount_ >= (resyncing_ ? kResyncGarbageLimit : kGarbageLimit)) {
            Message("GetPad: Exceeded garbage count");
            return kXferBadHeader;
        }
    }
}

// Returns the format letter after ZDLE, passing over further pads since a hex header starts with
// two. 0 means the pad was a chance '*' in garbage, and ReadFrameHeader looks for the next one.
int LEZmodem::GetHeaderType() {
    for (;;) {
        const int c = GetCookedChar();
        if (c < 0) {
            return c;
        }
        if (c == ZPAD) {
            continue;
        }
        if (c == ZDLE) {
            return GetCookedChar();
        }
        ++garbageCount_;
        return 0;
    }
}

int LEZmodem::ReadHexByte() {
    const int high = GetCookedChar();
    if (high < 0) {
        return high;
    }
    const int low = GetCookedChar();
    if (low < 0) {
        return low;
    }
    const int h = HexValue(high);
    const int l = HexValue(low);
    // '1' and '8' give 1 * 16 + 8 = 24. Any other character gives a negative code, which cannot be
    // mistaken for a byte.
    return h < 0 || l < 0 ? kXferBadHeader : h * 16 + l;
}

int LEZmodem::ReadHexFrameHeaderData() {
    // Type, four data bytes and the two CRC bytes; the CRC over all seven is 0 when they arrived
    // whole.
    std::uint8_t bytes[7];
    for (std::uint8_t& b : bytes) {
        const int v = ReadHexByte();
        if (v < 0) {
            return v;
        }
        b = static_cast<std::uint8_t>(v);
    }
    if (crc16_.Update(bytes, 7, 0) != 0) {
        Message("ReadHexFrameHeaderData: bad CRC-16");
        return kXferBadHeader;
    }
    // The line end: up to five bytes, the wait for them no longer than 55 ms.
    hexEndedWithLf_ = false;
    // NUL, CR and XON are passed over, a line feed ends the loop, and silence is accepted as well.
    // Anything else refuses the header, even with a good CRC. An XON after the line feed stays
    // unread, and GetPad skips it.
    for (int i = 0; i < 5; ++i) {
        const int c = ReadByteTimeout(55);
        if (c == kXferTimeout) {
            break;
        }
        if (c < 0) {
            return c;
        }
        const int b = c & 0x7F;
        if (b == '\n') {
            hexEndedWithLf_ = true;
            break;
        }
        if (b != 0 && b != '\r' && b != kXon) {
            return kXferBadHeader;
        }
    }
    // header_ changes only after every check has passed, so a spoilt header leaves the former
    // value in place. The binary readers keep the same rule.
    for (int i = 0; i < 4; ++i) {
        header_[static_cast<std::size_t>(i)] = bytes[i + 1];
    }
    return bytes[0];
}

// Reads a fixed number of decoded bytes, for binary headers and for the CRC after a subpacket. A
// frame end cannot occur in either, so it counts as damage.
int LEZmodem::ReadHeaderBytes(std::uint8_t* out, int count) {
    for (int i = 0; i < count; ++i) {
        const int c = ReadDecoded(ByteWait());
        if (c < 0) {
            return c;
        }
        if (c >= kFrameEndFlag) {
            return kXferBadHeader;
        }
        out[i] = static_cast<std::uint8_t>(c);
    }
    return 0;
}

int LEZmodem::ReadBinaryHeaderData16() {
    std::uint8_t bytes[7];
    const int r = ReadHeaderBytes(bytes, 7);
    if (r < 0) {
        return r;
    }
    if (crc16_.Update(bytes, 7, 0) != 0) {
        Message("ReadBinaryHeaderData: bad CRC-16");
        return kXferBadHeader;
    }
    for (int i = 0; i < 4; ++i) {
        header_[static_cast<std::size_t>(i)] = bytes[i + 1];
    }
    return bytes[0];
}

int LEZmodem::ReadBinaryHeaderData32() {
    std::uint8_t bytes[9];
    const int r = ReadHeaderBytes(bytes, 9);
    if (r < 0) {
        return r;
    }
    if (crc32_.Update(bytes, 9, 0xFFFFFFFFu) != LECrc32::kResidue) {
        Message("ReadBinaryHeaderData: bad CRC-32");
        return kXferBadHeader;
    }
    for (int i = 0; i < 4; ++i) {
        header_[static_cast<std::size_t>(i)] = bytes[i + 1];
    }
    return bytes[0];
}

// Returns the frame type, 0 to 19, with its data in header_, or a negative code. With once set,
// the first failed search returns to the caller; otherwise it searches again until the error limit
// or a negative status ends it.
int LEZmodem::ReadFrameHeader(int once) {
    for (;;) {
        garbageCount_ = 0;
        int result = 0;
        int format = 0;
        for (;;) {
            result = GetPad();
            if (result != 1) {
                break;
            }
            format = GetHeaderType();
            const int garbageLimit = resyncing_ ? kResyncGarbageLimit : kGarbageLimit;
            if (format == 0) {
                if (garbageCount_ < garbageLimit) {
                    // The search goes on without clearing garbageCount_, so false pads cannot keep
                    // it going past the limit.
                    continue;
                }
                result = kXferBadHeader;
                break;
            }
            if (format < 0) {
                result = format;
                break;
            }
            if (format == ZBIN) {
                monitor_->crcKind = LETransferMonitor::kCrc16Kind;
                result = ReadBinaryHeaderData16();
            } else if (format == ZBIN32) {
                monitor_->crcKind = LETransferMonitor::kCrc32Kind;
                result = ReadBinaryHeaderData32();
            } else if (format == ZHEX) {
                result = ReadHexFrameHeaderData();
            } else {
                if (resyncing_ && ++garbageCount_ < garbageLimit) {
                    continue; // a pad and ZDLE inside data: a spoilt header has a known format letter
                }
                if (format >= 0x20 && format < 0x7F) {
                    Message("ReadFrameHeader: Header Type %c", format);
                } else {
                    Message("ReadFrameHeader: Header Type <%d>", format);
                }
                result = kXferBadHeader;
            }
            headerFormat_ = format;
            break;
        }
        // A type above 19 is refused even though its CRC was right.
        if (result > kMaxFrameType) {
            result = kXferBadHeader;
        }
        if (result >= 0) {
            return result;
        }
        // A status already set, such as a remote cancel, is final: it is returned without being
        // counted as an error or tried again.
        if (monitor_->status < 0) {
            return monitor_->status;
        }
        Message("ReadFrameHeader: HEADER %c , Frame type %d", format > 0x20 && format < 0x7F ? format : '?',
                result);
        // Counted before once is looked at, so callers that retry by themselves use up the same
        // allowance.
        if (CountError(kXferTooManyErrors)) {
            return monitor_->status;
        }
        if (once != 0) {
            return result;
        }
    }
}

bool LEZmodem::CountError(int code) {
    ++monitor_->errorTotal;
    // With the default maxErrors_ of 10 the tenth error in a row sets the status, and nine are
    // tolerated.
    if (++monitor_->consecutiveErrors >= maxErrors_) {
        monitor_->status = code;
        return true;
    }
    return false;
}

// Works on data_ and packetLength, so ReadBinaryPacket must store the length before the call.
int LEZmodem::ReadCrc16(int frameEnd) {
    auto crc = static_cast<std::uint16_t>(
        crc16_.Update(data_.data(), static_cast<std::size_t>(monitor_->packetLength), 0));
    crc = LECrc16::Step(crc, static_cast<std::uint8_t>(frameEnd));
    std::uint8_t got[2];
    const int r = ReadHeaderBytes(got, 2);
    if (r < 0) {
        return r;
    }
    return got[0] == (crc >> 8) && got[1] == (crc & 0xFF) ? 0 : kXferBadHeader;
}

int LEZmodem::ReadCrc32(int frameEnd) {
    std::uint32_t crc =
        crc32_.Update(data_.data(), static_cast<std::size_t>(monitor_->packetLength), 0xFFFFFFFFu);
    crc = LECrc32::Step(crc, static_cast<std::uint8_t>(frameEnd));
    std::uint8_t got[4];
    const int r = ReadHeaderBytes(got, 4);
    if (r < 0) {
        return r;
    }
    // Carries on over the received CRC bytes rather than comparing values; a whole subpacket ends
    // at the residue.
    crc = crc32_.Update(got, 4, crc);
    if (crc != LECrc32::kResidue) {
        Message("ReadCrc32: bad CRC-32");
        return kXferBadHeader;
    }
    return 0;
}

// Reads a subpacket into data_ and returns its frame end letter, with the length in packetLength,
// or a negative code. Data counts as good only when the result is not negative, since the CRC
// comes last.
int LEZmodem::ReadBinaryPacket() {
    int length = 0;
    int c = 0;
    std::uint8_t* data = data_.data();
    const int wait = ByteWait();
    const bool(&special)[256] = kSpecial.bytes[escapeControl_ ? 1 : 0];
    for (;;) {
        length += TakeAhead(data + length, kDataSize - length, special);
        c = ReadDecoded(wait);
        if (c < 0) {
            // Keeps the count of bytes that came before the failure; their CRC was never checked.
            monitor_->packetLength = length;
            return c;
        }
        if (c >= kFrameEndFlag) {
            break;
        }
        // Tested after the frame end, so a subpacket of exactly kDataSize bytes is accepted and
        // only one more data byte is too long.
        if (length >= kDataSize) {
            return kXferLongPacket;
        }
        data[length++] = static_cast<std::uint8_t>(c);
    }
    monitor_->packetLength = length;
    const int frameEnd = c - kFrameEndFlag;
    // headerFormat_ comes from the last header read, so all subpackets after one header share its
    // kind of CRC; hex and ZBIN headers both mean CRC-16.
    const int r = headerFormat_ == ZBIN32 ? ReadCrc32(frameEnd) : ReadCrc16(frameEnd);
    return r < 0 ? r : frameEnd;
}

// Tells the receiver that control bytes will be escaped. There is nothing to send, and the result
// is 1, when escaping is off or the receiver's own flags already ask for it.
int LEZmodem::SendZSINIT() {
    if (!escapeControl_ || (rxFlags_ & ESCCTL) != 0) {
        return 1;
    }
    for (int tries = 0; tries < 20 && !IsCancelled();) {
        const std::uint8_t flags[4] = {0, 0, 0, ESCCTL};
        if (escapeControl_) {
            Message("Sending ZSINIT");
            SendHexHeader(ZSINIT, flags);
        } else {
            SendBinaryHeader(ZSINIT, flags);
        }
        data_[0] = 0;
        // ZCRCW ends the frame and makes the receiver answer, which the read below waits for.
        // After the hex header, this one-byte subpacket carries CRC-16.
        SendBinaryPacket(1, ZCRCW);
        const int t = ReadFrameHeader(1);
        if (t == ZACK) {
            Message("ZSINIT: Got ZACK");
            return 1;
        }
        if (t == ZCAN) {
            Message("ZSINIT: Got ZCAN");
            return 1;
        }
        if (t == ZNAK) {
            // Again at once; still counted, so that a receiver that never takes it cannot hold us.
            Message("ZSINIT: Got ZNAK");
            ++tries;
            continue;
        }
        // Failed reads also count toward maxErrors_, so with the default of 10 a silent receiver
        // ends this before the 20 tries are used.
        if (monitor_->status < 0) {
            return monitor_->status;
        }
        if (t == ZRINIT) {
            Message("ZSINIT: ZRINIT");
        }
        ++tries;
    }
    return monitor_->status;
}

} // namespace term
