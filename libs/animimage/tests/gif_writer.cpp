// gif_writer.cpp: header, table, loop extension, frames with their control extensions, and the
// uncompressed LZW stream packed least significant bit first into sub-blocks.
#include "gif_writer.h"

namespace animimage::test {

namespace {

void Word(QByteArray& out, int value) {
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

class BitWriter {
public:
    void Put(int code, int bits) {
        accumulator_ |= static_cast<unsigned>(code) << used_;
        used_ += bits;
        while (used_ >= 8) {
            bytes_.append(char(accumulator_ & 0xFF));
            accumulator_ >>= 8;
            used_ -= 8;
        }
    }
    QByteArray Finish() {
        if (used_ > 0) {
            bytes_.append(char(accumulator_ & 0xFF));
        }
        return bytes_;
    }

private:
    QByteArray bytes_;
    unsigned accumulator_ = 0;
    int used_ = 0;
};

// Minimum code size 2: clear 4, end 5, three-bit codes; a clear after every two pixels keeps the
// decoder's table from ever reaching the next code size.
QByteArray LzwPixels(int count, int colour) {
    constexpr int kClear = 4, kEnd = 5, kBits = 3;
    BitWriter writer;
    for (int i = 0; i < count; ++i) {
        if (i % 2 == 0) {
            writer.Put(kClear, kBits);
        }
        writer.Put(colour, kBits);
    }
    writer.Put(kEnd, kBits);
    return writer.Finish();
}

} // namespace

QByteArray WriteGif(const GifSpec& spec) {
    QByteArray out("GIF89a");
    Word(out, spec.screen.width());
    Word(out, spec.screen.height());
    out.append(char(0x80 | 0x10 | 0x01)); // global table of 4 entries
    out.append(char(spec.background));
    out.append(char(0));
    for (QRgb colour : spec.table) {
        out.append(char(qRed(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qBlue(colour)));
    }
    if (spec.loopForever) {
        out.append("\x21\xFF\x0B"
                   "NETSCAPE2.0"
                   "\x03\x01\x00\x00\x00",
                   19);
    }
    for (const GifFrameSpec& frame : spec.frames) {
        out.append("\x21\xF9\x04", 3);
        out.append(char(frame.disposal << 2));
        Word(out, frame.delayCs);
        out.append(char(0));
        out.append(char(0));
        out.append(char(0x2C));
        Word(out, frame.rect.x());
        Word(out, frame.rect.y());
        Word(out, frame.rect.width());
        Word(out, frame.rect.height());
        out.append(char(0));
        out.append(char(2));
        const QByteArray data = LzwPixels(frame.rect.width() * frame.rect.height(), frame.colour);
        for (qsizetype at = 0; at < data.size(); at += 255) {
            const QByteArray block = data.mid(at, 255);
            out.append(char(block.size()));
            out.append(block);
        }
        out.append(char(0));
    }
    out.append(char(0x3B));
    return out;
}

} // namespace animimage::test
