// list_layout_test.cpp: where the list and text windows stand, by service type and picture state.
#include "controls/boardkit/listbase/list_layout.h"

#include <gtest/gtest.h>

namespace listbase {
namespace {

// Checks the window rectangles computed for list mode and text mode in a client area of 640 x 400
// with a tool bar 40 high. The picture test keeps changing one input object, so each block
// inherits the fields set before it. QRect built from four numbers takes a width and height, while
// QRect built from two points includes both corners, so a right edge of 639 means 640 pixels.
TEST(ListLayoutTest, SelectorListAndToolBar) {
    const ListLayout plain = LayoutListMode({640, 400, 40, 0});
    // The tool bar starts at 400 - 40 = 360 and the list ends 2 above it. With a selector 42 high
    // the lower edge stays: 42 + 316 = 358.
    EXPECT_EQ(plain.list, QRect(0, 0, 640, 358));
    EXPECT_EQ(plain.toolbar, QRect(0, 360, 640, 40));
    EXPECT_TRUE(plain.selector.isNull());
    const ListLayout rooms = LayoutListMode({640, 400, 40, 42});
    EXPECT_EQ(rooms.selector, QRect(0, 0, 640, 42));
    EXPECT_EQ(rooms.list, QRect(0, 42, 640, 316));
}

TEST(TextLayoutTest, HeaderPaneAndTextByServiceType) {
    // With a header 67 high the text starts at 65 and so overlaps it by two rows; without one it
    // starts at 0.
    struct Case {
        int type;
        bool header;
        QRect text;
    } cases[] = {
        {1, true, QRect(QPoint(0, 65), QPoint(639, 356))},
        {11, false, QRect(QPoint(0, 0), QPoint(639, 356))},
        {28, false, QRect(QPoint(0, 0), QPoint(639, 356))},
        {29, true, QRect(QPoint(0, 65), QPoint(639, 356))},
    };
    for (const Case& c : cases) {
        TextLayoutInput in;
        in.serviceType = c.type;
        in.clientWidth = 640;
        in.clientHeight = 400;
        in.toolbarHeight = 40;
        const TextLayout out = LayoutTextMode(in);
        EXPECT_EQ(out.showsHeader, c.header) << c.type;
        EXPECT_EQ(out.text, c.text) << c.type;
        EXPECT_EQ(out.header, c.header ? QRect(0, 0, 640, 67) : QRect()) << c.type;
    }
}

TEST(TextLayoutTest, PictureSplitterAndButtons) {
    TextLayoutInput in;
    in.serviceType = 1;
    in.clientWidth = 640;
    in.clientHeight = 400;
    in.toolbarHeight = 40;
    in.hasPictures = true;
    in.pictureCount = 2;
    in.pictureShown = true;
    in.pictureWindow = true;
    in.pictureWidth = 200;
    in.pictureHeight = 100;
    TextLayout out = LayoutTextMode(in);
    // Top H + 9 = 70; right = 200 + 14; short picture: bottom = top + height.
    EXPECT_EQ(out.picture, QRect(QPoint(5, 70), QPoint(213, 169)));
    // Two pixels wide, 215 and 216, so the text begins right after it at 217.
    EXPECT_EQ(out.splitter, QRect(QPoint(215, 70), QPoint(216, 169)));
    EXPECT_EQ(out.text.left(), 217);
    // A placed splitter narrows the picture; the right edge stays inside the window.
    in.splitterPlaced = true;
    // The right edge lies 13 past the splitter position: 100 gives 113, just as the width of 200
    // gave 213.
    in.splitterLeft = 100;
    EXPECT_EQ(LayoutTextMode(in).picture.right(), 113);
    // Cleared so that the picture's width counts again.
    in.splitterPlaced = false;
    in.pictureWidth = 5000;
    EXPECT_EQ(LayoutTextMode(in).picture.right(), 620);
    // Type 11: the picture starts at 4.
    in.serviceType = 11;
    EXPECT_EQ(LayoutTextMode(in).picture.top(), 4);
    // Picture buttons in place of the picture.
    in.serviceType = 1;
    in.pictureButtons = true;
    out = LayoutTextMode(in);
    // The buttons are 3 apart, 70 + 25 + 3 = 98, and the text keeps the same gap: 3 + 80 + 3 = 86.
    EXPECT_EQ(out.pictureButton, QRect(3, 70, 80, 25));
    EXPECT_EQ(out.autoButton, QRect(3, 98, 80, 25));
    EXPECT_EQ(out.text.left(), 86);
    // The limit is the sum of the last two arguments, 5 + 200.
    EXPECT_EQ(ClampSplitter(500, 5, 200), 205);
    EXPECT_EQ(ClampSplitter(100, 5, 200), 100);
}

} // namespace
} // namespace listbase
