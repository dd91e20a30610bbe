// videotex_arc.cpp: arcs and circles as point lists. The swept angle is at most half a turn for an
// arc; the step angle gives about three pixels per step, held between 20 and 90 points.
#include "controls/term/videotex/videotex_arc.h"

#include "controls/term/videotex/videotex_types.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace videotex {

// Turns three pixel points into a drawable shape: a dot when all coincide, a straight piece when
// no measurable circle passes through them, otherwise points along the curve. The ends are ordered
// for a positive turn, then centre, radius and swept angle are found, and a radius vector is
// rotated step by step around the centre. Dot and Straight leave the point list empty, so kind
// decides whether points may be used.
ArcShape ArcPoints(QPoint p1, QPoint p2, QPoint p3) {
    ArcShape shape;
    if (p1 == p2 && p2 == p3) {
        shape.start = shape.end = p1;
        return shape;
    }
    const double x1 = p1.x(), y1 = p1.y(), x2 = p2.x(), y2 = p2.y();
    if ((x2 - x1) * (p3.y() - y2) - (p3.x() - x2) * (y2 - y1) < 0) {
        std::swap(p1, p3);
    }
    shape.start = p1;
    shape.end = p3;
    const double ax = p1.x(), ay = p1.y(), cx3 = p3.x(), cy3 = p3.y();
    double cx, cy, radius, angle;
    const bool circle = p1 == p3;
    // Equal ends make the middle point the far end of a diameter: (0,0), (10,0), (0,0) gives
    // centre (5,0) and radius 5.
    if (circle) {
        cx = (ax + x2) / 2;
        cy = (ay + y2) / 2;
        radius = std::hypot(x2 - ax, y2 - ay) / 2;
        angle = 6.283;
    } else {
        const double d = 2 * (ax * (y2 - cy3) + x2 * (cy3 - ay) + cx3 * (ay - y2));
        if (d == 0) {
            shape.kind = ArcShape::Straight;
            return shape;
        }
        const double a2 = ax * ax + ay * ay, b2 = x2 * x2 + y2 * y2, c2 = cx3 * cx3 + cy3 * cy3;
        cx = (a2 * (y2 - cy3) + b2 * (cy3 - ay) + c2 * (ay - y2)) / d;
        cy = (a2 * (cx3 - x2) + b2 * (ax - cx3) + c2 * (x2 - ax)) / d;
        radius = std::hypot(ax - cx, ay - cy);
        const double r3 = std::hypot(cx3 - cx, cy3 - cy);
        const double dot = ((ax - cx) * (cx3 - cx) + (ay - cy) * (cy3 - cy)) / (radius * r3);
        angle = std::acos(std::clamp(dot, -1.0, 1.0));
    }
    if (!(radius > 0) || !std::isfinite(radius) || !std::isfinite(angle)) {
        shape.kind = ArcShape::Straight; // too close to a line to measure
        return shape;
    }
    shape.kind = ArcShape::Curve;
    double step = 3.0 / radius;
    const double steps = angle / step;
    // A quarter turn of radius 30 needs 15.7 steps, so it gets 20 points. The cap of 91 comes
    // before the cast because a huge count would not fit an int.
    int n = steps < 20 ? 0 : (steps > 90 ? 91 : static_cast<int>(steps));
    if (n < 20) {
        n = 20;
        step = angle * 0.05;
    } else if (n > 90) {
        n = 90;
        step = angle / 90;
    }
    const double cs = std::cos(step), sn = std::sin(step);
    double vx = ax - cx, vy = ay - cy;
    for (int i = 0; i < n - 1; ++i) {
        shape.points.emplace_back(ClampedTrunc(cx + vx + 0.5), ClampedTrunc(cy + vy + 0.5));
        const double nx = vx * cs - vy * sn;
        vy = vx * sn + vy * cs;
        vx = nx;
    }
    // The exact end point takes the last place, so rounding built up by the rotation cannot leave
    // a gap.
    shape.points.push_back(p3);
    if (circle) {
        shape.points.push_back(p1);
    }
    return shape;
}

} // namespace videotex
