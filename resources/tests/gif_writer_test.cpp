// gif_writer_test.cpp: the GIF writer against Qt's GIF reader: noisy frames that fill the LZW
// table many times come back pixel for pixel, and frames of more than 256 colours come back close.
#include "resources/gif_writer.h"

#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>

namespace {

// Checks the writer by a round trip: NoiseFrames makes random pictures, the writer stores them in
// a temporary folder and ReadBack decodes them for comparison. Frames that fit a 256-colour
// palette must match exactly, richer ones only within a limit, and bad input must be refused. The
// random engine starts from the same seed on each call, so a failure can be repeated.
std::vector<QImage> NoiseFrames(int colours, int count) {
    std::mt19937 random(7);
    std::vector<QImage> frames;
    for (int f = 0; f < count; ++f) {
        QImage frame(97, 61, QImage::Format_RGB32); // odd sizes: no row lines up with a code boundary
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                const int c = static_cast<int>(random() % colours);
                frame.setPixel(
                    x, y, colours <= 256 ? qRgb(c, 255 - c, (c * 37) & 0xFF) : qRgb(c & 0xFF, c >> 8, 128));
            }
        }
        frames.push_back(frame);
    }
    return frames;
}

std::vector<QImage> ReadBack(const QString& path) {
    QImageReader reader(path);
    std::vector<QImage> frames;
    QImage frame;
    // A failed read ends the loop just as the end of the file does, so the tests compare frame
    // counts before they index the result.
    while (reader.read(&frame)) {
        // QImage equality also compares the format, so the frames are brought to the one
        // NoiseFrames uses.
        frames.push_back(frame.convertToFormat(QImage::Format_RGB32));
    }
    return frames;
}

} // namespace

TEST(GifWriter, FramesOfFewColoursComeBackExactly) {
    QTemporaryDir dir;
    for (const int colours : {2, 3, 17, 256}) {
        const auto frames = NoiseFrames(colours, 3);
        const QString path = dir.filePath(QStringLiteral("noise%1.gif").arg(colours));
        ASSERT_TRUE(gif::WriteAnimatedGif(path, frames, 100));
        const auto back = ReadBack(path);
        ASSERT_EQ(back.size(), frames.size()) << colours;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(back[i], frames[i]) << colours << " colours, frame " << i;
        }
    }
}

TEST(GifWriter, ManyColoursAreReducedToNearOnes) {
    QTemporaryDir dir;
    const auto frames = NoiseFrames(4000, 2);
    const QString path = dir.filePath("many.gif");
    ASSERT_TRUE(gif::WriteAnimatedGif(path, frames, 50));
    const auto back = ReadBack(path);
    ASSERT_EQ(back.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        for (int y = 0; y < frames[i].height(); ++y) {
            for (int x = 0; x < frames[i].width(); ++x) {
                const QRgb a = frames[i].pixel(x, y);
                const QRgb b = back[i].pixel(x, y);
                // The limit applies to the sum over the three channels: 16 off in each just
                // passes, 49 off in one fails.
                ASSERT_LE(std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                              std::abs(qBlue(a) - qBlue(b)),
                          48)
                    << x << "," << y;
            }
        }
    }
}

TEST(GifWriter, RefusesWhatItCannotWrite) {
    QTemporaryDir dir;
    EXPECT_FALSE(gif::WriteAnimatedGif(dir.filePath("none.gif"), {}, 100));
    // The folder exists here, so only the differing widths, 4 and 5, can cause the refusal. The
    // last case turns this round, with a good frame and a missing folder.
    EXPECT_FALSE(
        gif::WriteAnimatedGif(dir.filePath("mixed.gif"),
                              {QImage(4, 4, QImage::Format_RGB32), QImage(5, 4, QImage::Format_RGB32)}, 100));
    EXPECT_FALSE(gif::WriteAnimatedGif(dir.filePath("no/such/folder.gif"), NoiseFrames(2, 1), 100));
}
