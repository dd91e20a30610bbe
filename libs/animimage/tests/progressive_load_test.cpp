// progressive_load_test.cpp: a picture file that grows while it is fed: JPEG rows are painted batch
// by batch as their data arrives, scaled into the destination and moved up by the window's scroll
// position; other pictures appear whole when the load finishes; a file that does not open loads
// nothing.
#include "animimage/progressive_load.h"

#include "gif_writer.h"
#include "test_window.h"

#include <QBuffer>
#include <QImageWriter>
#include <fstream>
#include <gtest/gtest.h>

namespace animimage {
namespace {

using test::TempFiles;
using test::TestPictureWindow;

const QRgb kWhite = qRgb(255, 255, 255) & 0xFFFFFF;

// A baseline JPEG, 64 wide and 128 high, dark at the top shading to red at the bottom; noise keeps
// it large enough to arrive in many blocks.
QByteArray TallJpeg() {
    QImage image(64, 128, QImage::Format_RGB32);
    unsigned noise = 12345;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            noise = noise * 1103515245 + 12345;
            image.setPixel(x, y, qRgb(y * 2, (noise >> 16) & 0xFF, (noise >> 8) & 0xFF));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(100);
    writer.write(image);
    return bytes;
}

bool Painted(QImage& retained, int x, int y) {
    return (retained.pixel(x, y) & 0xFFFFFF) != kWhite;
}

// The lowest row of column x within [top, bottom) that has been painted, or top - 1.
int LowestPainted(QImage& retained, int x, int top, int bottom) {
    int lowest = top - 1;
    for (int y = top; y < bottom; ++y) {
        if (Painted(retained, x, y)) {
            lowest = y;
        }
    }
    return lowest;
}

class ProgressiveLoadTest : public ::testing::Test {
protected:
    // The writer of the file: appends the next part.
    void Append(const QByteArray& part) {
        std::ofstream(path, std::ios::binary | std::ios::app).write(part.constData(), part.size());
    }

    TempFiles files;
    std::filesystem::path path = files.Write("pic.jpg", QByteArray());
    TestPictureWindow window{QSize(200, 200)};
    PictureHolder holder;
};

TEST_F(ProgressiveLoadTest, JpegRowsArePaintedWhileTheFileGrows) {
    const QByteArray jpeg = TallJpeg();
    ASSERT_GT(jpeg.size(), 4 * 2048);
    ASSERT_TRUE(StartProgressiveLoad(holder, path, window));
    int sized = 0;
    holder.loadSized = [&sized](PictureHolder& h) {
        ++sized;
        EXPECT_EQ(h.picture.size(), QSize(64, 128));
        h.loadDestination = QRect(10, 20, 64, 128);
    };

    std::vector<int> lowest;
    for (qsizetype at = 0; at < jpeg.size(); at += 2048) {
        Append(jpeg.mid(at, 2048));
        FeedProgressiveLoad(holder, FeedNotice::kNextPart);
        lowest.push_back(LowestPainted(window.Retained(), 20, 20, 148));
    }
    FinishProgressiveLoad(holder);
    EXPECT_EQ(holder.load, nullptr);
    EXPECT_EQ(sized, 1);

    // Rows came in several batches, top first, down to the last row.
    EXPECT_TRUE(std::is_sorted(lowest.begin(), lowest.end()));
    EXPECT_GT(std::count_if(lowest.begin(), lowest.end(), [](int y) { return y > 20 && y < 147; }), 1);
    EXPECT_EQ(lowest.back(), 147);
    EXPECT_FALSE(Painted(window.Retained(), 20, 148));
    EXPECT_FALSE(Painted(window.Retained(), 9, 50));
    // The picture kept every row, as a decode of the whole file gives them.
    EXPECT_EQ(holder.picture, QImage::fromData(jpeg).convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(window.Retained().pixel(20, 147), holder.picture.pixel(10, 127));
}

TEST_F(ProgressiveLoadTest, OnePartNoticeReadsOneBlockTheLastReadsTheRest) {
    Append(TallJpeg());
    ASSERT_TRUE(StartProgressiveLoad(holder, path, window));
    holder.loadSized = [](PictureHolder& h) { h.loadDestination = QRect(0, 0, 32, 64); }; // half size
    FeedProgressiveLoad(holder, FeedNotice::kNextPart);
    FeedProgressiveLoad(holder, FeedNotice::kNextPart);
    EXPECT_TRUE(Painted(window.Retained(), 8, 0));
    EXPECT_FALSE(Painted(window.Retained(), 8, 63));

    FeedProgressiveLoad(holder, FeedNotice::kLastPart);
    EXPECT_TRUE(Painted(window.Retained(), 8, 63));
    EXPECT_FALSE(Painted(window.Retained(), 8, 64));
    EXPECT_FALSE(Painted(window.Retained(), 32, 8));
}

TEST_F(ProgressiveLoadTest, RowsMoveUpByTheScrollPosition) {
    Append(TallJpeg());
    window.scroll = 15;
    ASSERT_TRUE(StartProgressiveLoad(holder, path, window));
    holder.loadSized = [](PictureHolder& h) { h.loadDestination = QRect(0, 20, 64, 128); };
    FeedProgressiveLoad(holder, FeedNotice::kLastPart);
    EXPECT_FALSE(Painted(window.Retained(), 5, 4));
    EXPECT_TRUE(Painted(window.Retained(), 5, 5));
    EXPECT_TRUE(Painted(window.Retained(), 5, 132));
    EXPECT_FALSE(Painted(window.Retained(), 5, 133));
}

TEST_F(ProgressiveLoadTest, AGifAppearsWholeWhenTheLoadFinishes) {
    test::GifSpec spec;
    spec.frames = {{QRect(0, 0, 16, 16), 1, 0, 1}};
    path = files.Write("pic.gif", test::WriteGif(spec));
    ASSERT_TRUE(StartProgressiveLoad(holder, path, window));
    holder.loadDestination = QRect(0, 0, 16, 16);
    FeedProgressiveLoad(holder, FeedNotice::kLastPart);
    EXPECT_FALSE(Painted(window.Retained(), 8, 8));
    FinishProgressiveLoad(holder);
    EXPECT_EQ(window.Retained().pixel(8, 8), qRgb(255, 0, 0));
    EXPECT_EQ(holder.picture.size(), QSize(16, 16));
}

TEST_F(ProgressiveLoadTest, AFileThatDoesNotOpenLoadsNothing) {
    holder.picture = QImage(4, 4, QImage::Format_RGB32);
    EXPECT_FALSE(StartProgressiveLoad(holder, files.Path("missing.jpg"), window));
    EXPECT_TRUE(holder.picture.isNull());
    EXPECT_EQ(holder.load, nullptr);
    FeedProgressiveLoad(holder, FeedNotice::kLastPart);
    FinishProgressiveLoad(holder);
    EXPECT_TRUE(holder.picture.isNull());
}

TEST_F(ProgressiveLoadTest, BrokenJpegDataIsRefusedWithoutEndingTheProgram) {
    QByteArray broken = TallJpeg().left(600);
    broken.append(QByteArray(3000, '\x5A'));
    broken[2] = '\x00'; // no longer a marker after the start of image
    Append(broken);
    ASSERT_TRUE(StartProgressiveLoad(holder, path, window));
    FeedProgressiveLoad(holder, FeedNotice::kLastPart);
    FinishProgressiveLoad(holder);
    EXPECT_TRUE(holder.picture.isNull());
}

} // namespace
} // namespace animimage
