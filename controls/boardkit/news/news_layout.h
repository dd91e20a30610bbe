// news_layout.h: the news control's layout arithmetic, free of widgets: the list on top with its
// stored height (halved when it does not fit), the splitter band under it, the picture pane (or the
// picture buttons) at the left of the text with its vertical split, the text pane, and the tool bar
// at the bottom.
#pragma once

#include <QRect>

namespace news {

struct LayoutInput {
    int width = 0;
    int height = 0;
    int toolbarHeight = 0;
    int listHeight = 163;
    int splitterThickness = 3;
    bool hasPictures = false;    // the article has pictures
    bool pictureButtons = false; // the "그림 보기" buttons stand where a picture would
    bool pictureShown = false;
    bool pictureWindow = false;
    int pictureWidth = 0;
    int pictureHeight = 0;
    bool splitPlaced = false; // the picture split was placed before
    int splitLeft = 0;
    int scrollBar = 16;
};

struct Layout {
    int listHeight = 0; // the list height after the fit
    QRect toolbar;
    QRect list;
    QRect band;
    QRect picture; // null without a picture pane
    QRect pictureSplit;
    QRect pictureButton; // null without the picture buttons
    QRect autoButton;
    QRect text;
};

Layout LayoutNews(const LayoutInput& in);

// Where a splitter drag at y may place the band: strictly between 30 and the text pane's bottom - 30.
constexpr bool BandAllowed(int y, int textBottom) {
    return y > 30 && y < textBottom - 30;
}

} // namespace news
