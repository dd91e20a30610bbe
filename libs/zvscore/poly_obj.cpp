// poly_obj.cpp: point lists, their fixed-point rotation and rescaling, and the four point shapes.
#include "zvscore/poly_obj.h"

#include "zvscore/dc.h"
#include "zvscore/system_info.h"
#include "zvscore/zvml_archive.h"
#include "zvscore/zvs_mgr.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

// The closed curve's subdivision ends here even when a segment is not flat yet.
constexpr int kMaxSplineDepth = 16;

// Builds an open path over the points from `from` up to but not including `to`; an empty range
// gives an empty path.
QPainterPath Polyline(const std::vector<POINT>& points, std::size_t from, std::size_t to) {
    QPainterPath path;
    for (std::size_t i = from; i < to; ++i) {
        i == from ? path.moveTo(points[i].x, points[i].y) : path.lineTo(points[i].x, points[i].y);
    }
    return path;
}

// Each segment widened by a solid pen five pixels wide.
QPainterPath WideSegments(const QPainterPath& path) {
    QPainterPathStroker stroker;
    stroker.setWidth(5);
    return stroker.createStroke(path);
}

// Asked by the open shapes, the polyline and the curve, before they give a region; the closed
// shapes give theirs without it.
bool Hittable() {
    return ZVSMgr::GetSystemInfo()->GetZMLMode() != 0;
}

} // namespace

int SineTable(int k) {
    static const std::array<int, 91> table = [] {
        std::array<int, 91> t{};
        for (int i = 0; i <= 90; ++i) {
            // A small allowance keeps exact values (sin 30 = 0.5) from falling just below.
            t[static_cast<std::size_t>(i)] =
                static_cast<int>(std::floor(16384.0 * std::sin(i * 3.14159265358979323846 / 180.0) + 1e-7));
        }
        return t;
    }();
    return table[static_cast<std::size_t>(std::clamp(k, 0, 90))];
}

POINT RotatePoint(POINT p, int cx, int cy, int degree) {
    const int a = (degree < 0 ? -degree : degree) % 360;
    int sine = 0;
    int cosine = 0;
    // Each quadrant is folded back into the table's 0 to 90 range, with the signs set by hand. For
    // 120 degrees the sine is SineTable(60) = 14188 and the cosine is -SineTable(30) = -8192.
    switch (a / 90) {
    case 0:
        sine = SineTable(a);
        cosine = SineTable(90 - a);
        break;
    case 1:
        sine = SineTable(180 - a);
        cosine = -SineTable(a - 90);
        break;
    case 2:
        sine = -SineTable(a - 180);
        cosine = -SineTable(270 - a);
        break;
    default:
        sine = -SineTable(360 - a);
        cosine = SineTable(a - 270);
        break;
    }
    // Turning the other way flips only the sine, as the cosine is the same for an angle and its
    // negative.
    if (degree < 0) {
        sine = -sine;
    }
    const std::int64_t x0 = p.x - cx;
    const std::int64_t y0 = p.y - cy;
    // The shift by 14 divides by 16384 and rounds down. The extra one lifts a sum that is a single
    // unit short, so 16383 becomes 1 and not 0. The sum is cut to 32 bits first, so coordinates
    // need to stay below 131072 in size.
    auto fix = [](std::int64_t v) {
        const auto v32 = static_cast<std::int32_t>(v);
        return (v32 > 8192 ? v32 + 1 : v32) >> 14;
    };
    // The centre is scaled and added before the shift, so rounding happens once, on the final
    // coordinate. Turning (10, 0) by 30 degrees about (0, 0) gives sums of 141880 and 81920, hence
    // (8, 5).
    return POINT{fix(cosine * x0 - sine * y0 + std::int64_t{cx} * 16384),
                 fix(sine * x0 + cosine * y0 + std::int64_t{cy} * 16384)};
}

POINT RotationCentre(const RECT& area) {
    return POINT{(area.right - area.left) / 2, (area.bottom - area.top) / 2};
}

int CControlPoint::AllocPoints(int n) {
    // Whatever points were there are dropped; the new ones start at (0, 0), and a negative n gives
    // an empty list.
    m_Points.assign(static_cast<std::size_t>(std::max(n, 0)), POINT{});
    return 1;
}

POINT* CControlPoint::GetPointAt(int i) {
    return i >= 0 && i < GetCount() ? &m_Points[static_cast<std::size_t>(i)] : nullptr;
}

void CControlPoint::RecalcPoints(const RECT& from, const RECT& to) {
    const long oldWidth = from.right - from.left;
    const long newWidth = to.right - to.left;
    const long oldHeight = from.bottom - from.top;
    const long newHeight = to.bottom - to.top;
    for (POINT& p : m_Points) {
        // An old size of 0 would divide by zero, so that axis is left alone. Going from 10..110 to
        // 20..220, x 60 becomes 50 * 200 / 100 + 20 = 120; multiplying first in 64 bits keeps the
        // fraction until the end.
        if (oldWidth != newWidth && oldWidth != 0) {
            p.x = static_cast<LONG>((std::int64_t{p.x} - from.left) * newWidth / oldWidth + to.left);
        }
        if (oldHeight != newHeight && oldHeight != 0) {
            p.y = static_cast<LONG>((std::int64_t{p.y} - from.top) * newHeight / oldHeight + to.top);
        }
    }
}

void CControlPoint::RotatePoints(int cx, int cy, int degree) {
    for (POINT& p : m_Points) {
        p = RotatePoint(p, cx, cy, degree);
    }
}

void CControlPoint::Move(int dx, int dy) {
    for (POINT& p : m_Points) {
        p.x += dx;
        p.y += dy;
    }
}

void CControlPoint::Serialization(CZVMLArchive& ar) {
    if (ar.IsLoading()) {
        WORD n = 0;
        ar >> n;
        ar.Require(std::size_t{n} * 4); // no more points than the bytes left can hold
        m_Points.assign(n, POINT{});
        for (POINT& p : m_Points) {
            WORD x = 0;
            WORD y = 0;
            ar >> x >> y;
            // Going through a signed 16-bit type restores negative coordinates: 0xFFFF becomes -1.
            // Coordinates outside -32768..32767 do not survive a save and load.
            p = POINT{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
        }
        return;
    }
    ar << GetCount();
    for (const POINT& p : m_Points) {
        ar << static_cast<WORD>(p.x) << static_cast<WORD>(p.y);
    }
}

// The point comes in as seen on screen, so while the shape is turned it goes into the rotated list
// as it is and into the original list turned back. The caller's point is overwritten with the
// turned-back one. The area is not recomputed here.
int CPolyObj::SetPoint(int i, POINT* p) {
    if (p == nullptr || i < 0 || i >= GetPointsNum()) {
        return 0;
    }
    if (Turned()) {
        m_Rotated.Points()[static_cast<std::size_t>(i)] = *p;
    } else {
        m_Points.Points()[static_cast<std::size_t>(i)] = *p;
    }
    if (m_nDegree != 0) {
        // Turning on by the rest of the circle undoes the rotation: at 90 degrees the point is
        // turned by 270. The centre is the one Rotate uses, so both directions agree as long as
        // the area is the same.
        const POINT c = RotationCentre(GetArea());
        *p = RotatePoint(*p, c.x, c.y, 360 - m_nDegree);
        m_Points.Points()[static_cast<std::size_t>(i)] = *p;
    }
    return 1;
}

int CPolyObj::SetPoint(int i, int which, int value) {
    if (i < 0 || i >= GetPointsNum()) {
        return 0;
    }
    // The axis that is not being set is taken from the visible point, since a change on one screen
    // axis can alter both original coordinates of a turned shape.
    POINT p = Current()[static_cast<std::size_t>(i)];
    (which == 0 ? p.x : p.y) = value;
    return SetPoint(i, &p);
}

int CPolyObj::Rotate(int degree) {
    if (degree < 0) {
        // -90 becomes 270. -360 becomes 360, which Turned still treats as not turned.
        degree = 360 - (-degree % 360);
    }
    m_nDegree = degree;
    if (Turned()) {
        // Rotation starts from the original points each time, so rounding errors do not build up
        // over repeated turns. The area must already be right, because the centre comes from it.
        m_Rotated = m_Points;
        const POINT c = RotationCentre(GetArea());
        m_Rotated.RotatePoints(c.x, c.y, degree);
    }
    return 1;
}

int CPolyObj::RecalcArea() {
    const std::vector<POINT>& points = Current();
    // Without points there is no box, and the area stays as it was.
    if (points.empty()) {
        return 1;
    }
    RECT box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const POINT& p : points) {
        box = RECT{std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
                   std::max(box.bottom, p.y)};
    }
    // The margin also keeps flat shapes from having no size: a level line from (10, 5) to (30, 5)
    // gets the area 9, 4, 31, 6, so a later rescale has a height to divide by.
    StoreArea(InflateRect(box, 1, 1));
    return 1;
}

int CPolyObj::Move(int dx, int dy) {
    CContentObj::Move(dx, dy);
    m_Points.Move(dx, dy);
    if (Turned()) {
        m_Rotated.Move(dx, dy);
    }
    return 1;
}

int CPolyObj::RecalcControlPoints(const RECT* oldArea, const RECT* newArea) {
    // Copied before the base class handles the change, since the points are scaled from the area
    // before that call to the area after it. The two rectangles passed in are used only by the
    // base call.
    const RECT kept = GetArea();
    CContentObj::RecalcControlPoints(oldArea, newArea);
    m_Points.RecalcPoints(kept, GetArea());
    if (Turned()) {
        m_Rotated.RecalcPoints(kept, GetArea());
    }
    return 1;
}

int CPolyObj::Serialization(CZVMLArchive& ar) {
    CContentObj::Serialization(ar);
    // Only the unturned points are stored here, after the base class data; loading and saving
    // share this order.
    m_Points.Serialization(ar);
    return 1;
}

CZVMLObj& CPolyObj::operator=(CZVMLObj& other) {
    if (auto* source = dynamic_cast<CPolyObj*>(&other); source != nullptr && source != this) {
        m_Points = source->m_Points;
        // Rotate is virtual, so a closed curve also rebuilds its polygon here instead of copying
        // it.
        Rotate(source->m_nDegree);
    }
    return CContentObj::operator=(other);
}

CPolyLineObj::CPolyLineObj() {
    SetObjType(0x0005);
    SetDrawFlags(0x01); // line type 1, no fill
}

int CPolyLineObj::Draw(CDC* dc) {
    if (dc == nullptr) {
        return -3;
    }
    if (IsDrawn() && Current().size() >= 2) {
        StrokePath(dc, Polyline(Current(), 0, Current().size()));
    }
    return 1;
}

int CPolyLineObj::GetRegion(CDC*, QPainterPath& region) {
    if (!Hittable() || Current().size() < 2) {
        return -1;
    }
    // An open line encloses nothing, so it is widened into a band that can be hit. On the -1 path
    // above, the region is left untouched.
    region = WideSegments(Polyline(Current(), 0, Current().size()));
    return 1;
}

CCurveObj::CCurveObj() {
    SetObjType(0x0006);
    SetDrawFlags(0x01);
}

QPainterPath CCurveObj::CurvePath() const {
    const std::vector<POINT>& p = Current();
    const std::size_t n = p.size();
    if (n <= 3) {
        return Polyline(p, 0, n);
    }
    // The count is cut to the form 3k + 1 that joined cubics need. With 9 points m is 7: points 0
    // to 6 make two cubics, and points 7 and 8 are joined by straight lines.
    const std::size_t m = (n - 1) / 3 * 3 + 1;
    QPainterPath path(QPointF(p[0].x, p[0].y));
    for (std::size_t i = 1; i + 2 < m; i += 3) {
        path.cubicTo(p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, p[i + 2].x, p[i + 2].y);
    }
    for (std::size_t i = m; i < n; ++i) {
        path.lineTo(p[i].x, p[i].y);
    }
    return path;
}

int CCurveObj::Draw(CDC* dc) {
    if (dc == nullptr) {
        return -3;
    }
    if (IsDrawn() && Current().size() >= 2) {
        StrokePath(dc, CurvePath());
    }
    return 1;
}

int CCurveObj::GetRegion(CDC*, QPainterPath& region) {
    if (!Hittable() || Current().size() < 2) {
        return -1;
    }
    region = WideSegments(CurvePath());
    return 1;
}

CPolygonObj::CPolygonObj() {
    SetObjType(0x100C);
}

int CPolygonObj::Draw(CDC* dc) {
    if (dc == nullptr) {
        return -3;
    }
    if (IsDrawn() && Current().size() >= 2) {
        QPainterPath path = Polyline(Current(), 0, Current().size());
        path.closeSubpath();
        // With the odd-even rule, parts that a self-crossing outline encloses twice stay unfilled.
        // The fill goes first so that the outline lies on top of it.
        path.setFillRule(Qt::OddEvenFill);
        FillPath(dc, path);
        StrokePath(dc, path);
    }
    return 1;
}

int CPolygonObj::GetRegion(CDC*, QPainterPath& region) {
    region = Polyline(Current(), 0, Current().size());
    region.closeSubpath();
    region.setFillRule(Qt::OddEvenFill);
    return 1;
}

CClosedCurveObj::CClosedCurveObj() {
    SetObjType(0x100D);
}

namespace {

// Whether P lies on the chord A-B closely enough for the segment to count as flat.
bool IsPtInLine(long ax, long ay, long bx, long by, long px, long py) {
    // Inputs are in eighths of a unit; the shift compares them in whole units.
    ax >>= 3, ay >>= 3, bx >>= 3, by >>= 3, px >>= 3, py >>= 3;
    // These two tests also accept points that coincide, which the cross product below would
    // reject, as 0 >= 0 holds when A equals B. They also accept P on the line beyond B.
    if (ax == bx && bx == px && ay <= by && by <= py) {
        return true;
    }
    if (ay == by && by == py && ax <= bx && bx <= px) {
        return true;
    }
    // The cross product is P's distance from the line times the chord's length, so staying below
    // the longer side means a distance of less than one unit. For A (0, 0), B (10, 0) and P (5, 1)
    // it is 10, which is not below 10, so the segment is not flat.
    const std::int64_t c = std::llabs(std::int64_t{px - ax} * (by - ay) - std::int64_t{py - ay} * (bx - ax));
    if (c >= std::max(std::labs(bx - ax), std::labs(by - ay))) {
        return false;
    }
    if (ax != bx && (px < std::min(ax, bx) || px > std::max(ax, bx))) {
        return false;
    }
    return !(ay != by && (py < std::min(ay, by) || py > std::max(ay, by)));
}

long RoundEighth(long v) {
    // Rounds to the nearest whole with a half going down: 12 becomes 1 and 13 becomes 2.
    const long r = v % 8;
    return (r >= 5 && r <= 7 ? v + 8 : v) >> 3;
}

} // namespace

// Splits the segment until both inner control points lie on the chord, then adds only the first
// control point; the pieces that follow add theirs, which carries the outline on.
void CClosedCurveObj::BSpline(const long x[4], const long y[4], int depth) {
    if (depth >= kMaxSplineDepth ||
        (IsPtInLine(x[0], y[0], x[3], y[3], x[1], y[1]) && IsPtInLine(x[0], y[0], x[3], y[3], x[2], y[2]))) {
        m_Polygon.push_back(
            POINT{static_cast<LONG>(RoundEighth(x[0])), static_cast<LONG>(RoundEighth(y[0]))});
        return;
    }
    // Halves a uniform cubic B-spline: the new control points are midpoints and 1-6-1 averages,
    // and the halves share three of them. From 0, 80, 160, 240 come 40, 80, 120, 160 and 80, 120,
    // 160, 200. The left half must run first to keep the outline in order.
    auto halves = [depth, this](const long* v, const long* w) {
        const long e01[2] = {(v[0] + v[1]) / 2, (w[0] + w[1]) / 2};
        const long v1[2] = {(v[0] + 6 * v[1] + v[2]) / 8, (w[0] + 6 * w[1] + w[2]) / 8};
        const long e12[2] = {(v[1] + v[2]) / 2, (w[1] + w[2]) / 2};
        const long v2[2] = {(v[1] + 6 * v[2] + v[3]) / 8, (w[1] + 6 * w[2] + w[3]) / 8};
        const long e23[2] = {(v[2] + v[3]) / 2, (w[2] + w[3]) / 2};
        const long lx[4] = {e01[0], v1[0], e12[0], v2[0]};
        const long ly[4] = {e01[1], v1[1], e12[1], v2[1]};
        const long rx[4] = {v1[0], e12[0], v2[0], e23[0]};
        const long ry[4] = {v1[1], e12[1], v2[1], e23[1]};
        BSpline(lx, ly, depth + 1);
        BSpline(rx, ry, depth + 1);
    };
    halves(x, y);
}

int CClosedCurveObj::MakePolygonPoint() {
    // The working list and the polygon array are one here: the points are appended in order.
    m_Polygon.clear();
    const std::vector<POINT>& p = Current();
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
        long x[4];
        long y[4];
        for (std::size_t k = 0; k < 4; ++k) {
            // The window of four wraps around the end, which closes the curve: with 5 points, i =
            // 3 uses points 3, 4, 0 and 1. The factor 8 leaves three fraction bits for the
            // splitting, removed again by RoundEighth.
            x[k] = long{p[(i + k) % n].x} * 8;
            y[k] = long{p[(i + k) % n].y} * 8;
        }
        BSpline(x, y, 0);
    }
    return 1;
}

int CClosedCurveObj::RecalcArea() {
    CPolyObj::RecalcArea();
    return MakePolygonPoint();
}

int CClosedCurveObj::Rotate(int degree) {
    CPolyObj::Rotate(degree);
    return MakePolygonPoint();
}

int CClosedCurveObj::RecalcControlPoints(const RECT* oldArea, const RECT* newArea) {
    CPolyObj::RecalcControlPoints(oldArea, newArea);
    return MakePolygonPoint();
}

int CClosedCurveObj::Move(int dx, int dy) {
    CPolyObj::Move(dx, dy);
    // A plain shift moves the finished outline, so it need not be subdivided again.
    for (POINT& p : m_Polygon) {
        p.x += dx;
        p.y += dy;
    }
    return 1;
}

int CClosedCurveObj::Draw(CDC* dc) {
    if (dc == nullptr) {
        return -3;
    }
    // The outline drawn is the one last built by RecalcArea, Rotate or RecalcControlPoints.
    // SetPoint does not rebuild it, so a changed point shows only after one of these has run.
    if (IsDrawn() && m_Polygon.size() >= 2) {
        QPainterPath path = Polyline(m_Polygon, 0, m_Polygon.size());
        path.closeSubpath();
        path.setFillRule(Qt::OddEvenFill);
        FillPath(dc, path);
        StrokePath(dc, path);
    }
    return 1;
}

int CClosedCurveObj::GetRegion(CDC*, QPainterPath& region) {
    region = Polyline(m_Polygon, 0, m_Polygon.size());
    region.closeSubpath();
    region.setFillRule(Qt::OddEvenFill);
    return 1;
}
