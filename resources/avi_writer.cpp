// avi_writer.cpp: RIFF 'AVI ' with hdrl (avih, strl: strh, strf), movi and idx1.
#include "avi_writer.h"

#include <QFile>
#include <cstdint>

namespace avi {

namespace {

// Assembles a complete AVI file in memory and writes it out in one go. Put32 and Put16 append
// numbers low byte first, whatever the machine's own order; Chunk and List wrap finished bodies,
// so the nesting is built from the inside out and each size is known when its header is written.
// WriteUncompressedAvi fills the headers from the first frame, then grows the frame data and its
// index side by side.
void Put32(QByteArray& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

void Put16(QByteArray& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

// The size field leaves out the padding byte: a 5-byte body is stored with size 5 but takes 14
// bytes with its header. id must have at least four characters.
QByteArray Chunk(const char* id, const QByteArray& body) {
    QByteArray out(id, 4);
    Put32(out, static_cast<std::uint32_t>(body.size()));
    out.append(body);
    if (body.size() % 2) {
        out.push_back('\0');
    }
    return out;
}

// The type word counts as part of the body, so 10 bytes of content give a list size of 14.
QByteArray List(const char* type, const QByteArray& body) {
    return Chunk("LIST", QByteArray(type, 4) + body);
}

// stride must be at least three times the width; the bytes past the last pixel of a row keep the
// zero they start with.
QByteArray Dib(const QImage& frame, int stride) {
    const QImage rgb = frame.convertToFormat(QImage::Format_RGB32);
    QByteArray out(static_cast<qsizetype>(stride) * rgb.height(), '\0');
    for (int y = 0; y < rgb.height(); ++y) {
        // Output row 0 takes the image's last line, since the rows are stored bottom-up.
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(rgb.height() - 1 - y));
        char* row = out.data() + static_cast<qsizetype>(y) * stride;
        for (int x = 0; x < rgb.width(); ++x) {
            row[3 * x] = static_cast<char>(qBlue(line[x]));
            row[3 * x + 1] = static_cast<char>(qGreen(line[x]));
            row[3 * x + 2] = static_cast<char>(qRed(line[x]));
        }
    }
    return out;
}

} // namespace

bool WriteUncompressedAvi(const QString& path, const std::vector<QImage>& frames, int frameMs) {
    if (frames.empty()) {
        return false;
    }
    const int width = frames.front().width();
    const int height = frames.front().height();
    // Rounds each row up to a multiple of 4 bytes, as a DIB requires: a width of 5 needs 15 bytes
    // and gets 16.
    const int stride = (width * 3 + 3) & ~3;
    const std::uint32_t frameBytes = static_cast<std::uint32_t>(stride * height);
    const std::uint32_t count = static_cast<std::uint32_t>(frames.size());
    // frameMs must be positive, as it is a divisor. 100 ms gives 10000, which over the scale of
    // 1000 is 10 frames per second.
    const std::uint32_t fps1000 = static_cast<std::uint32_t>(1000000 / frameMs); // frames per 1000 s

    QByteArray avih;
    Put32(avih, static_cast<std::uint32_t>(frameMs) * 1000); // microseconds per frame
    Put32(avih, frameBytes * 1000 / static_cast<std::uint32_t>(frameMs));
    Put32(avih, 0);
    Put32(avih, 0x10); // has an index
    Put32(avih, count);
    Put32(avih, 0);
    Put32(avih, 1); // streams
    Put32(avih, frameBytes);
    Put32(avih, static_cast<std::uint32_t>(width));
    Put32(avih, static_cast<std::uint32_t>(height));
    for (int i = 0; i < 4; ++i) {
        Put32(avih, 0);
    }

    QByteArray strh("vidsDIB ", 8);
    Put32(strh, 0);    // flags
    Put16(strh, 0);    // priority
    Put16(strh, 0);    // language
    Put32(strh, 0);    // initial frames
    Put32(strh, 1000); // scale: rate / scale = frames per second
    Put32(strh, fps1000);
    Put32(strh, 0); // start
    Put32(strh, count);
    Put32(strh, frameBytes);
    Put32(strh, 0xFFFFFFFFu); // quality: default
    Put32(strh, 0);           // sample size: varies
    Put16(strh, 0);
    Put16(strh, 0);
    Put16(strh, static_cast<std::uint16_t>(width));
    Put16(strh, static_cast<std::uint16_t>(height));

    QByteArray strf;
    // The header's own length, which the fields down to the four closing zeros add up to.
    Put32(strf, 40);
    Put32(strf, static_cast<std::uint32_t>(width));
    Put32(strf, static_cast<std::uint32_t>(height)); // positive: bottom-up rows
    Put16(strf, 1);
    Put16(strf, 24);
    Put32(strf, 0); // uncompressed
    Put32(strf, frameBytes);
    for (int i = 0; i < 4; ++i) {
        Put32(strf, 0);
    }

    const QByteArray hdrl =
        List("hdrl", Chunk("avih", avih) + List("strl", Chunk("strh", strh) + Chunk("strf", strf)));

    QByteArray movi;
    QByteArray index;
    for (const QImage& frame : frames) {
        if (frame.size() != frames.front().size()) {
            return false;
        }
        index.append("00db", 4);
        Put32(index, 0x10);                                        // key frame
        // Must be taken before the frame is appended, while movi.size() is still where its chunk
        // will start. With 48-byte frames the offsets run 4, 60, 116.
        Put32(index, static_cast<std::uint32_t>(4 + movi.size())); // from the "movi" word
        Put32(index, frameBytes);
        movi.append(Chunk("00db", Dib(frame, stride)));
    }

    // All frames have passed the size check by now, so mixed sizes return false without touching
    // an existing file at path.
    const QByteArray body = QByteArray("AVI ", 4) + hdrl + List("movi", movi) + Chunk("idx1", index);
    QByteArray out("RIFF", 4);
    Put32(out, static_cast<std::uint32_t>(body.size()));
    out.append(body);

    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(out) == out.size();
}

} // namespace avi
