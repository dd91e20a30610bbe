// ad_layout.cpp: text line and picture placement of the advertisement control. Rectangles are
// computed as left, top, right, bottom with the bottom outside, as the control's drawing is.
#include "controls/ad/ad_layout.h"

QRect AdLineRect(const QRect& bounds, int count, int index) {
    const int top = bounds.top();
    const int bottom = bounds.top() + bounds.height(); // outside the bounds
    if (count == 1) {
        const int lineTop = top + (bottom - kAdLineHeight) / 2;
        return QRect(bounds.left(), lineTop, bounds.width(), kAdLineHeight);
    }
    if (count == 2) {
        const int lineTop = (index - 1) * kAdLineHeight + bottom / 2;
        return QRect(bounds.left(), lineTop, bounds.width(), bottom - lineTop);
    }
    return QRect(bounds.left(), top + index * kAdLineHeight, bounds.width(), kAdLineHeight);
}

QRect AdFitRect(const QSize& picture, const QSize& area) {
    const int x = picture.width() < area.width() ? (area.width() - picture.width()) / 2 : 0;
    const int y = picture.height() < area.height() ? (area.height() - picture.height()) / 2 : 0;
    return QRect(QPoint(x, y), picture);
}
