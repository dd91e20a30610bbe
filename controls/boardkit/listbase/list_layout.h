// list_layout.h: where the windows of a list control stand, as pure arithmetic: the list mode's
// selector, report list and tool bar, and the text mode's header pane, picture, splitter, picture
// buttons and text pane. Service types 11 and 28 show no header pane; type 29 never leaves list mode.
#pragma once

#include <QRect>

namespace listbase {

struct ListLayoutInput {
    int clientWidth = 0;
    int clientHeight = 0;
    int toolbarHeight = 0;
    int selectorHeight = 0; // 0 without a board selector
};

struct ListLayout {
    QRect selector; // the selector's band (its drop-down is 400 high); empty without one
    QRect list;
    QRect toolbar;
};
ListLayout LayoutListMode(const ListLayoutInput& in);

struct TextLayoutInput {
    int serviceType = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    int toolbarHeight = 0;
    int headerHeight = 61;
    bool hasPictures = false;
    int pictureCount = 0;
    bool pictureShown = false;
    bool pictureButtons = false;
    bool pictureWindow = false;
    int pictureWidth = 0; // the current picture's stored size
    int pictureHeight = 0;
    bool splitterPlaced = false;
    int splitterLeft = 0;
    int scrollBarHeight = 16;
};

struct TextLayout {
    bool showsHeader = true;
    QRect header;
    QRect picture; // empty without a picture
    QRect splitter;
    QRect pictureButton;
    QRect autoButton;
    QRect text;
    QRect toolbar;
};
TextLayout LayoutTextMode(const TextLayoutInput& in);

// Types without a header pane.
constexpr bool HasHeaderPane(int serviceType) {
    return serviceType != 11 && serviceType != 28;
}

// Where a dragged splitter may stop: not right of the picture's own right edge.
int ClampSplitter(int x, int pictureLeft, int pictureWidth);

} // namespace listbase
