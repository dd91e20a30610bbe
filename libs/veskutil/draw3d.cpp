// draw3d.cpp: the 3-D edge painters. Polygons are filled without a pen, so an edge covers exactly
// the pixels inside its corner-mitred outline.
#include "veskutil/draw3d.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPolygon>
#include <QRegion>

namespace {

// Paints bevelled frames from single edges. Draw3DRect skips rectangles that can't be seen, then
// calls Draw3DLine once per side with that side's bit added to the caller's flags; Draw3DLine
// builds the outline and fills it white or in this grey. Draw3DFaceFrame works apart from them and
// fills plain bands.
const QColor kStockGrey(128, 128, 128);

// An active clip region decides alone; without one the device's area does, and a painter with no
// device counts as visible.
bool RectVisible(const QPainter& painter, const QRect& rect) {
    if (rect.isEmpty()) {
        return false;
    }
    if (painter.hasClipping()) {
        return painter.clipRegion().intersects(rect);
    }
    const QPaintDevice* device = painter.device();
    return device == nullptr || QRect(0, 0, device->width(), device->height()).intersects(rect);
}

} // namespace

void Draw3DFaceFrame(QPainter& painter, const QRect& rect, int width) {
    if (width <= 0) {
        return;
    }
    // Right and bottom lie one past the last pixel, unlike QRect::right(), hence the - 1 in the
    // bands: x 0, width 10 and a band of 3 give a right band from 7 to 9.
    const int left = rect.x();
    const int top = rect.y();
    const int right = left + rect.width();
    const int bottom = top + rect.height();
    const QColor face = QGuiApplication::palette().color(QPalette::Button);
    // A band wider than half the rectangle stays inside it.
    const QRect bands[] = {
        QRect(QPoint(left, top), QPoint(right - 1, top + width - 1)),
        QRect(QPoint(right - width, top), QPoint(right - 1, bottom - 1)),
        QRect(QPoint(left, top), QPoint(left + width - 1, bottom - 1)),
        QRect(QPoint(left, bottom - width), QPoint(right - 1, bottom - 1)),
    };
    for (const QRect& band : bands) {
        painter.fillRect(band.intersected(rect), face);
    }
}

// flags should carry only the sunken bit: k3DTop in it would make all four calls draw a top edge,
// as that bit is tested first.
void Draw3DRect(QPainter& painter, const QRect& rect, int width, int flags) {
    if (width == 0 || !RectVisible(painter, rect)) {
        return;
    }
    const int left = rect.x();
    const int top = rect.y();
    const int right = left + rect.width();
    const int bottom = top + rect.height();
    Draw3DLine(painter, left, top, right - left, width, flags | k3DTop);
    Draw3DLine(painter, right, top, bottom - top, width, flags | k3DRight);
    Draw3DLine(painter, left, bottom, right - left, width, flags | k3DBottom);
    Draw3DLine(painter, left, top, bottom - top, width, flags | k3DLeft);
}

void Draw3DLine(QPainter& painter, int x, int y, int length, int width, int flags) {
    if (width == 0) {
        return;
    }
    // A one-pixel top or left edge has its outer side end one short: length 10 ends at 9, level
    // with the inner corner at 10 - 1.
    const int e = width == 1 ? length - 1 : length;
    QPolygon points;
    bool lightSide = true; // top and left edges are light when raised
    if (flags & k3DTop) {
        // The inner side is shorter by width at both ends for the mitre: from (0, 0), length 10
        // and width 2 give (0, 0), (10, 0), (8, 2) and (2, 2).
        points << QPoint(x, y) << QPoint(x + e, y) << QPoint(x + length - width, y + width)
               << QPoint(x + width, y + width);
    } else if (flags & k3DBottom) {
        points << QPoint(x, y) << QPoint(x + length, y) << QPoint(x + length - width, y - width)
               << QPoint(x + width, y - width);
        lightSide = false;
    } else if (flags & k3DLeft) {
        points << QPoint(x, y) << QPoint(x, y + e) << QPoint(x + width, y + length - width)
               << QPoint(x + width, y + width);
    } else if (flags & k3DRight) {
        points << QPoint(x, y) << QPoint(x, y + length) << QPoint(x - width, y + length - width)
               << QPoint(x - width, y + width);
        lightSide = false;
    } else {
        return;
    }
    const bool sunken = (flags & k3DSunken) != 0;
    // Sunken swaps the two sides: a raised top edge is white (true != false), and so is a sunken
    // bottom edge (false != true).
    const QColor colour = lightSide != sunken ? QColor(Qt::white) : kStockGrey;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(points);
    painter.restore();
}
