// fit_rect.cpp: the centred, proportionally reduced rectangle of a picture in a box.
#include "client/shell/widgets/fit_rect.h"

QRect FitRectCentered(const QRect& box, int width, int height) {
    int w = width, h = height;
    if (w > box.width() || h > box.height()) {
        // Compare the proportions without division: the wider one is limited by the box's width.
        if (static_cast<long long>(w) * box.height() > static_cast<long long>(h) * box.width()) {
            h = static_cast<int>(static_cast<long long>(h) * box.width() / w);
            w = box.width();
        } else {
            w = static_cast<int>(static_cast<long long>(w) * box.height() / h);
            h = box.height();
        }
    }
    return QRect(box.x() + (box.width() - w) / 2, box.y() + (box.height() - h) / 2, w, h);
}
