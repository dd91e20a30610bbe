// gif_writer.cpp: median-cut palette, nearest-colour mapping, and variable-width LZW in sub-blocks.
#include "gif_writer.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <unordered_map>

namespace gif {

namespace {

// Turns a list of equal-sized images into one GIF byte string in memory and writes it to disk in a
// single step at the end. WriteAnimatedGif first counts the colours of all frames; MedianCut then
// reduces the counts to a palette, which must be complete before the header can state its size.
// After that each frame's pixels pass through one shared IndexMapper to become palette indices,
// and a fresh LzwWriter packs them onto the same output buffer. Palette order ties the stages
// together, since an index has meaning only against the list MedianCut returned.
struct Weighted {
    QRgb colour;
    std::uint64_t count;
};

int Channel(QRgb c, int channel) {
    return channel == 0 ? qRed(c) : channel == 1 ? qGreen(c) : qBlue(c);
}

// Splits the colour set into at most 256 boxes, always cutting the box with the widest channel
// range at its weighted median, and gives each box's weighted mean.
QList<QRgb> MedianCut(std::vector<Weighted> colours) {
    // With few enough colours the palette is the input itself, so the mapper later finds each
    // pixel at distance 0. An empty input gives an empty palette here.
    if (colours.size() <= 256) {
        QList<QRgb> palette;
        for (const auto& c : colours) {
            palette.push_back(c.colour);
        }
        return palette;
    }
    // A half-open range of the colours vector. The boxes stay disjoint and non-empty, which the
    // division by n below relies on.
    struct Box {
        std::size_t begin, end;
    };
    auto range = [&](const Box& box, int& widest) {
        // Starting below zero makes channel 0 win even when the spread is 0, so widest is always
        // set.
        int best = -1;
        for (int channel = 0; channel < 3; ++channel) {
            int lo = 255, hi = 0;
            for (std::size_t i = box.begin; i < box.end; ++i) {
                lo = std::min(lo, Channel(colours[i].colour, channel));
                hi = std::max(hi, Channel(colours[i].colour, channel));
            }
            if (hi - lo > best) {
                best = hi - lo;
                widest = channel;
            }
        }
        return best;
    };
    std::vector<Box> boxes{{0, colours.size()}};
    while (boxes.size() < 256) {
        int pick = -1, pickRange = 0, pickChannel = 0;
        for (std::size_t b = 0; b < boxes.size(); ++b) {
            int channel = 0;
            // A box of one colour cannot be cut and counts as range 0, which the strict comparison
            // below never picks.
            const int r = boxes[b].end - boxes[b].begin > 1 ? range(boxes[b], channel) : 0;
            if (r > pickRange) {
                pick = static_cast<int>(b);
                pickRange = r;
                pickChannel = channel;
            }
        }
        if (pick < 0) {
            break;
        }
        Box& box = boxes[pick];
        // Only this box's stretch is sorted, so the index ranges of the other boxes stay valid.
        std::sort(colours.begin() + box.begin, colours.begin() + box.end,
                  [&](const Weighted& a, const Weighted& b) {
                      return Channel(a.colour, pickChannel) < Channel(b.colour, pickChannel);
                  });
        std::uint64_t total = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) {
            total += colours[i].count;
        }
        std::uint64_t seen = 0;
        std::size_t cut = box.begin;
        // Stopping at end - 1 leaves at least one colour for the upper box. Counts 1, 1, 8 have
        // half 5, so the cut moves past both ones and parts {1, 1} from {8}.
        while (cut < box.end - 1 && seen + colours[cut].count <= total / 2) {
            seen += colours[cut++].count;
        }
        // Keeps the lower box non-empty when the first colour outweighs the half: with counts 8,
        // 1, 1 the loop does not move, and the cut is pushed to one past the start.
        cut = std::max(cut, box.begin + 1);
        const Box upper{cut, box.end};
        // This has to come before push_back, which may reallocate boxes and leave the reference
        // dangling.
        box.end = cut;
        boxes.push_back(upper);
    }
    QList<QRgb> palette;
    for (const Box& box : boxes) {
        std::uint64_t r = 0, g = 0, b = 0, n = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) {
            r += qRed(colours[i].colour) * colours[i].count;
            g += qGreen(colours[i].colour) * colours[i].count;
            b += qBlue(colours[i].colour) * colours[i].count;
            n += colours[i].count;
        }
        palette.push_back(qRgb(static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)));
    }
    return palette;
}

class IndexMapper {
public:
    // Keeps a reference, so the palette must outlive the mapper.
    explicit IndexMapper(const QList<QRgb>& palette) : palette_(palette) {}

    // Finds the nearest palette entry by squared RGB distance and remembers the answer, so the
    // full scan runs once per distinct colour across all frames. On a tie the lower index wins.
    // The result fits a byte because the palette has at most 256 entries.
    std::uint8_t operator()(QRgb colour) {
        colour |= 0xFF000000u;
        const auto known = cache_.find(colour);
        if (known != cache_.end()) {
            return known->second;
        }
        int best = 0;
        int bestDistance = INT32_MAX;
        for (int i = 0; i < palette_.size(); ++i) {
            const int dr = qRed(colour) - qRed(palette_[i]);
            const int dg = qGreen(colour) - qGreen(palette_[i]);
            const int db = qBlue(colour) - qBlue(palette_[i]);
            const int distance = dr * dr + dg * dg + db * db;
            if (distance < bestDistance) {
                best = i;
                bestDistance = distance;
            }
        }
        cache_.emplace(colour, static_cast<std::uint8_t>(best));
        return static_cast<std::uint8_t>(best);
    }

private:
    const QList<QRgb>& palette_;
    std::unordered_map<QRgb, std::uint8_t> cache_;
};

// GIF's LZW: codes of growing width packed from the low bit, in sub-blocks of up to 255 bytes.
class LzwWriter {
public:
    LzwWriter(QByteArray& out, int minCodeSize) : out_(out), minCodeSize_(minCodeSize) {}

    // Extends prefix while the table knows the longer run; otherwise it emits prefix, records the
    // run and restarts from the current index. Use one writer per Encode: the leftover bits are
    // not cleared at the end.
    void Encode(const std::vector<std::uint8_t>& indices) {
        const int clear = 1 << minCodeSize_;
        const int end = clear + 1;
        Reset();
        Put(clear);
        int prefix = -1;
        for (const std::uint8_t index : indices) {
            if (prefix < 0) {
                prefix = index;
                continue;
            }
            // A prefix is below 4096, so shifting it by 8 leaves room for the index and gives each
            // pair its own key.
            const std::uint32_t key = (static_cast<std::uint32_t>(prefix) << 8) | index;
            const auto found = table_.find(key);
            if (found != table_.end()) {
                prefix = found->second;
                continue;
            }
            Put(prefix);
            if (next_ < 4096) {
                table_.emplace(key, next_++);
                // The width grows one entry late because a decoder builds its table one step
                // behind. With minCodeSize 2, assigning code 7 keeps 3 bits, and assigning code 8
                // moves to 4.
                if (next_ > (1 << width_) && width_ < 12) {
                    ++width_;
                }
            } else {
                // The clear code must go out before Reset, while the width still matches what the
                // decoder is reading.
                Put(clear);
                Reset();
            }
            prefix = index;
        }
        if (prefix >= 0) {
            Put(prefix);
        }
        Put(end);
        // Pads the last partial byte with zero bits. Put flushes at 255 bytes, so the block still
        // has room for it.
        if (bitCount_ > 0) {
            block_.push_back(static_cast<char>(bits_ & 0xFF));
        }
        FlushBlock();
        out_.push_back('\0');
    }

private:
    void Reset() {
        table_.clear();
        width_ = minCodeSize_ + 1;
        next_ = (1 << minCodeSize_) + 2;
    }
    // New bits go above the waiting ones. At most 7 bits wait between calls and a code has at most
    // 12, so 32 bits are ample.
    void Put(int code) {
        bits_ |= static_cast<std::uint32_t>(code) << bitCount_;
        bitCount_ += width_;
        while (bitCount_ >= 8) {
            block_.push_back(static_cast<char>(bits_ & 0xFF));
            bits_ >>= 8;
            bitCount_ -= 8;
            if (block_.size() == 255) {
                FlushBlock();
            }
        }
    }
    void FlushBlock() {
        if (!block_.isEmpty()) {
            out_.push_back(static_cast<char>(block_.size()));
            out_.append(block_);
            block_.clear();
        }
    }

    QByteArray& out_;
    const int minCodeSize_;
    int width_ = 0;
    int next_ = 0;
    std::uint32_t bits_ = 0;
    int bitCount_ = 0;
    QByteArray block_;
    std::unordered_map<std::uint32_t, int> table_;
};

// Low byte first, as GIF stores numbers: 640 (0x0280) becomes 80 02.
void Put16(QByteArray& out, int value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

} // namespace

bool WriteAnimatedGif(const QString& path, const std::vector<QImage>& frames, int frameMs) {
    if (frames.empty()) {
        return false;
    }
    const QSize size = frames.front().size();
    std::map<QRgb, std::uint64_t> histogram;
    std::vector<QImage> rgb;
    for (const QImage& frame : frames) {
        // Size checks finish before the file is opened, so a rejected list leaves an existing file
        // untouched.
        if (frame.size() != size) {
            return false;
        }
        rgb.push_back(frame.convertToFormat(QImage::Format_RGB32));
        for (int y = 0; y < size.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(rgb.back().constScanLine(y));
            for (int x = 0; x < size.width(); ++x) {
                ++histogram[line[x] | 0xFF000000u];
            }
        }
    }
    std::vector<Weighted> colours;
    for (const auto& [colour, count] : histogram) {
        colours.push_back({colour, count});
    }
    const QList<QRgb> palette = MedianCut(std::move(colours));
    int tableBits = 1;
    // Finds the smallest power of two that holds the palette: 5 colours give 3 bits, a table of 8,
    // and three black entries as padding.
    while ((1 << tableBits) < palette.size()) {
        ++tableBits;
    }
    // GIF requires a code size of at least 2, even for a two-colour table.
    const int minCodeSize = std::max(2, tableBits);

    QByteArray out("GIF89a");
    Put16(out, size.width());
    Put16(out, size.height());
    out.push_back(static_cast<char>(0x80 | 0x70 | (tableBits - 1))); // global table, 8-bit colour
    out.push_back('\0');                                             // background index
    out.push_back('\0');                                             // pixel aspect
    for (int i = 0; i < (1 << tableBits); ++i) {
        const QRgb c = i < palette.size() ? palette[i] : qRgb(0, 0, 0);
        out.push_back(static_cast<char>(qRed(c)));
        out.push_back(static_cast<char>(qGreen(c)));
        out.push_back(static_cast<char>(qBlue(c)));
    }
    // The explicit length is needed because the block contains zero bytes: 3 + 11 + 5 = 19.
    out.append("\x21\xFF\x0B"
               "NETSCAPE2.0"
               "\x03\x01\x00\x00\x00",
               19); // loop forever

    IndexMapper mapper(palette);
    for (const QImage& frame : rgb) {
        out.append("\x21\xF9\x04\x04", 4); // control: keep the frame, no transparency
        // GIF delays count hundredths of a second, so 125 ms is cut to 12 and anything under 10 ms
        // becomes 0.
        Put16(out, frameMs / 10);
        out.append("\x00\x00", 2);
        out.push_back('\x2C');
        Put16(out, 0);
        Put16(out, 0);
        Put16(out, size.width());
        Put16(out, size.height());
        out.push_back('\0');
        std::vector<std::uint8_t> indices;
        indices.reserve(static_cast<std::size_t>(size.width()) * size.height());
        for (int y = 0; y < size.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
            for (int x = 0; x < size.width(); ++x) {
                indices.push_back(mapper(line[x]));
            }
        }
        out.push_back(static_cast<char>(minCodeSize));
        LzwWriter(out, minCodeSize).Encode(indices);
    }
    out.push_back('\x3B');

    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(out) == out.size();
}

} // namespace gif
