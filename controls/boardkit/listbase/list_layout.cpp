// list_layout.cpp: the arithmetic of the list and text layouts.
#include "controls/boardkit/listbase/list_layout.h"

#include <algorithm>

namespace listbase {

ListLayout LayoutListMode(const ListLayoutInput& in) {
    ListLayout out;
    const int toolbarTop = in.clientHeight - in.toolbarHeight;
    out.toolbar = QRect(0, toolbarTop, in.clientWidth, in.toolbarHeight);
    if (in.selectorHeight > 0) {
        out.selector = QRect(0, 0, in.clientWidth, in.selectorHeight);
    }
    // The two-point QRect includes its bottom right corner, hence the -1; the 2 leaves a gap above
    // the tool bar. Client height 400 and tool bar 40 put the last list row at 357.
    out.list = QRect(QPoint(0, in.selectorHeight), QPoint(in.clientWidth - 1, toolbarTop - 2 - 1));
    return out;
}

TextLayout LayoutTextMode(const TextLayoutInput& in) {
    TextLayout out;
    out.showsHeader = HasHeaderPane(in.serviceType);
    const int t = in.toolbarHeight;
    const int h = in.headerHeight;
    out.toolbar = QRect(0, in.clientHeight - t, in.clientWidth, t);
    int textLeft = 0;
    if (in.hasPictures && in.pictureCount > 0 && in.pictureShown && !in.pictureButtons) {
        const int left = 5;
        const int top = out.showsHeader ? h + 9 : 4;
        int bottom = in.clientHeight - t - 6;
        int right = left;
        if (in.pictureWindow) {
            // A picture 300 wide in an 800 wide client ends at min(314, 781) = 314, so the text
            // starts at 317. A placed splitter can narrow this but not widen it.
            int v = in.pictureWidth;
            if (in.splitterPlaced) {
                v = std::min(5 + in.pictureWidth, in.splitterLeft);
            }
            right = std::min(v + 14, in.clientWidth - 19);
            // A picture that fits with a scroll bar's height to spare shortens the pane to its own
            // height; otherwise the pane runs down to 6 pixels above the tool bar.
            if (in.pictureHeight < in.clientHeight - t - top - in.scrollBarHeight - 6) {
                bottom = top + in.pictureHeight;
            }
        }
        out.picture = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
        out.splitter = QRect(QPoint(right + 1, top), QPoint(right + 3 - 1, bottom - 1));
        textLeft = right + 3;
    } else if (in.pictureButtons && in.hasPictures) {
        const int y = out.showsHeader ? h : 0;
        out.pictureButton = QRect(3, y + 9, 80, 25);
        out.autoButton = QRect(3, y + 37, 80, 25);
        // Clears the 80 pixel buttons, which start at 3 and so end before 83.
        textLeft = 86;
    }
    const int textTop = out.showsHeader ? h + 4 : 0;
    const int textBottom = in.clientHeight - t - 3;
    out.text = QRect(QPoint(textLeft, textTop), QPoint(in.clientWidth - 1, textBottom - 1));
    if (out.showsHeader) {
        out.header = QRect(0, 0, in.clientWidth, h + 6);
    }
    return out;
}

// Limits the right side only: left 5 and width 300 turn 400 into 305, while a smaller x passes
// through unchanged.
int ClampSplitter(int x, int pictureLeft, int pictureWidth) {
    return std::min(x, pictureLeft + pictureWidth);
}

} // namespace listbase
