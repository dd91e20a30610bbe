// news_layout.cpp: the layout steps in the order the control runs them.
#include "controls/boardkit/news/news_layout.h"

#include <algorithm>

namespace news {
namespace {

// A rectangle given by its edges, right and bottom excluded.
QRect Edges(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

// The order matters: the tool bar is cut off the bottom first, the list is fitted into what
// remains, and only then are the picture and text placed, since both start from the fitted list
// height.
Layout LayoutNews(const LayoutInput& in) {
    Layout out;
    const int tb = std::max(in.toolbarHeight, 0);
    out.toolbar = QRect(0, in.height - tb, in.width, tb);
    out.listHeight = in.listHeight;
    const int room = in.height - tb;
    // With height 300 and tool bar 40 the room is 260, so a list of 300 becomes 130; a list of
    // exactly 260 stays as it is.
    if (in.height > 0 && room > 0 && room < out.listHeight) {
        out.listHeight = room / 2;
    }
    // A height of 163 with a splitter of 3 ends the list at 160 and puts the band on rows 161 and
    // 162. A height no larger than the splitter is used whole, so the list never gets a negative
    // height from the subtraction.
    const int listBottom =
        out.listHeight - in.splitterThickness > 0 ? out.listHeight - in.splitterThickness : out.listHeight;
    out.list = QRect(0, 0, in.width, listBottom);
    out.band = Edges(0, listBottom + 1, in.width, listBottom + 3);

    int textLeft = 0;
    if (in.pictureButtons && in.hasPictures) {
        // Placed as the list base places them, below the list in place of the header.
        out.pictureButton = QRect(3, out.listHeight + 9, 80, 25);
        out.autoButton = QRect(3, out.listHeight + 37, 80, 25);
        textLeft = 86;
    } else if (!in.pictureButtons && in.hasPictures && in.pictureShown) {
        const int top = out.listHeight + 2;
        int bottom = in.height - tb - 6;
        int right = 6;
        if (in.pictureWindow) {
            const int w = in.pictureWidth;
            const int h = in.pictureHeight;
            // An unplaced split counts as the picture's own width, so nothing is cut off.
            const int s = in.splitPlaced ? in.splitLeft : w;
            const bool wider = s < w;
            right = wider ? std::min(w, s) : std::min(w, s) + 6;
            right = std::min(right, in.width - 19);
            const bool taller = h > bottom - top;
            if (h < bottom - top) {
                bottom = top + h;
            }
            // A picture cut off in one direction needs a scroll bar along the other edge, so the
            // pane grows by its thickness where the window has room.
            if ((taller || wider) && right < in.width - in.scrollBar - 19) {
                right += in.scrollBar;
            }
            if (wider && h < in.height - tb - top - in.scrollBar - 6) {
                bottom += in.scrollBar;
            }
        }
        out.picture = Edges(6, top, right, bottom);
        out.pictureSplit = Edges(right + 1, top, right + 3, bottom);
        textLeft = right + 3;
    }
    out.text = QRect(textLeft, out.listHeight - 1, in.width - textLeft, in.height - tb - out.listHeight - 2);
    return out;
}

} // namespace news
