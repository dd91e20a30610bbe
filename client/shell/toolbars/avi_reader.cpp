// avi_reader.cpp: walks the RIFF chunks (hdrl: avih and strl/strf; movi: 00db) with every length
// checked against what is left of the file.
#include "client/shell/toolbars/avi_reader.h"

#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Larger pictures or longer clips than a logo could use are refused rather than allocated.
constexpr int kMaxSide = 1024;
constexpr std::size_t kMaxFrames = 4096;

// A view into bytes owned elsewhere: it stays valid just as long as the QByteArray being parsed
// does, so nothing kept in the clip may hold one.
struct Span {
    const char* data;
    std::size_t size;
};

// Reads little-endian whatever the host's byte order. The bytes are taken as unsigned so that
// values from 0x80 up do not sign-extend, and the top byte is widened before its shift because
// b[3] << 24 in a signed int could overflow.
std::uint32_t Get32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

std::uint16_t Get16(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

// Calls visit(id, body) for each chunk of the span; false when a chunk runs past its end.
template <typename Visit> bool ForEachChunk(Span span, Visit visit) {
    std::size_t at = 0;
    // Fewer than 8 bytes left cannot hold a chunk header; such a tail ends the walk without
    // failing it.
    while (at + 8 <= span.size) {
        const std::string_view id(span.data + at, 4);
        const std::size_t length = Get32(span.data + at + 4);
        // The loop condition guarantees at + 8 <= size, so this subtraction cannot wrap, whereas
        // adding an untrusted length to at could on a 32-bit size_t.
        if (length > span.size - at - 8) {
            return false;
        }
        // A visitor that returns false ends the walk, and the caller sees the same false as for an
        // overrunning chunk.
        if (!visit(id, Span{span.data + at + 8, length})) {
            return false;
        }
        // RIFF pads odd chunks to an even offset without counting the pad byte: a body of 5 bytes
        // advances by 8 + 5 + 1 = 14. If the last chunk lacks its pad, at lands one past the end
        // and the loop still stops.
        at += 8 + length + (length & 1);
    }
    return true;
}

struct Format {
    int width = 0;
    int height = 0; // negative: top-down rows
    bool ok = false;
};

// Reads the fixed offsets of a 40-byte BITMAPINFOHEADER. The format is assigned only once the
// checks pass, so format.ok doubles as the sign that a header has been accepted.
bool ReadFormat(Span strf, Format& format) {
    if (strf.size < 40) {
        return false;
    }
    const auto width = static_cast<std::int32_t>(Get32(strf.data + 4));
    const auto height = static_cast<std::int32_t>(Get32(strf.data + 8));
    const int bits = Get16(strf.data + 14);
    const std::uint32_t compression = Get32(strf.data + 16);
    if (width <= 0 || width > kMaxSide || height == 0 || std::abs(height) > kMaxSide || bits != 24 ||
        compression != 0) {
        return false;
    }
    format = {width, height, true};
    return true;
}

// Returns a null image when the chunk is shorter than the picture needs; extra bytes at its end
// are ignored.
QImage Frame(Span dib, const Format& format) {
    const int height = std::abs(format.height);
    // DIB rows are padded to a multiple of 4 bytes: a width of 5 gives 15 bytes of pixels and a
    // stride of 16.
    const std::size_t stride = (static_cast<std::size_t>(format.width) * 3 + 3) & ~std::size_t{3};
    if (dib.size < stride * static_cast<std::size_t>(height)) {
        return {};
    }
    QImage image(format.width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // A positive height means the bottom row is stored first: with 4 rows, y = 0 reads stored
        // row 3.
        const int row = format.height > 0 ? height - 1 - y : y;
        const auto* in =
            reinterpret_cast<const unsigned char*>(dib.data + stride * static_cast<std::size_t>(row));
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < format.width; ++x) {
            // DIB pixels are stored blue, green, red, hence the reversed indices.
            out[x] = qRgb(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
        }
    }
    return image;
}

} // namespace

bool ParseUncompressedAvi(const QByteArray& data, AviClip& clip) {
    if (data.size() < 12 || !data.startsWith("RIFF") || data.mid(8, 4) != "AVI ") {
        return false;
    }
    const std::size_t riffLength = Get32(data.constData() + 4);
    // The RIFF length counts the 4-byte form type already checked above, so 4 comes off: a
    // 1000-byte file states 992 and leaves 988 for chunks. A stated length beyond the data is cut
    // to what is there, and one below 4 leaves nothing to walk.
    const Span body{data.constData() + 12, std::min(static_cast<std::size_t>(data.size()) - 12,
                                                    riffLength >= 4 ? riffLength - 4 : 0)};
    Format format;
    std::uint32_t microsPerFrame = 0;
    AviClip out;
    bool badFrame = false;
    // Takes picture chunks of whichever stream number and skips the rest. A picture met before the
    // format is known fails the parse, so hdrl has to come before movi.
    const auto visitMovi = [&](std::string_view id, Span chunk) {
        if (id.substr(2) == "db") {
            if (!format.ok || out.frames.size() >= kMaxFrames) {
                return false;
            }
            QImage frame = Frame(chunk, format);
            badFrame |= frame.isNull();
            out.frames.push_back(std::move(frame));
        }
        return !badFrame;
    };
    // The first accepted strf fixes the format and later ones are skipped unread. Until then, one
    // that ReadFormat refuses fails the whole parse.
    const auto visitStrl = [&](std::string_view id, Span chunk) {
        return id != "strf" || format.ok || ReadFormat(chunk, format);
    };
    const auto visitHdrl = [&](std::string_view id, Span chunk) {
        if (id == "avih" && chunk.size >= 4) {
            microsPerFrame = Get32(chunk.data);
        } else if (id == "LIST" && chunk.size >= 4 && std::string_view(chunk.data, 4) == "strl") {
            return ForEachChunk(Span{chunk.data + 4, chunk.size - 4}, visitStrl);
        }
        return true;
    };
    const bool walked = ForEachChunk(body, [&](std::string_view id, Span chunk) {
        if (id != "LIST" || chunk.size < 4) {
            return true;
        }
        const std::string_view type(chunk.data, 4);
        const Span inner{chunk.data + 4, chunk.size - 4};
        if (type == "hdrl") {
            return ForEachChunk(inner, visitHdrl);
        }
        if (type == "movi") {
            return ForEachChunk(inner, visitMovi);
        }
        return true;
    });
    if (!walked || !format.ok || out.frames.empty()) {
        return false;
    }
    // 66667 microseconds become 66 ms. Values below 1000, including the 0 left when no avih was
    // found, would round to no delay at all and get 100 ms instead.
    out.frameMs = microsPerFrame >= 1000
                      ? static_cast<int>(std::min<std::uint32_t>(microsPerFrame / 1000, 60000))
                      : 100;
    clip = std::move(out);
    return true;
}

bool ReadUncompressedAvi(const std::filesystem::path& file, AviClip& clip) {
    QFile in(QString::fromStdString(file.string()));
    // The size is checked before readAll, so an oversized file is never loaded into memory.
    if (!in.open(QIODevice::ReadOnly) || in.size() > 64 * 1024 * 1024) {
        return false;
    }
    return ParseUncompressedAvi(in.readAll(), clip);
}
