// fontsize_test.cpp: point and height conversions against a device of known resolution and the
// screen.
#include "veskutil/fontsize.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

QImage DeviceAt(int dpi) {
    QImage image(1, 1, QImage::Format_RGB32);
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    return image;
}

} // namespace

TEST(FontSize, ConversionsRoundToNearest) {
    struct Case {
        int dpi;
        int points;
        int height;
    } cases[] = {
        {96, 9, -12}, {96, 10, -13}, {96, 12, -16}, {120, 9, -15}, {120, 10, -17}, {72, 9, -9}, {96, 0, 0},
    };
    for (const auto& c : cases) {
        const QImage device = DeviceAt(c.dpi);
        ASSERT_EQ(device.logicalDpiY(), c.dpi);
        EXPECT_EQ(Point2LFHeight(&device, c.points), c.height) << c.dpi << " " << c.points;
        EXPECT_EQ(LFHeight2Point(&device, c.height), c.points) << c.dpi << " " << c.height;
        EXPECT_EQ(LFHeight2Point(&device, -c.height), c.points) << "the sign of a height is dropped";
    }
    // 10 pt at 96 dpi is 13.33 px: 13 px read back is 9.75 pt, rounded to 10.
    const QImage at96 = DeviceAt(96);
    EXPECT_EQ(LFHeight2Point(&at96, -13), 10);
    // Halves round away from zero: 3 pt at 96 dpi is exactly 4 px, 1.5 pt would be 2 px.
    EXPECT_EQ(Point2LFHeight(&at96, 3), -4);
    EXPECT_EQ(LFHeight2Point(&at96, 2), 2); // 1.5 pt
}

TEST(FontSize, NullDeviceMeansTheScreen) {
    ASSERT_EQ(qGuiApp, nullptr);
    EXPECT_EQ(Point2LFHeight(nullptr, 9), -12); // no application: 96 dpi
    EXPECT_EQ(LFHeight2Point(nullptr, -12), 9);

    int argc = 1;
    char name[] = "veskutil_tests";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    const int dpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
    const QImage device = DeviceAt(dpi);
    EXPECT_EQ(Point2LFHeight(nullptr, 11), Point2LFHeight(&device, 11));
    EXPECT_EQ(LFHeight2Point(nullptr, -20), LFHeight2Point(&device, -20));
}
