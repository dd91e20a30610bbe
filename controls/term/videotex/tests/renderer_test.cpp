// renderer_test.cpp: videotex pictures drawn into a 640 x 480 image, checked pixel by pixel.
#include "controls/term/videotex/tests/videotex_test_support.h"
#include "controls/term/videotex/videotex_arc.h"
#include "controls/term/videotex/videotex_renderer.h"

#include <gtest/gtest.h>

namespace videotex::test {
namespace {

// Feeds byte scripts through the decoder into a real image and compares pixels; the scroll test
// calls the renderer directly, and the mapping and arc helpers are also checked by themselves.
// Operands are fractions of a unit screen, where 640 pixels make one unit across and 614.4 make
// one unit up, so y 0.78125 is the top row. Many scripts end in a 0 byte, which is no operand and
// so completes the last command before the input runs out.
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kBlue = qRgb(0, 0, 252);     // default entry 8
constexpr QRgb kGrey = qRgb(124, 124, 124); // default entry 4
// The colour number sits above the two lowest bits: 0xC0 | (8 << 2) = 0xE0.
const Bytes kBlueInk = {0xBE, 0xE0};        // SELECT COLOR 8 (colour mode 1)

struct RenderFixture {
    RenderFixture() { vtx.CreateSurface(640, 480); }
    const QImage& Image() const { return *vtx.Picture(); }
    // Alpha is forced to 255 because qRgb sets it too, so comparisons depend on the colour alone.
    QRgb At(int x, int y) const { return Image().pixel(x, y) | 0xFF000000; }
    // Pixels of `color` inside the rectangle.
    int Count(QRect r, QRgb color) const {
        int n = 0;
        // QRect's bottom and right are the last row and column inside it, hence the inclusive
        // bounds.
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                n += At(x, y) == color;
            }
        }
        return n;
    }

    // Must stay declared before vtx, which is constructed with a reference to it.
    StubView view;
    ScriptedVideotex vtx{view};
};

TEST(VideotexMappingTest, UnitScreenAndDrawingArea) {
    const VideotexMapping mapping(640, 480);
    // 0.390625 * 614.4 = 240 pixels up from the bottom, the middle row.
    EXPECT_EQ(mapping.Pixel({0.5f, 0.390625f}), QPoint(320, 240));
    EXPECT_EQ(mapping.Pixel({1.0f, 0.0f}), QPoint(640, 480));
    EXPECT_EQ(mapping.Pixel({0.0f, 0.78125f}), QPoint(0, 0));
    // Far-off coordinates are clamped; y is flipped, so a hugely negative y lands on the positive
    // limit.
    EXPECT_EQ(mapping.Pixel({1e9f, -1e9f}), QPoint(kPixelLimit, kPixelLimit));
    // The area keeps the 4:3 shape, centred: a height of 500 allows a width of 666, leaving (800 -
    // 666) / 2 = 67 on the left.
    EXPECT_EQ(DrawingArea({800, 500}), QRect(67, 0, 666, 500));
    EXPECT_EQ(DrawingArea({600, 700}), QRect(0, 125, 600, 450));
    EXPECT_EQ(DrawingOffset({700, 500}, {666, 500}), QPoint(17, 0));
}

TEST(VideotexRendererTest, PelOfOnePixelAndOfThreeByThree) {
    RenderFixture one;
    one.vtx.Run(kBlueInk + Bytes{0xA6} + Value(0.5, 0.390625) + Bytes{0});
    EXPECT_EQ(one.Count(one.Image().rect(), kBlue), 1);
    EXPECT_EQ(one.At(320, 240), kBlue);

    // DOMAIN: four-byte values, then a pel of three pixels each way.
    RenderFixture three;
    // Four bytes give steps of 1/2048, so 3/640 travels as 10/2048, or 3.125 pixels. Three bytes
    // would have carried it as 1/256, or 2.5 pixels.
    three.vtx.Run(kBlueInk + Bytes{0xA1, 0xCC} + Value(3.0 / 640, 3.0 / 480, 4) + Bytes{0xA6} +
                  Value(0.5, 0.390625, 4) + Bytes{0});
    EXPECT_EQ(three.vtx.Style().pelX, 3);
    EXPECT_EQ(three.vtx.Style().pelY, 3);
    EXPECT_EQ(three.Count(three.Image().rect(), kBlue), 9);
    EXPECT_EQ(three.Count(QRect(320, 238, 3, 3), kBlue), 9); // right and up from the point
}

TEST(VideotexRendererTest, DashedLineShowsDashesOfTwoStepsAndGapsOfFour) {
    RenderFixture f;
    f.vtx.Run(kBlueInk + Bytes{0xA3, 0xC2, 0xA4} + Value(100.0 / 640, 0.390625) + Bytes{0xA8} +
              Value(120.0 / 640, 0.390625) + Bytes{0});
    std::string row;
    for (int x = 100; x <= 121; ++x) {
        row += f.At(x, 240) == kBlue ? 'X' : '.';
    }
    // The pattern repeats every six pixels from x 100. The line ends at 120, which falls in a gap,
    // and 121 lies past its end.
    EXPECT_EQ(row, "XX....XX....XX....XX..");
}

TEST(VideotexRendererTest, OutlinedTriangleClosesBackToItsFirstVertex) {
    RenderFixture f;
    f.vtx.Run(kBlueInk + Bytes{0xA4} + Value(0.25, 0.25) + Bytes{0xB4} + Value(0.5, 0) + Value(-0.25, 0.25) +
              Bytes{0});
    // Vertices (160, 326), (480, 326), (320, 173): one pixel near each edge's middle is drawn.
    EXPECT_GT(f.Count(QRect(319, 325, 3, 3), kBlue), 0);
    EXPECT_GT(f.Count(QRect(399, 248, 3, 3), kBlue), 0);
    // This is the closing edge, from (320, 173) back to (160, 326), for which the script gives no
    // operand.
    EXPECT_GT(f.Count(QRect(239, 248, 3, 3), kBlue), 0);
    EXPECT_EQ(f.At(320, 280), kWhite); // inside stays empty
}

TEST(VideotexRendererTest, FilledPolygonWithHighlightIsOutlinedInColourZero) {
    RenderFixture f;
    f.vtx.Run(kBlueInk + Bytes{0xA3, 0xC4, 0xA4} + Value(0.25, 0.25) + Bytes{0xB5} + Value(0.5, 0) +
              Value(-0.25, 0.25) + Bytes{0});
    EXPECT_EQ(f.At(320, 280), kBlue);
    // (320, 326) lies on the bottom edge, so the black outline has to win over the blue fill
    // there.
    EXPECT_EQ(f.At(320, 326), qRgb(0, 0, 0));
}

TEST(VideotexRendererTest, ArcThroughCollinearPointsIsAStraightLine) {
    RenderFixture f;
    f.vtx.Run(kBlueInk + Bytes{0xA4} + Value(0.25, 0.390625) + Bytes{0xAC} + Value(0.125, 0) +
              Value(0.125, 0) + Bytes{0});
    // The points are x 160, 240 and 320 on row 240. The pixel at the end point, 320, is not drawn,
    // which leaves 160 pixels; the count over the whole image confirms it.
    EXPECT_EQ(f.Count(QRect(160, 240, 160, 1), kBlue), 160);
    EXPECT_EQ(f.Count(f.Image().rect(), kBlue), 160);
}

TEST(VideotexRendererTest, CirclesTakeBetweenTwentyAndNinetyPoints) {
    // Equal first and last points mean a full circle with the first two points as its diameter:
    // here radius 10, which gets the minimum of 20 points. The large one below has radius 200 and
    // gets the maximum of 90.
    const ArcShape small = ArcPoints({100, 100}, {120, 100}, {100, 100});
    ASSERT_EQ(small.kind, ArcShape::Curve);
    EXPECT_EQ(small.points.size(), 21u); // 20 points and the start again
    const ArcShape large = ArcPoints({100, 240}, {500, 240}, {100, 240});
    EXPECT_EQ(large.points.size(), 91u);
    EXPECT_EQ(large.points.front(), QPoint(100, 240));
    EXPECT_EQ(ArcPoints({5, 5}, {5, 5}, {5, 5}).kind, ArcShape::Dot);

    RenderFixture f; // a filled circle of radius 80 around (320, 240)
    // With one operand the arc closes on its start. The diameter runs from x 240 to 400, so the
    // top of the disc is at row 160, between the two rows tested below.
    f.vtx.Run(kBlueInk + Bytes{0xA4} + Value(0.375, 0.390625) + Bytes{0xAD} + Value(0.25, 0) + Bytes{0});
    EXPECT_EQ(f.At(320, 240), kBlue);
    EXPECT_EQ(f.At(320, 175), kBlue);
    EXPECT_EQ(f.At(320, 150), kWhite);
}

TEST(VideotexRendererTest, MosaicCharactersFillTheirSixths) {
    struct Case {
        std::uint8_t code;
        int filled; // pixels of the 16 x 24 cell
        QRect topLeftSixth;
    };
    // A cell has two columns and three rows of 8 x 8 blocks. 0x21 fills one block, 0x5F and 0x7F
    // both fill all six, and 0x41 draws nothing.
    const Case cases[] = {{0x21, 8 * 8, QRect(0, 0, 8, 8)},
                          {0x7F, 16 * 24, QRect(0, 0, 8, 8)},
                          {0x5F, 16 * 24, QRect(0, 0, 8, 8)},
                          {0x41, 0, QRect()}};
    for (const Case& c : cases) {
        RenderFixture f;
        f.vtx.Run(kBlueInk + Bytes{0x1B, 0x29, 0x7D, 0x0E, c.code});
        EXPECT_EQ(f.Count(QRect(0, 0, 16, 24), kBlue), c.filled) << int(c.code);
        // The same total over the whole image shows that nothing spills out of the cell.
        EXPECT_EQ(f.Count(f.Image().rect(), kBlue), c.filled) << int(c.code);
        if (!c.topLeftSixth.isNull()) {
            EXPECT_EQ(f.Count(c.topLeftSixth, kBlue), 64);
        }
        // 16 / 640 = 0.025, one cell width, even for the code that draws nothing.
        EXPECT_FLOAT_EQ(f.vtx.ActivePosition().x, 0.025f); // every code advances
    }
}

TEST(VideotexRendererTest, SeparatedMosaicsDrawPelBlocks) {
    RenderFixture f;
    f.vtx.Run(kBlueInk + Bytes{0x99, 0x1B, 0x29, 0x7D, 0x0E, 0x7F});
    EXPECT_EQ(f.Count(QRect(0, 0, 16, 24), kBlue), 6); // one pel at each sixth's lower-left corner
    EXPECT_EQ(f.At(0, 23), kBlue);
}

TEST(VideotexRendererTest, FieldScrollLeavesAStripOfBlackOrOfTheBackground) {
    struct Case {
        Bytes colors;
        QRgb strip;
    };
    // With a drawing colour alone the strip is black. The extra operand 0xD0 selects background 4,
    // and the strip takes that grey.
    const Case cases[] = {{kBlueInk, qRgb(0, 0, 0)}, {{0xBE, 0xE0, 0xD0}, kGrey}};
    for (const Case& c : cases) {
        // The bar is 255/256 wide because 1.0 does not fit a signed operand: Value would wrap it
        // to -1. Its height of 0.0390625 is 24 pixels, one text row.
        RenderFixture f;
        // A blue bar on the bottom text row, then a line feed there in scroll mode.
        f.vtx.Run(c.colors + Bytes{0xA4} + Value(0, 0) + Bytes{0xB1} + Value(1.0 - 1.0 / 256, 0.0390625) +
                  Bytes{0x1C, 0x20, 0x20, 0x97, 0x0A});
        EXPECT_EQ(f.At(320, 470), c.strip);
        EXPECT_EQ(f.At(320, 450), kBlue); // the bar moved up one row
        EXPECT_EQ(f.At(320, 430), kWhite);
        EXPECT_EQ(f.At(0, 470), kBlue); // the field's border pixels stay
    }
}

TEST(VideotexRendererTest, ScrollMovesTheInsideOfTheFieldEachWay) {
    struct Case {
        ScrollDirection direction;
        QPoint markAfter;
        QPoint inStrip;
    };
    // A field of (10, 10)-(110, 110); a distance of 10 pixels each way.
    const Case cases[] = {{ScrollDirection::Up, {50, 40}, {50, 105}},
                          {ScrollDirection::Down, {50, 60}, {50, 12}},
                          {ScrollDirection::Left, {40, 50}, {105, 50}},
                          {ScrollDirection::Right, {60, 50}, {12, 50}}};
    const CVideotexPalette palette;
    for (const Case& c : cases) {
        CVideotexRenderer renderer(palette, 640, 480, {});
        VideotexStyle style;
        style.drawColor = 8;
        renderer.Point({50, 50}, style);
        const bool vertical = c.direction == ScrollDirection::Up || c.direction == ScrollDirection::Down;
        // Distances are in screen units, so ten pixels are 10 / 614.4 vertically but 10 / 640
        // horizontally.
        renderer.Scroll(QRect(10, 10, 100, 100), c.direction, vertical ? 10 / (480 * 1.28) : 10 / 640.0,
                        style);
        const QImage& image = renderer.Picture();
        EXPECT_EQ(image.pixel(c.markAfter) | 0xFF000000, kBlue);
        // White at the old place shows that the mark was moved, not copied.
        EXPECT_EQ(image.pixel(50, 50) | 0xFF000000, kWhite);
        EXPECT_EQ(image.pixel(c.inStrip) | 0xFF000000, qRgb(0, 0, 0));
        EXPECT_EQ(image.pixel(5, 5) | 0xFF000000, kWhite); // outside the field
    }
}

TEST(VideotexRendererTest, TextIsDrawnInTheCellAboveTheBaseline) {
    RenderFixture f;
    f.vtx.Run(kBlueInk + Bytes{0, 0x41, 0x1B, 0x24, 0x29, 0x43, 0x0E, 0x30, 0x21});
    // Glyph shapes depend on the font, so the test asks for a minimum of ink instead of exact
    // pixels.
    EXPECT_GT(f.Count(QRect(0, 0, 16, 24), kBlue), 10);  // "A"
    EXPECT_GT(f.Count(QRect(16, 0, 16, 24), kBlue), 20); // the Korean character
    EXPECT_EQ(f.Count(QRect(0, 24, 640, 456), kBlue), 0);
    // Drawing must also report the changed area to the view, or the window would not know to
    // repaint.
    EXPECT_FALSE(f.view.damaged.isEmpty());
}

TEST(VideotexRendererTest, ClearAndReverseVideo) {
    RenderFixture f;
    f.vtx.Run({0x0C});
    EXPECT_EQ(f.Count(f.Image().rect(), qRgb(0, 0, 0)), 640 * 480);
    f.vtx.Run({0xBE, 0xE0, 0xD0, 0x88, 0x41});
    EXPECT_GT(f.Count(QRect(0, 0, 16, 24), kBlue), 10); // reverse: on the drawing colour
}

TEST(VideotexRendererTest, ShapesFarOutsideTheAreaDrawNothingAndDoNotFail) {
    RenderFixture f;
    // Bits 2 to 4 of the 0xA1 operand hold the value length less one: 0xDC gives 7, so eight
    // bytes, as 0xCC gives four.
    Bytes far = kBlueInk + Bytes{0xA1, 0xDC} + Value(0.9, 0.9, 8); // huge pel, eight-byte values
    for (int i = 0; i < 200; ++i) {
        // The steps add up to 198 units, about 126,720 pixels to the right. Even the first point
        // is above the top edge, and since a pel extends right and up from its point, none of it
        // reaches the image.
        far = far + Bytes{0xA7} + Value(0.99, 0.99, 8); // points walk off to the top right
    }
    far = far + Bytes{0xA9} + Value(0.5, 0.5, 8) + Bytes{0xAD} + Value(0.9, 0.9, 8) + Bytes{0xB0} +
          Value(0.9, 0.9, 8);
    f.vtx.Run(far + Bytes{0});
    EXPECT_EQ(f.Count(f.Image().rect(), kBlue), 0);
}

} // namespace
} // namespace videotex::test
