// draw3d_test.cpp: raised and sunken edges and the face frame, read back pixel by pixel.
#include "veskutil/draw3d.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

// Colours here carry no alpha byte, because At masks it off before comparing; 0xFF000000 would
// never equal a result of At.
constexpr QRgb kBlack = 0x000000;
constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kGrey = 0x808080;

QImage Canvas() {
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

QRgb At(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

// The rectangle (2,2)-(12,12): a frame of width 2 sits in columns and rows 2..3 and 10..11.
QImage Frame(int flags) {
    QImage image = Canvas();
    QPainter painter(&image);
    Draw3DRect(painter, QRect(2, 2, 10, 10), 2, flags);
    return image;
}

TEST(Draw3DTest, RaisedFrameIsLightTopLeftAndGreyBottomRight) {
    // The samples lie at column 6 or row 6, midway along each edge, so the corners where the two
    // shades meet are not pinned down by this test.
    const QImage image = Frame(0);
    EXPECT_EQ(At(image, 6, 2), kWhite);
    EXPECT_EQ(At(image, 6, 3), kWhite);
    EXPECT_EQ(At(image, 2, 6), kWhite);
    EXPECT_EQ(At(image, 3, 6), kWhite);
    EXPECT_EQ(At(image, 6, 10), kGrey);
    EXPECT_EQ(At(image, 6, 11), kGrey);
    EXPECT_EQ(At(image, 10, 6), kGrey);
    EXPECT_EQ(At(image, 11, 6), kGrey);
    // Two pixels, no more: inside and outside stay untouched.
    for (auto [x, y] : {std::pair{6, 4}, {4, 6}, {6, 9}, {9, 6}, {6, 1}, {1, 6}, {6, 12}, {12, 6}}) {
        // Black is the canvas colour, so it stands for "not painted". Row 4 is the first inside
        // the top edge and row 1 the last outside it; 9 and 12 do the same for the far edge.
        EXPECT_EQ(At(image, x, y), kBlack) << x << "," << y;
    }
}

TEST(Draw3DTest, SunkenFrameSwapsTheShades) {
    const QImage image = Frame(k3DSunken);
    EXPECT_EQ(At(image, 6, 2), kGrey);
    EXPECT_EQ(At(image, 3, 6), kGrey);
    EXPECT_EQ(At(image, 6, 11), kWhite);
    EXPECT_EQ(At(image, 10, 6), kWhite);
}

TEST(Draw3DTest, NothingIsDrawnForWidthZeroAnInvisibleRectOrNoEdgeKind) {
    QImage image = Canvas();
    {
        // The inner scope ends the painter before the image is read or compared.
        QPainter painter(&image);
        Draw3DRect(painter, QRect(2, 2, 10, 10), 0, 0);
        // The rectangle starts at 40 on a canvas 20 pixels wide and high, so none of it can show.
        Draw3DRect(painter, QRect(40, 40, 10, 10), 2, 0);
        // k3DSunken picks the shades but names no kind of edge, so the line has nothing to draw.
        Draw3DLine(painter, 2, 2, 10, 2, k3DSunken);
        Draw3DFaceFrame(painter, QRect(2, 2, 10, 10), 0);
    }
    EXPECT_EQ(image, Canvas());
}

TEST(Draw3DTest, FaceFrameWiderThanHalfCoversTheWholeRectangleOnly) {
    QImage image = Canvas();
    {
        QPainter painter(&image);
        // Bands of 4 from top and bottom need 8 rows and there are only 6, so they overlap in rows
        // 4 and 5. The overlap must not spill past the rectangle.
        Draw3DFaceFrame(painter, QRect(2, 2, 10, 6), 4);
    }
    const QRgb face = QGuiApplication::palette().color(QPalette::Button).rgb() & 0xFFFFFF;
    // With a black face colour the loop could not tell painted pixels from the background, so the
    // test stops here.
    ASSERT_NE(face, kBlack);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= 2 && x < 12 && y >= 2 && y < 8;
            EXPECT_EQ(At(image, x, y), inside ? face : kBlack) << x << "," << y;
        }
    }
}

TEST(Draw3DTest, FaceFrameLeavesTheMiddleAlone) {
    QImage image = Canvas();
    {
        QPainter painter(&image);
        Draw3DFaceFrame(painter, QRect(0, 0, 10, 10), 2);
    }
    // The bands cover 0..1 and 8..9, which leaves 2..7 free; (2,2) and (7,7) are the outermost
    // corners of that middle.
    EXPECT_NE(At(image, 1, 5), kBlack);
    EXPECT_NE(At(image, 8, 5), kBlack);
    EXPECT_NE(At(image, 5, 1), kBlack);
    EXPECT_NE(At(image, 5, 8), kBlack);
    EXPECT_EQ(At(image, 2, 2), kBlack);
    EXPECT_EQ(At(image, 7, 7), kBlack);
}

} // namespace
