// mp3_info_frame.cpp: recognising the information frame and reading its seek table.
#include "tunedeck/mp3_info_frame.h"

#include "tunedeck/mp3_bitstream.h"
#include "tunedeck/mp3_header.h"

#include <algorithm>

namespace {

// Joins four body bytes, the first as the most significant. There is no bounds check here: Parse
// compares the offset with BodyLength before each call.
uint32_t Word(const CMP3BitStream& stream, int offset) {
    return static_cast<uint32_t>(stream.BodyByte(offset)) << 24 |
           static_cast<uint32_t>(stream.BodyByte(offset + 1)) << 16 |
           static_cast<uint32_t>(stream.BodyByte(offset + 2)) << 8 | stream.BodyByte(offset + 3);
}

} // namespace

// info is cleared first, so a false return leaves present unset and the counts at 0.
bool CMP3InfoFrame::Parse(const CMP3BitStream& stream, const CMP3Header& header, CMP3InfoFrame& info) {
    info = {};
    if (header.layer != 3)
        return false;
    const bool single = header.mode == MP3_SINGLE_CHANNEL;
    // The tag sits where the main data would begin: after the CRC and the side information.
    int at =
        (header.protection == 0 ? 2 : 0) + (header.version == 1 ? (single ? 17 : 32) : (single ? 9 : 17));
    // The identifier and the flags take eight bytes. An MPEG-1 stereo frame with a CRC has at = 2
    // + 32 = 34 and so needs a body of 42 bytes.
    if (at + 8 > stream.BodyLength())
        return false;
    const uint32_t id = Word(stream, at);
    if (id != 0x58696E67u /* Xing */ && id != 0x496E666Fu /* Info */)
        return false;
    info.variableRate = id == 0x58696E67u;
    const uint32_t flags = Word(stream, at + 4);
    at += 8;
    // The optional fields are packed in flag order and at moves only past a field that is given,
    // so the three calls below must keep their order. With flags 0x5 the table directly follows
    // the frame count.
    const auto field = [&](uint32_t flag, int size) {
        const bool given = (flags & flag) != 0 && at + size <= stream.BodyLength();
        const int start = at;
        if (given)
            at += size;
        return given ? start : -1;
    };
    const int frames = field(0x1, 4);
    const int bytes = field(0x2, 4);
    const int table = field(0x4, 100);
    // Counts above 2^31 are nonsense and are taken as not given.
    if (frames >= 0)
        info.frames = static_cast<int32_t>(std::min<uint32_t>(Word(stream, frames), 0x7FFFFFFF));
    if (bytes >= 0)
        info.bytes = static_cast<int32_t>(std::min<uint32_t>(Word(stream, bytes), 0x7FFFFFFF));
    if (table >= 0) {
        info.hasTable = true;
        for (int i = 0; i < 100; ++i)
            info.table[i] = stream.BodyByte(table + i);
    }
    info.present = true;
    return true;
}

int64_t CMP3InfoFrame::OffsetOf(int frame, int64_t audioBytes) const {
    const int64_t total = bytes > 0 ? bytes : audioBytes;
    if (frames <= 0 || frame <= 0)
        return 0;
    // The cap keeps i at 99 or less, even for a frame beyond the last.
    const double percent = std::min(99.999, 100.0 * frame / frames);
    if (!hasTable)
        return static_cast<int64_t>(percent / 100.0 * static_cast<double>(total));
    const int i = static_cast<int>(percent);
    const double low = table[i];
    // Entries are 256ths of the total, and the last interval runs up to 256. At 25.5 percent with
    // entries 60 and 64, point is 62, and 2,560,000 bytes give 620,000.
    const double high = i < 99 ? table[i + 1] : 256.0;
    const double point = low + (high - low) * (percent - i);
    return static_cast<int64_t>(point / 256.0 * static_cast<double>(total));
}
