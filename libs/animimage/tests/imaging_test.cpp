// imaging_test.cpp: the file information of each picture kind (with the multi-frame GIF mark), whole
// loads at both depths, a header claiming a huge picture refused at load, the BMP conversion, and
// the scaled paint.
#include "animimage/imaging.h"

#include "gif_writer.h"
#include "test_window.h"

#include <QBuffer>
#include <QPainter>
#include <gtest/gtest.h>

namespace animimage {
namespace {

using test::TempFiles;

// Builds small picture files in memory, writes them to temporary files and checks what the imaging
// functions make of them. Encoded uses Qt's own writers for JPEG and BMP, while GIFs come from the
// test writer because Qt cannot write them. The tests go from reading a file's information to
// loading it whole, converting it to BMP and painting part of it scaled, and the first three also
// cover input that must fail.
QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage Solid(int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QByteArray Gif(int frames) {
    test::GifSpec spec;
    spec.screen = QSize(12, 10);
    // The colour index cycles through 1, 2 and 3, so neighbouring frames differ and entry 0, the
    // background, is not used for a frame.
    for (int i = 0; i < frames; ++i) {
        spec.frames.push_back({QRect(0, 0, 12, 10), 1 + i % 3});
    }
    return test::WriteGif(spec);
}

// A GIF whose screen and only frame claim 65535 x 65535, with almost no data behind them.
QByteArray HugeGif() {
    QByteArray bytes = Gif(1);
    // Both bytes are 0xFF, so the 16-bit value reads 65535.
    auto put16 = [&bytes](int at) {
        bytes[at] = char(0xFF);
        bytes[at + 1] = char(0xFF);
    };
    put16(6);
    put16(8);
    // The signature (6 bytes) and the screen descriptor (7 bytes) end at 13, and neither the
    // colour table nor the extensions written by Gif(1) contain 0x2C, so the first match is the
    // frame's descriptor. Its width and height lie 5 and 7 bytes in, after the marker, x and y.
    const qsizetype descriptor = bytes.indexOf(char(0x2C), 13);
    put16(descriptor + 5);
    put16(descriptor + 7);
    return bytes;
}

TEST(ImagingTest, FileInformationOfEachKind) {
    TempFiles files;
    struct Case {
        const char* name;
        QByteArray bytes;
        std::optional<PictureInfo> info;
        bool multiFrame;
    } cases[] = {
        {"a.jpg", Encoded(Solid(40, 30, qRgb(9, 9, 9)), "JPEG"), PictureInfo{kFormatJpeg, 1, 40, 30}, false},
        {"a.bmp", Encoded(Solid(7, 5, qRgb(9, 9, 9)), "BMP"), PictureInfo{kFormatBmp, 1, 7, 5}, false},
        {"one.gif", Gif(1), PictureInfo{kFormatGif, 1, 12, 10}, false},
        {"three.gif", Gif(3), PictureInfo{kFormatGif, 3, 12, 10}, true},
        {"huge.gif", HugeGif(), PictureInfo{kFormatGif, 1, 65535, 65535}, false},
        {"noise.jpg", QByteArray("not a picture at all"), std::nullopt, false},
        {"empty.gif", QByteArray(), std::nullopt, false},
    };
    for (const Case& c : cases) {
        // The huge GIF is expected to report its claimed size here; it is only loading it that
        // must fail.
        const std::optional<PictureInfo> info = ReadPictureInfo(files.Write(c.name, c.bytes));
        ASSERT_EQ(info.has_value(), c.info.has_value()) << c.name;
        if (info) {
            EXPECT_EQ(info->format, c.info->format) << c.name;
            EXPECT_EQ(info->pages, c.info->pages) << c.name;
            EXPECT_EQ(QSize(info->width, info->height), QSize(c.info->width, c.info->height)) << c.name;
            EXPECT_EQ(IsMultiFrameGif(*info), c.multiFrame) << c.name;
        }
    }
    EXPECT_FALSE(ReadPictureInfo(files.Path("missing.jpg")));
    EXPECT_TRUE(IsMultiFrameGif({kFormatGifAlt, 2, 1, 1}));
    // Several pages are not enough: the format has to be a GIF one as well.
    EXPECT_FALSE(IsMultiFrameGif({kFormatJpeg, 5, 1, 1}));
}

TEST(ImagingTest, WholeLoadAtEitherDepthAndNothingOverTheLimit) {
    TempFiles files;
    // BMP stores the colour without loss, so the pixels can be compared exactly, at either depth.
    const auto bmp = files.Write("red.bmp", Encoded(Solid(20, 10, qRgb(255, 0, 0)), "BMP"));
    const QImage deep = LoadBitmap(bmp, 0);
    ASSERT_FALSE(deep.isNull());
    EXPECT_EQ(deep.size(), QSize(20, 10));
    EXPECT_EQ(deep.pixel(5, 5), qRgb(255, 0, 0));
    const QImage indexed = LoadBitmap(bmp, 8);
    EXPECT_EQ(indexed.format(), QImage::Format_Indexed8);
    EXPECT_EQ(indexed.pixel(5, 5), qRgb(255, 0, 0));

    EXPECT_TRUE(LoadBitmap(files.Write("huge.gif", HugeGif()), 0).isNull());
    const QByteArray jpeg = Encoded(Solid(40, 30, qRgb(9, 9, 9)), "JPEG");
    // Twenty bytes reach no further than the JPEG's leading segments, so there is no picture data
    // to decode.
    EXPECT_TRUE(LoadBitmap(files.Write("cut.jpg", jpeg.left(20)), 0).isNull());
    EXPECT_TRUE(LoadBitmap(files.Path("missing.jpg"), 0).isNull());
}

TEST(ImagingTest, ConvertsToBmpAndLeavesTheTargetOnFailure) {
    TempFiles files;
    const auto target = files.Path("wall.bmp");
    ASSERT_TRUE(ConvertToBmp(files.Write("a.gif", Gif(3)), target));
    const std::optional<PictureInfo> info = ReadPictureInfo(target);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->format, kFormatBmp);
    EXPECT_EQ(QSize(info->width, info->height), QSize(12, 10));

    EXPECT_FALSE(ConvertToBmp(files.Write("noise.jpg", "garbage"), target));
    // The target still holds the BMP from the successful conversion above, which shows that the
    // failed one did not replace it.
    EXPECT_EQ(ReadPictureInfo(target)->format, kFormatBmp);
}

TEST(ImagingTest, PaintsTheSourceScaledIntoTheDestination) {
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 0, 255));
    QImage canvas = Solid(10, 10, qRgb(255, 255, 255));
    {
        // The painter goes out of scope before the canvas is read, which ends its painting on the
        // image.
        QPainter painter(&canvas);
        // Only the blue right-hand pixel is the source. It fills 2 to 5 both ways, so (5, 5) is
        // the last pixel painted and (6, 6) the first left white.
        PaintBitmap(painter, picture, QRect(1, 0, 1, 1), QRect(2, 2, 4, 4));
    }
    EXPECT_EQ(canvas.pixel(3, 3), qRgb(0, 0, 255));
    EXPECT_EQ(canvas.pixel(5, 5), qRgb(0, 0, 255));
    EXPECT_EQ(canvas.pixel(6, 6), qRgb(255, 255, 255));
}

} // namespace
} // namespace animimage
