// gif_writer.h: a small GIF writer for the tests (Qt reads GIF but cannot write it). Every frame is
// a rectangle of one colour of a four-colour global table; the LZW data is written without
// compression (a clear code after every two pixels), which every decoder reads.
#pragma once

#include <QByteArray>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <array>
#include <vector>

namespace animimage::test {

struct GifFrameSpec {
    QRect rect;       // in the logical screen
    int colour = 0;   // index into the table
    int delayCs = 10; // hundredths of a second
    int disposal = 1; // 1 keep, 2 restore to background
};

struct GifSpec {
    QSize screen{16, 16};
    std::array<QRgb, 4> table{qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 160, 0)};
    int background = 0;
    bool loopForever = true;
    std::vector<GifFrameSpec> frames;
};

QByteArray WriteGif(const GifSpec& spec);

} // namespace animimage::test
