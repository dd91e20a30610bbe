// ellipse_obj.cpp: geometry, drawing, regions and records of the ellipse family.
#include "zvscore/ellipse_obj.h"

#include "zvscore/system_info.h"
#include "zvscore/zvml_archive.h"
#include "zvscore/zvs_mgr.h"

#include <QtMath>
#include <cmath>

namespace {

// Serialization compares the object's type with this value to tell the whole ellipse from the
// quarter shapes, whose constructors replace it with their own.
constexpr WORD kEllipse = 0x100A;

QRectF ToQRectF(const RECT& r) {
    return QRectF(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

} // namespace

CEllipseObj::CEllipseObj() {
    SetObjType(kEllipse);
}

// The flag lives in the high four bits of m_byCorner and the low four are kept, so 0x30 with flag
// 6 becomes 0x60. Returns 0 when nothing changes and 1 after a store. Only the low four bits of
// the argument are stored, so 19 is kept as 3.
int CEllipseObj::SetESPosFlag(int flag) {
    if (flag == GetESPosFlag()) {
        return 0;
    }
    m_byCorner = static_cast<BYTE>((m_byCorner & 0x0F) | ((flag & 15) << 4));
    return 1;
}

// Bit 2 puts S on the left edge and bit 8 does the same for E; a clear bit means the right edge.
// An index other than 0 is taken as E.
LONG CEllipseObj::GetExtXPoint(int i) const {
    const int bit = i == 0 ? 2 : 8;
    return (GetESPosFlag() & bit) ? GetArea().left : GetArea().right;
}

// Bit 1 puts S on the top edge and bit 4 does the same for E; a clear bit means the bottom edge.
LONG CEllipseObj::GetExtYPoint(int i) const {
    const int bit = i == 0 ? 1 : 4;
    return (GetESPosFlag() & bit) ? GetArea().top : GetArea().bottom;
}

// With flag 3 and the area (10,20)-(40,60), the centre is (10,60) and the half-axes are 30 and 40,
// which gives the box (-20,20)-(40,100). The area is then its upper right quarter.
RECT CEllipseObj::GetEllipseBox() const {
    const RECT& a = GetArea();
    const LONG w = a.right - a.left;
    const LONG h = a.bottom - a.top;
    const LONG cx = GetExtXPoint(0);
    const LONG cy = GetExtYPoint(1);
    return RECT{cx - w, cy - h, cx + w, cy + h};
}

QPainterPath CEllipseObj::QuarterPath(const QRectF& box, Outline outline) const {
    const int flag = GetESPosFlag();
    // Qt draws positive spans counter-clockwise. For flags 3 and 12 that direction runs from E to
    // S, so the points swap; with flag 3, E lies at 0 degrees and S at 90.
    const bool endFirst = flag == 3 || flag == 12;
    const QPointF s(GetExtXPoint(0), GetExtYPoint(0));
    const QPointF e(GetExtXPoint(1), GetExtYPoint(1));
    const QPointF first = endFirst ? e : s;
    const QPointF second = endFirst ? s : e;
    const QPointF c(GetExtXPoint(0), GetExtYPoint(1));
    const double w = GetArea().right - GetArea().left;
    const double h = GetArea().bottom - GetArea().top;
    // The angle of a radial point on the ellipse, scaled so that no half-axis divides.
    auto angle = [&](const QPointF& p) {
        // The y difference is negated because screen y grows downwards while Qt's arc angles grow
        // counter-clockwise.
        return qRadiansToDegrees(std::atan2(-(p.y() - c.y()) * w, (p.x() - c.x()) * h));
    };
    const double start = angle(first);
    double span = angle(second) - start;
    // atan2 wraps at 180 degrees, so the difference can come out negative. With flag 9, S is at 90
    // and E at -180: the span of -270 becomes 90. Equal angles give a full turn, not an empty arc.
    while (span <= 0) {
        span += 360;
    }
    QPainterPath path;
    if (outline == Outline::Pie) {
        // Starting at the centre makes arcTo add the first radius, and closing the subpath adds
        // the second.
        path.moveTo(box.center());
        path.arcTo(box, start, span);
        path.closeSubpath();
        return path;
    }
    // Moves to the arc's start first; otherwise arcTo would join it with a line from the path's
    // origin.
    path.arcMoveTo(box, start);
    path.arcTo(box, start, span);
    if (outline == Outline::Chord) {
        path.closeSubpath();
    }
    return path;
}

int CEllipseObj::Draw(CDC* dc) {
    if (dc == nullptr) {
        return -3;
    }
    if (IsDrawn()) {
        QPainterPath path;
        path.addEllipse(InsideFrame(GetArea()));
        FillPath(dc, path);
        StrokePath(dc, path);
    }
    return 1;
}

// Uses the full area, without the InsideFrame step that Draw applies.
int CEllipseObj::GetRegion(CDC*, QPainterPath& region) {
    region = QPainterPath();
    region.addEllipse(ToQRectF(GetArea()));
    return 1;
}

int CEllipseObj::Serialization(CZVMLArchive& ar) {
    CContentObj::Serialization(ar);
    // A whole ellipse has no corner byte in its record, while the other types carry one after the
    // base part. Loading and saving must keep this same layout.
    if (GetType() == kEllipse) {
        return 1;
    }
    if (ar.IsLoading()) {
        ar >> m_byCorner;
    } else {
        ar << m_byCorner;
    }
    return 1;
}

CZVMLObj& CEllipseObj::operator=(CZVMLObj& other) {
    // A source of another class, or the object itself, leaves the corner byte alone, and only the
    // base assignment runs.
    if (auto* source = dynamic_cast<CEllipseObj*>(&other); source != nullptr && source != this) {
        m_byCorner = source->m_byCorner;
    }
    return CContentObj::operator=(other);
}

CArcObj::CArcObj() {
    SetObjType(0x0007);
}

int CArcObj::Draw(CDC* dc) {
    if (dc == nullptr) {
        return -3;
    }
    if (IsDrawn()) {
        StrokePath(dc, QuarterPath(InsideFrame(GetEllipseBox()), Outline::Arc));
    }
    return 1;
}

int CArcObj::GetRegion(CDC*, QPainterPath& region) {
    region = QPainterPath();
    // Arcs are thin: they can be hit only outside the engine's normal mode.
    if (ZVSMgr::GetSystemInfo()->GetZMLMode() == 0) {
        return -1;
    }
    // The hit area is a band around the outline: the ellipse grown by 2 minus the one shrunk by 2.
    // Clipping to the area, also grown by 2, leaves just the quarter's part of it.
    const RECT box = GetEllipseBox();
    QPainterPath outer;
    outer.addEllipse(ToQRectF(InflateRect(box, 2, 2)));
    QPainterPath inner;
    inner.addEllipse(ToQRectF(InflateRect(box, -2, -2)));
    QPainterPath area;
    area.addRect(ToQRectF(InflateRect(GetArea(), 2, 2)));
    region = outer.subtracted(inner).intersected(area);
    return 1;
}

CChordObj::CChordObj() {
    SetObjType(0x100B);
}

int CChordObj::Draw(CDC* dc) {
    if (dc == nullptr) {
        return -3;
    }
    if (IsDrawn()) {
        const QPainterPath path = QuarterPath(InsideFrame(GetEllipseBox()), Outline::Chord);
        FillPath(dc, path);
        StrokePath(dc, path);
    }
    return 1;
}

int CChordObj::GetRegion(CDC*, QPainterPath& region) {
    QPainterPath ellipse;
    ellipse.addEllipse(ToQRectF(GetEllipseBox()));
    QPainterPath triangle;
    triangle.setFillRule(Qt::WindingFill);
    triangle.moveTo(GetExtXPoint(0), GetExtYPoint(0));
    // (X1, Y0) is the area's corner opposite the ellipse's centre, so the triangle covers the half
    // beyond the chord. Its intersection with the ellipse is the segment between chord and arc.
    triangle.lineTo(GetExtXPoint(1), GetExtYPoint(0));
    triangle.lineTo(GetExtXPoint(1), GetExtYPoint(1));
    triangle.closeSubpath();
    region = ellipse.intersected(triangle);
    return 1;
}

CPieObj::CPieObj() {
    SetObjType(0x100E);
}

int CPieObj::Draw(CDC* dc) {
    if (dc == nullptr) {
        return -3;
    }
    if (IsDrawn()) {
        const QPainterPath path = QuarterPath(InsideFrame(GetEllipseBox()), Outline::Pie);
        FillPath(dc, path);
        StrokePath(dc, path);
    }
    return 1;
}

// The area has one corner at the ellipse's centre, so cutting the whole ellipse with it leaves the
// quarter slice.
int CPieObj::GetRegion(CDC*, QPainterPath& region) {
    QPainterPath ellipse;
    ellipse.addEllipse(ToQRectF(GetEllipseBox()));
    QPainterPath area;
    area.addRect(ToQRectF(GetArea()));
    region = ellipse.intersected(area);
    return 1;
}
