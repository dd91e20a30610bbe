// videotex_arc.h: the points of an arc or circle through three pixel points, as the renderer draws
// them: between 20 and 90 points, the last being the end point.
#pragma once

#include <QPoint>

#include <vector>

namespace videotex {

struct ArcShape {
    enum Kind { Dot, Straight, Curve };
    Kind kind = Dot;
    QPoint start; // the ends after ordering them for a positive turn
    QPoint end;
    std::vector<QPoint> points; // for a curve: the points in order; a circle ends where it began
};

ArcShape ArcPoints(QPoint start, QPoint middle, QPoint end);

} // namespace videotex
