// classic_look.cpp: the classic frame controls drawn with QPainter, pixel for pixel in the system's
// two-line bevels.
#include "zvscore/classic_look.h"

#include <QPainter>
#include <QPolygon>

namespace classic {
namespace {

// Two-pixel bevel: outer top-left, outer bottom-right, inner top-left, inner bottom-right.
void Bevel(QPainter& p, const QRect& r, const QColor& outerTL, const QColor& outerBR, const QColor& innerTL,
           const QColor& innerBR) {
    if (r.width() < 2 || r.height() < 2) {
        return;
    }
    // The top-left lines stop one pixel short of the bottom-left and top-right corners, which
    // belong to the bottom-right colour. That colour is drawn second, along the full bottom and
    // right sides.
    const auto lines = [&p](const QRect& b, const QColor& tl, const QColor& br) {
        p.setPen(tl);
        p.drawLine(b.left(), b.bottom() - 1, b.left(), b.top());
        p.drawLine(b.left(), b.top(), b.right() - 1, b.top());
        p.setPen(br);
        p.drawLine(b.left(), b.bottom(), b.right(), b.bottom());
        p.drawLine(b.right(), b.bottom(), b.right(), b.top());
    };
    lines(r, outerTL, outerBR);
    // A rectangle only two pixels wide or high has no room for the inner ring and gets the outer
    // one alone.
    if (r.width() > 2 && r.height() > 2) {
        lines(r.adjusted(1, 1, -1, -1), innerTL, innerBR);
    }
}

} // namespace

void DrawPushFrame(QPainter& p, const QRect& r, bool pressed) {
    p.save();
    p.fillRect(r, kButtonFace);
    if (pressed) {
        p.setPen(kDarkShadow);
        // A one-pixel pen makes drawRect cover one column and one row more than the rectangle's
        // size, hence the -1. For a 20 by 20 rectangle at 0, 0 this ring lies on pixels 0 and 19,
        // and the next one on 1 and 18.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(kButtonShadow);
        p.drawRect(r.adjusted(1, 1, -2, -2));
    } else {
        Bevel(p, r, kButtonHighlight, kDarkShadow, kButtonFace.lighter(110), kButtonShadow);
    }
    p.restore();
}

// Draws the border only and leaves the inside as it was, so the caller fills it first, as
// DrawCheckMark does. The raised form has the light face colour outside and white inside, the
// reverse of the push frame.
void DrawEdge(QPainter& p, const QRect& r, bool raised) {
    p.save();
    if (raised) {
        Bevel(p, r, kButtonFace.lighter(110), kDarkShadow, kButtonHighlight, kButtonShadow);
    } else {
        Bevel(p, r, kButtonShadow, kButtonHighlight, kDarkShadow, kButtonFace.lighter(110));
    }
    p.restore();
}

void DrawCheckMark(QPainter& p, const QRect& r, bool checked, bool flat, bool inactive) {
    p.save();
    p.fillRect(r, inactive ? kButtonFace : kButtonHighlight);
    if (flat) {
        p.setPen(kDarkShadow);
        p.drawRect(r.adjusted(0, 0, -1, -1));
    } else {
        DrawEdge(p, r, false);
    }
    if (checked) {
        p.setPen(QPen(inactive ? kButtonShadow : kDarkShadow, 2));
        // In a 13 by 13 box at 0, 0 the inner rectangle runs from 3 to 9, so the tick goes from 3,
        // 6 down to 5, 8 and up to 9, 4.
        const QRect in = r.adjusted(3, 3, -3, -3);
        const QPoint mid(in.left() + in.width() / 3, in.bottom() - 1);
        p.drawPolyline(QPolygon({QPoint(in.left(), in.center().y()), mid, QPoint(in.right(), in.top() + 1)}));
    }
    p.restore();
}

void DrawRadioMark(QPainter& p, const QRect& r, bool checked, bool flat, bool inactive) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRect box = r.adjusted(0, 0, -1, -1);
    p.setBrush(inactive ? kButtonFace : kButtonHighlight);
    if (flat) {
        p.setPen(kDarkShadow);
        p.drawEllipse(box);
    } else {
        p.setPen(QPen(kButtonShadow, 1));
        p.drawEllipse(box);
        p.setBrush(Qt::NoBrush);
        p.setPen(kDarkShadow);
        // Arc angles are in sixteenths of a degree, counter-clockwise from three o'clock. Starting
        // at 45 degrees and sweeping 180 covers the upper-left half; starting at 225 covers the
        // lower-right half, which gives the sunken look.
        p.drawArc(box.adjusted(1, 1, -1, -1), 45 * 16, 180 * 16);
        p.setPen(kButtonHighlight);
        p.drawArc(box, 225 * 16, 180 * 16);
    }
    if (checked) {
        p.setPen(Qt::NoPen);
        p.setBrush(inactive ? kButtonShadow : kDarkShadow);
        // The dot is a third of the width but at least two pixels: a 13 pixel mark gets a dot of
        // 4, from pixel 4 to 7.
        const int d = std::max(2, r.width() / 3);
        p.drawEllipse(QRect(r.center().x() - d / 2, r.center().y() - d / 2, d, d));
    }
    p.restore();
}

void DrawScrollArrow(QPainter& p, const QRect& r, Arrow direction, bool pressed, bool inactive) {
    p.save();
    if (pressed) {
        p.fillRect(r, kButtonFace);
        p.setPen(kButtonShadow);
        p.drawRect(r.adjusted(0, 0, -1, -1));
    } else {
        DrawPushFrame(p, r, false);
    }
    // A quarter of the shorter side, at least 2, is half the base of the triangle. In a 16 by 16
    // box size is 4 and the centre 7, 7, so the up arrow has its tip at 7, 5 and its base from 3,
    // 9 to 11, 9.
    const int size = std::max(2, std::min(r.width(), r.height()) / 4);
    QPoint c = r.center();
    if (pressed) {
        c += QPoint(1, 1);
    }
    QPolygon tri;
    switch (direction) {
    case Arrow::Up:
        tri << QPoint(c.x(), c.y() - size / 2) << QPoint(c.x() - size, c.y() + size / 2)
            << QPoint(c.x() + size, c.y() + size / 2);
        break;
    case Arrow::Down:
        tri << QPoint(c.x(), c.y() + size / 2) << QPoint(c.x() - size, c.y() - size / 2)
            << QPoint(c.x() + size, c.y() - size / 2);
        break;
    case Arrow::Left:
        tri << QPoint(c.x() - size / 2, c.y()) << QPoint(c.x() + size / 2, c.y() - size)
            << QPoint(c.x() + size / 2, c.y() + size);
        break;
    case Arrow::Right:
        tri << QPoint(c.x() + size / 2, c.y()) << QPoint(c.x() - size / 2, c.y() - size)
            << QPoint(c.x() - size / 2, c.y() + size);
        break;
    }
    if (inactive) {
        // Greyed: an etched white copy one pixel down-right under a shadow-coloured one.
        p.setPen(kButtonHighlight);
        p.setBrush(kButtonHighlight);
        p.drawPolygon(tri.translated(1, 1));
    }
    p.setPen(inactive ? kButtonShadow : kDarkShadow);
    p.setBrush(inactive ? kButtonShadow : kDarkShadow);
    p.drawPolygon(tri);
    p.restore();
}

void DrawSizeGrip(QPainter& p, const QRect& r) {
    p.save();
    p.fillRect(r, kButtonFace);
    // Each pass draws three adjacent diagonals, one light and two dark, at distances 3, 2 and 1
    // from the corner, then 7, 6 and 5, then 11, 10 and 9. The step of 4 leaves one diagonal of
    // face colour between the ridges.
    for (int i = 0; i < 3; ++i) {
        const int off = 4 * i + 2;
        p.setPen(kButtonHighlight);
        p.drawLine(r.right() - off - 1, r.bottom(), r.right(), r.bottom() - off - 1);
        p.setPen(kButtonShadow);
        p.drawLine(r.right() - off, r.bottom(), r.right(), r.bottom() - off);
        p.drawLine(r.right() - off + 1, r.bottom(), r.right(), r.bottom() - off + 1);
    }
    p.restore();
}

void DrawFocusRect(QPainter& p, const QRect& r) {
    p.save();
    QPen pen(kDarkShadow, 1, Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // XOR with white inverts the pixels under the dots, so drawing the same rectangle again
    // removes it.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QPen(Qt::white, 1, Qt::DotLine));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.restore();
}

// With the painter's normal source-over mode a channel of 200 becomes 160. The effect adds up: a
// second call over the same area gives 128.
void Darken(QPainter& p, const QRect& r) {
    // Black at 20 % opacity leaves 80 % of every channel.
    p.fillRect(r, QColor(0, 0, 0, 51));
}

} // namespace classic
