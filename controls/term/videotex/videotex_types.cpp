// videotex_types.cpp: the unit-to-pixel mapping and the placement of the drawing area in a view.
#include "controls/term/videotex/videotex_types.h"

#include <cmath>

namespace videotex {

// Maps unit-screen points to pixels and centres a 4:3 drawing area in a client area. Both axes add
// 0.5 before the clamped truncation, which turns NaN into the negative limit.
int ClampedTrunc(double value) {
    if (!(value > -kPixelLimit)) { // also NaN
        return value > 0 ? kPixelLimit : -kPixelLimit;
    }
    if (value > kPixelLimit) {
        return kPixelLimit;
    }
    return static_cast<int>(value);
}

int VideotexMapping::PixelX(float x) const {
    return ClampedTrunc(static_cast<double>(width_) * x + 0.5);
}

int VideotexMapping::PixelY(float y) const {
    // 1.28 is 1 / 0.78125, so y = 0 gives the full height.
    return ClampedTrunc((static_cast<double>(kUnitHeight) - y) * height_ * 1.28 + 0.5);
}

QRect DrawingArea(QSize client) {
    const int w = client.width(), h = client.height();
    // A 1000 x 600 client gives 800 x 600 at x = 100.
    if (0.75 * w > h) {
        const int width = h + h / 3;
        return {(w - width) / 2, 0, width, h};
    }
    const int height = w - w / 4;
    return {0, (h - height) / 2, w, height};
}

QPoint DrawingOffset(QSize client, QSize drawing) {
    return {(client.width() - drawing.width()) / 2, (client.height() - drawing.height()) / 2};
}

} // namespace videotex
