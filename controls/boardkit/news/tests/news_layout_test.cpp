// news_layout_test.cpp: the news control's layout arithmetic: the list that does not fit, the
// splitter band, the picture pane at the left of the text and the splitter's drag bounds.
#include "controls/boardkit/news/news_layout.h"

#include <gtest/gtest.h>

namespace {

news::LayoutInput Window(int width, int height, int listHeight) {
    news::LayoutInput in;
    in.width = width;
    in.height = height;
    in.toolbarHeight = 40;
    in.listHeight = listHeight;
    in.scrollBar = 16;
    return in;
}

TEST(NewsLayout, ListBandTextAndToolBarStackDownTheWindow) {
    const news::Layout l = news::LayoutNews(Window(600, 400, 163));
    EXPECT_EQ(l.listHeight, 163);
    EXPECT_EQ(l.list, QRect(0, 0, 600, 160));
    EXPECT_EQ(l.band, QRect(0, 161, 600, 2));
    EXPECT_EQ(l.text, QRect(0, 162, 600, 195));
    EXPECT_EQ(l.toolbar, QRect(0, 360, 600, 40));
    EXPECT_TRUE(l.picture.isNull());
}

TEST(NewsLayout, AStoredHeightThatDoesNotFitBecomesHalfTheRoom) {
    EXPECT_EQ(news::LayoutNews(Window(600, 200, 300)).listHeight, 80);
    EXPECT_EQ(news::LayoutNews(Window(600, 200, 161)).listHeight, 80);
    EXPECT_EQ(news::LayoutNews(Window(600, 200, 160)).listHeight, 160);
    // No room at all: the stored height stands.
    EXPECT_EQ(news::LayoutNews(Window(600, 30, 163)).listHeight, 163);
}

TEST(NewsLayout, APictureSitsLeftOfTheTextAtItsSize) {
    news::LayoutInput in = Window(600, 400, 163);
    in.hasPictures = true;
    in.pictureShown = true;
    in.pictureWindow = true;
    in.pictureWidth = 100;
    in.pictureHeight = 80;
    news::Layout l = news::LayoutNews(in);
    EXPECT_EQ(l.picture, QRect(6, 165, 100, 80));
    EXPECT_EQ(l.pictureSplit, QRect(107, 165, 2, 80));
    EXPECT_EQ(l.text.left(), 109);

    // Dragged narrower than the picture: a horizontal scroll bar's room below and beside it.
    in.splitPlaced = true;
    in.splitLeft = 60;
    l = news::LayoutNews(in);
    EXPECT_EQ(l.picture, QRect(6, 165, 70, 96));

    // Taller than the room: as high as the room, with a vertical scroll bar's width beside it.
    in.splitPlaced = false;
    in.pictureHeight = 300;
    l = news::LayoutNews(in);
    EXPECT_EQ(l.picture, QRect(6, 165, 116, 189));
    EXPECT_EQ(l.text.left(), 125);
    in.pictureHeight = 80;

    // The picture buttons take the picture's place, below the list.
    in.pictureButtons = true;
    l = news::LayoutNews(in);
    EXPECT_TRUE(l.picture.isNull());
    EXPECT_EQ(l.pictureButton, QRect(3, 172, 80, 25));
    EXPECT_EQ(l.autoButton, QRect(3, 200, 80, 25));
    EXPECT_EQ(l.text.left(), 86);

    // An article without pictures: no pane and no buttons, whatever was shown before.
    in.hasPictures = false;
    l = news::LayoutNews(in);
    EXPECT_TRUE(l.picture.isNull());
    EXPECT_TRUE(l.pictureButton.isNull());
    EXPECT_EQ(l.text.left(), 0);
}

TEST(NewsLayout, TheBandStaysThirtyPixelsFromTopAndTextBottom) {
    EXPECT_FALSE(news::BandAllowed(30, 300));
    EXPECT_TRUE(news::BandAllowed(31, 300));
    EXPECT_TRUE(news::BandAllowed(269, 300));
    EXPECT_FALSE(news::BandAllowed(270, 300));
}

} // namespace
