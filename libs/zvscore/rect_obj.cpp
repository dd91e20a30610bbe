// rect_obj.cpp: drawing, regions and records of rectangles and rounded rectangles.
#include "zvscore/rect_obj.h"

#include "zvscore/zvml_archive.h"

// Both shapes draw alike, as one path inside the frame that is filled first and stroked second so
// that the outline stays on top, and the rounded one adds two corner radii that its drawing,
// region, archive and assignment share.
CRectObj::CRectObj() {
    SetObjType(0x1008);
}

int CRectObj::Draw(CDC* dc) {
    if (dc == nullptr) {
        return -3;
    }
    if (IsDrawn()) {
        QPainterPath path;
        path.addRect(InsideFrame(GetArea()));
        FillPath(dc, path);
        StrokePath(dc, path);
    }
    return 1;
}

CRoundRectObj::CRoundRectObj() {
    SetObjType(0x1009);
}

int CRoundRectObj::SetRoundless(int x, int y) {
    if (x == m_wRoundX && y == m_wRoundY) {
        return 0;
    }
    // With radii 5 and 5, SetRoundless(-1, 8) skips this assignment and ends with 5 and 8.
    if (x >= 0) {
        m_wRoundX = static_cast<WORD>(x);
    }
    if (y >= 0) {
        m_wRoundY = static_cast<WORD>(y);
    }
    return 1;
}

int CRoundRectObj::Draw(CDC* dc) {
    if (dc == nullptr) {
        return -3;
    }
    if (IsDrawn()) {
        QPainterPath path;
        path.addRoundedRect(InsideFrame(GetArea()), m_wRoundX, m_wRoundY);
        FillPath(dc, path);
        StrokePath(dc, path);
    }
    return 1;
}

int CRoundRectObj::GetRegion(CDC*, QPainterPath& region) {
    region = QPainterPath();
    // The region covers the whole area, while Draw stays inside the frame.
    region.addRoundedRect(QRectF(ToQRect(GetArea())), m_wRoundX, m_wRoundY);
    return 1;
}

int CRoundRectObj::Serialization(CZVMLArchive& ar) {
    // The base part comes first in both directions, and the radii are read in the order written, x
    // then y.
    CContentObj::Serialization(ar);
    if (ar.IsLoading()) {
        ar >> m_wRoundX >> m_wRoundY;
    } else {
        ar << m_wRoundX << m_wRoundY;
    }
    return 1;
}

CZVMLObj& CRoundRectObj::operator=(CZVMLObj& other) {
    if (auto* source = dynamic_cast<CRoundRectObj*>(&other); source != nullptr && source != this) {
        m_wRoundX = source->m_wRoundX;
        m_wRoundY = source->m_wRoundY;
    }
    return CContentObj::operator=(other);
}
