// staticprogress_test.cpp: the percent bar: accepted positions, the number across it, how far the
// bar reaches and the colours the exclusive-or leaves, and a screenshot.
#include "veskutil/staticprogress.h"

#include "screenshot.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

class StaticProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent.resize(220, 40);
        ASSERT_TRUE(bar.Create(QRect(10, 10, 200, 16), &parent, 504));
    }
    QImage Shown() { return bar.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    QWidget parent;
    CStaticProgress bar;
};

TEST_F(StaticProgressTest, CreateNamesTheControlByItsIdInsideItsParent) {
    EXPECT_EQ(bar.objectName(), QStringLiteral("504"));
    EXPECT_EQ(bar.parentWidget(), &parent);
    EXPECT_EQ(bar.geometry(), QRect(10, 10, 200, 16));
    EXPECT_EQ(bar.GetPos(), 0);
    EXPECT_EQ(bar.MakePercentString(), QStringLiteral("0%"));
}

TEST_F(StaticProgressTest, PositionsOutsideZeroToHundredAreIgnored) {
    bar.SetPos(40);
    for (int bad : {150, 101, -1}) {
        bar.SetPos(bad);
        EXPECT_EQ(bar.GetPos(), 40) << bad;
    }
    bar.SetPos(100);
    EXPECT_EQ(bar.MakePercentString(), QStringLiteral("100%"));
}

TEST_F(StaticProgressTest, ZeroShowsOnlyTheBlueNumberOnWhite) {
    const QImage image = Shown();
    int blue = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
            if (pixel != 0xFFFFFF) {
                // Only the number, in the middle; antialiased digits stay bluish.
                EXPECT_GT(x, 70);
                EXPECT_LT(x, 130);
                EXPECT_EQ(qBlue(pixel), 255) << x << "," << y;
                ++blue;
            }
        }
    }
    EXPECT_GT(blue, 0);
}

TEST_F(StaticProgressTest, TheBarReachesItsShareOfTheWidthAndInvertsTheNumber) {
    struct Case {
        int percent;
        int filledColumns;
    };
    for (const Case c : {Case{25, 50}, Case{100, 200}}) {
        bar.SetPos(c.percent);
        const QImage image = Shown();
        // Row 15 is below the digits: blue where filled, white beyond.
        for (int x = 0; x < image.width(); ++x) {
            const QRgb expected = x < c.filledColumns ? 0x0000FF : 0xFFFFFF;
            ASSERT_EQ(image.pixel(x, 15) & 0xFFFFFF, expected) << c.percent << "% at " << x;
        }
    }
    // At 100% the digits inside the bar show white on blue: nothing but those two (and blends).
    const QImage image = Shown();
    bool sawWhite = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            EXPECT_EQ(qRed(pixel), qGreen(pixel));
            EXPECT_EQ(qBlue(pixel), 255);
            sawWhite = sawWhite || (pixel & 0xFFFFFF) == 0xFFFFFF;
        }
    }
    EXPECT_TRUE(sawWhite);
    bar.SetPos(37);
    EXPECT_TRUE(SaveScreenshot(parent, "staticprogress"));
}

} // namespace
