// content_obj.cpp: area, resize rules, tooltip, line and fill attributes, visibility and flicker of
// the visible objects, and the pens and brushes their drawing uses.
#include "zvscore/content_obj.h"

#include "zvscore/dc.h"
#include "zvscore/frame_obj.h"
#include "zvscore/timer_mgr.h"
#include "zvscore/zvml_archive.h"
#include "zvscore/zvs_mgr.h"

#include <QPainter>

// Testing the pixel's centre avoids ties on the outline. For a rectangle from 10 to 20, pixel 10
// is tested at 10.5 and is inside, while pixel 20 is tested at 20.5 and is outside.
bool RegionHolds(const QPainterPath& region, POINT pt) {
    return region.contains(QPointF(pt.x + 0.5, pt.y + 0.5));
}

CContentObj::CContentObj() = default;

// Leaving the engine timer of its frame happens with the timer manager.
CContentObj::~CContentObj() = default;

// Returns 1 when the flag was written and 0 when the object already appears as asked. Only bit
// 0x10 is replaced, so the flicker and speed bits survive: hiding an object with flags 0x30 leaves
// 0x20.
int CContentObj::SetVisible(int visible) {
    if (visible == static_cast<int>(IsVisible())) {
        return 0;
    }
    m_Draw.stateFlags = (m_Draw.stateFlags & ~0x10u) | ((visible & 1) ? 0x10u : 0u);
    return 1;
}

void CContentObj::GetToolTipPos(POINT* pt) {
    if (pt != nullptr) {
        *pt = POINT{m_Content.area.left, m_Content.area.top};
    }
}

// The plain rectangle has nothing to derive its area from. Derived classes override this, and
// WindowProc calls it on WM_OBJ_INITSCRIPT.
int CContentObj::RecalcArea() {
    return 1;
}

// The region is reset first, so nothing the caller left in it remains. Shapes that do not fill
// their rectangle have to override this to be hit correctly.
int CContentObj::GetRegion(CDC*, QPainterPath& region) {
    region = QPainterPath();
    region.addRect(QRectF(ToQRect(m_Content.area)));
    return 1;
}

// Shifts the rectangle without going through SetArea, so RecalcControlPoints is not called. A
// derived class with further coordinates of its own must shift them in its override.
int CContentObj::Move(int dx, int dy) {
    m_Content.area.left += dx;
    m_Content.area.right += dx;
    m_Content.area.top += dy;
    m_Content.area.bottom += dy;
    return 1;
}

int CContentObj::Rotate(int) {
    return 1;
}

namespace {

// Mode 3 acts as 0 (fixed).
int EdgeMode(DWORD flags, int which) {
    // Each edge has two bits, in the order left, top, right, bottom. Flags 0x24 give left 0, top
    // 1, right 2 and bottom 0.
    const int mode = static_cast<int>((flags >> (2 * which)) & 3);
    return mode == 3 ? 0 : mode;
}

// Scales the distance from the parent's edge by the parent's growth. The product is formed in 64
// bits so that it cannot overflow before the division, which truncates towards zero. The caller
// must rule out an oldExtent of 0. With a parent growing from 0..200 to 0..300, an edge at 50 goes
// to 0 + 50 * 300 / 200 = 75.
LONG Proportional(LONG newEdge, LONG distance, LONG newExtent, LONG oldExtent) {
    return static_cast<LONG>(newEdge + static_cast<long long>(distance) * newExtent / oldExtent);
}

// One axis: the near edge (left or top) and the far edge (right or bottom) of the object follow the
// parent's by their modes. A proportional edge against a zero-sized parent stays where it is.
void FollowAxis(LONG& nearEdge, LONG& farEdge, int nearMode, int farMode, LONG oldNear, LONG oldFar,
                LONG newNear, LONG newFar) {
    const LONG oldExtent = oldFar - oldNear;
    const LONG newExtent = newFar - newNear;
    // Mode 1 keeps the distance to the same edge of the parent. A fixed far edge is carried along
    // to keep the size: when the parent's near edge goes from 0 to 5, an object at 10..40 becomes
    // 15..45.
    if (nearMode == 1) {
        const LONG d = newNear - oldNear;
        nearEdge += d;
        if (farMode == 0) {
            farEdge += d;
        }
    } else if (nearMode == 2 && oldExtent != 0) {
        const LONG moved = Proportional(newNear, nearEdge - oldNear, newExtent, oldExtent);
        if (farMode == 0) {
            // Uses the near edge's old value to get the shift, so nearEdge may only be overwritten
            // afterwards.
            farEdge += moved - nearEdge;
        }
        nearEdge = moved;
    }
    // The two halves do not disturb each other: each moves the opposite edge only if that edge has
    // mode 0. With mode 1 on both, the object stretches: for a parent growing from 0..100 to
    // 0..150, 10..90 becomes 10..140.
    if (farMode == 1) {
        const LONG d = newFar - oldFar;
        farEdge += d;
        if (nearMode == 0) {
            nearEdge += d;
        }
    } else if (farMode == 2 && oldExtent != 0) {
        // The distance is measured from the far edge and is negative inside the parent. With
        // 0..200 growing to 0..300, an edge at 150 has distance -50, scaled to -75, and lands at
        // 225.
        const LONG moved = Proportional(newFar, farEdge - oldFar, newExtent, oldExtent);
        if (nearMode == 0) {
            nearEdge += moved - farEdge;
        }
        farEdge = moved;
    }
}

} // namespace

// Pairs left with right and top with bottom, and updates the stored area in place. If either
// rectangle is null the area stays, but the base class is still called.
int CContentObj::RecalcControlPoints(const RECT* oldArea, const RECT* newArea) {
    if (oldArea != nullptr && newArea != nullptr) {
        const DWORD f = m_Content.resizeFlags;
        RECT& a = m_Content.area;
        FollowAxis(a.left, a.right, EdgeMode(f, 0), EdgeMode(f, 2), oldArea->left, oldArea->right,
                   newArea->left, newArea->right);
        FollowAxis(a.top, a.bottom, EdgeMode(f, 1), EdgeMode(f, 3), oldArea->top, oldArea->bottom,
                   newArea->top, newArea->bottom);
    }
    return CZVMLObj::RecalcControlPoints(oldArea, newArea);
}

// Runs once per WM_TIMER. Ticks are counted only while the object is visible and flickering. Speed
// 2 gives a period of 20, so the shown phase flips at ticks 20, 40 and so on; IsDrawn reads that
// phase.
void CContentObj::OnFlickTimer() {
    if (!IsVisible() || !IsFlick()) {
        return;
    }
    ++m_wFlickCount;
    // Speed 0 (possible from a stream) has no period: the phase stays.
    const int period = GetSpeedType() * 10;
    if (period != 0 && m_wFlickCount % period == 0) {
        m_nFlickShow = !m_nFlickShow;
    }
}

LRESULT CContentObj::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    CFrameObj* frame = nullptr;
    switch (msg) {
    case WM_TIMER:
        OnFlickTimer();
        break;
    case WM_LBUTTONUP: {
        const POINT pt{LOWORD(static_cast<std::uintptr_t>(lParam)),
                       HIWORD(static_cast<std::uintptr_t>(lParam))};
        // A button release outside the area ends here with 0. All other messages go on to the base
        // class after the switch.
        if (!PtInRect(m_Content.area, pt)) {
            return 0;
        }
        break;
    }
    case WM_OBJ_ENTER:
        if ((frame = GetFrameObj()) != nullptr) {
            if (IsToolTip() && !m_Content.toolTip.empty()) {
                frame->ToolTip(this, m_Content.area, m_Content.toolTip, GetToolTipType(), GetToolTipArrow());
            }
            // A group does not apply its own cursor type, neither here nor on leaving, so the
            // cursor remains a matter for its children.
            if (GetType() != ZVML_GROUP) {
                frame->SetMouseType(m_Content.mouseType);
            }
        }
        break;
    case WM_OBJ_LEAVE:
        if ((frame = GetFrameObj()) != nullptr) {
            if (IsToolTip() && !m_Content.toolTip.empty()) {
                frame->DisableToolTip();
            }
            if (GetType() != ZVML_GROUP) {
                frame->SetMouseType(0);
            }
        }
        break;
    case WM_OBJ_INITSCRIPT:
        // Reading from a stream only fills in attributes, so areas that depend on them are worked
        // out now, through the virtual call.
        RecalcArea();
        // A flicker flag loaded as on takes effect here.
        if (IsFlick() && (frame = GetFrameObj()) != nullptr) {
            ZVSMgr::GetTimerMgr()->AddObject(frame, this);
        }
        break;
    default:
        break;
    }
    return CZVMLObj::WindowProc(msg, wParam, lParam);
}

// The order and width of the fields are the stream format, and both branches must change together.
// The base class's part comes first.
int CContentObj::Serialization(CZVMLArchive& ar) {
    CZVMLObj::Serialization(ar);
    RECT& a = m_Content.area;
    if (ar.IsLoading()) {
        WORD l = 0;
        WORD t = 0;
        WORD r = 0;
        WORD b = 0;
        BYTE resize = 0;
        BYTE tip = 0;
        BYTE draw = 0;
        BYTE state = 0;
        // Edges and flags are read into locals of the stream's width, because the members are
        // wider and would select a different read.
        ar >> l >> t >> r >> b >> resize >> m_Content.mouseType >> tip >> m_Content.toolTip >> draw >>
            state >> m_Draw.foreColor >> m_Draw.backColor;
        // The cast through int16_t restores the sign: -10 is stored as 0xFFF6 and would otherwise
        // come back as 65526.
        a = RECT{static_cast<int16_t>(l), static_cast<int16_t>(t), static_cast<int16_t>(r),
                 static_cast<int16_t>(b)};
        m_Content.resizeFlags = resize;
        m_Content.toolTipFlags = tip;
        m_Draw.drawFlags = draw;
        m_Draw.stateFlags = state;
        return 1;
    }
    // Edges are cut to 16 bits and each flag word to its low byte. The flags in use all fit into
    // that byte; a new flag above bit 7 would be lost on saving.
    ar << static_cast<WORD>(a.left) << static_cast<WORD>(a.top) << static_cast<WORD>(a.right)
       << static_cast<WORD>(a.bottom) << static_cast<BYTE>(m_Content.resizeFlags) << m_Content.mouseType
       << static_cast<BYTE>(m_Content.toolTipFlags) << m_Content.toolTip
       << static_cast<BYTE>(m_Draw.drawFlags) << static_cast<BYTE>(m_Draw.stateFlags) << m_Draw.foreColor
       << m_Draw.backColor;
    return 1;
}

// The type is compared before anything is copied, so a mismatch throws with this object unchanged.
// The cast has to be dynamic because CZVMLObj is a virtual base. The flicker count and phase are
// not taken over.
CZVMLObj& CContentObj::operator=(CZVMLObj& other) {
    if (&other == this) {
        return *this;
    }
    if (other.GetType() != GetType()) {
        throw CCopyObjException(2);
    }
    if (auto* source = dynamic_cast<CContentObj*>(&other)) {
        m_Content = source->m_Content;
        m_Draw = source->m_Draw;
    }
    return CZVMLObj::operator=(other);
}

// Edges are numbered as in the resize flags: 0 left, 1 top, 2 right, 3 bottom. The other overload
// does the real work, so a single edge follows the same path as a whole rectangle.
int CContentObj::SetArea(int edge, int value) {
    if (edge < 0 || edge > 3) {
        return 0;
    }
    RECT area = m_Content.area;
    LONG* edges[] = {&area.left, &area.top, &area.right, &area.bottom};
    *edges[edge] = value;
    return SetArea(&area);
}

// Both rectangles are copied first, since the argument may point at this object's own area, which
// RecalcControlPoints changes.
int CContentObj::SetArea(const RECT* area) {
    if (area == nullptr) {
        return 0;
    }
    const RECT old = m_Content.area;
    const RECT wanted = *area;
    RecalcControlPoints(&old, &wanted);
    // Stored after the recalculation, because that applies the object's own resize modes to the
    // area and may leave it different from what was asked for.
    m_Content.area = wanted;
    return 1;
}

int CContentObj::SetResizeFlag(int which, int mode) {
    if (which < 0 || which > 3) {
        return 0;
    }
    // Bottom, for example, is which 3 with shift 6, so only the bits 0xC0 are replaced.
    const int shift = 2 * which;
    m_Content.resizeFlags =
        (m_Content.resizeFlags & ~(3u << shift)) | (static_cast<DWORD>(mode & 3) << shift);
    return 0;
}

int CContentObj::GetResizeFlag(int which) const {
    if (which < 0 || which > 3) {
        return -1;
    }
    return static_cast<int>((m_Content.resizeFlags >> (2 * which)) & 3);
}

int CContentObj::SetMouseType(int type) {
    m_Content.mouseType = static_cast<BYTE>(type);
    return 0;
}

// The tooltip word holds the arrow in bits 1 to 3, the on flag in bit 4 and the type in bits 5 to
// 7. Arrow 5 and type 2 with the tooltip on give 0x0A + 0x40 + 0x10 = 0x5A.
int CContentObj::SetToolTipArrow(int arrow) {
    m_Content.toolTipFlags = (m_Content.toolTipFlags & ~(7u << 1)) | (static_cast<DWORD>(arrow & 7) << 1);
    return 0;
}

int CContentObj::SetToolTipType(int type) {
    m_Content.toolTipFlags = (m_Content.toolTipFlags & ~(7u << 5)) | (static_cast<DWORD>(type & 7) << 5);
    return 0;
}

int CContentObj::SetToolTipContent(const std::string& text) {
    m_Content.toolTip = text;
    return 0;
}

int CContentObj::SetEnableToolTip(int enable) {
    m_Content.toolTipFlags = (m_Content.toolTipFlags & ~0x10u) | ((enable & 1) ? 0x10u : 0u);
    return 0;
}

// The low four bits are a signed number from -8 to 7: 15 reads as -1 and 12 as -4. Negative values
// choose dash patterns, positive ones a width.
int CContentObj::GetLineType() const {
    const int t = static_cast<int>(m_Draw.drawFlags & 15);
    return (t & 8) ? t - 16 : t;
}

int CContentObj::SetLineType(int type) {
    if (type == GetLineType()) {
        return 0;
    }
    m_Draw.drawFlags = (m_Draw.drawFlags & ~15u) | static_cast<DWORD>(type & 15);
    return 1;
}

// Refused with 0 while the fill flag 0x10 is off. This method never changes that flag.
int CContentObj::SetFillType(int type) {
    if (!IsFill()) {
        return 0;
    }
    m_Draw.drawFlags = (m_Draw.drawFlags & ~(7u << 5)) | (static_cast<DWORD>(type & 7) << 5);
    return 1;
}

int CContentObj::SetFlick(int on) {
    const bool want = on != 0;
    if (want == IsFlick()) {
        return 0;
    }
    // On sets speed 2, off speed 0. An animated text drives its own timer.
    m_Draw.stateFlags = (m_Draw.stateFlags & ~0xE0u) | (want ? (0x20u | (2u << 6)) : 0u);
    if (GetType() != ZVML_ANIMATEDTEXT) {
        CTimerMgr* timer = ZVSMgr::GetTimerMgr();
        // The timer entry belongs to the pair of frame and object, so removal names the same frame
        // as adding did.
        want ? timer->AddObject(GetFrameObj(), this) : timer->DelObject(GetFrameObj(), this);
    }
    return 0;
}

// Speed 0 is refused because it has no period and would freeze the phase. The count restarts so
// that the new speed begins with a full period.
int CContentObj::SetSpeedType(int speed) {
    if (speed == 0 || speed == GetSpeedType()) {
        return 0;
    }
    m_Draw.stateFlags = (m_Draw.stateFlags & ~0xC0u) | (static_cast<DWORD>(speed & 3) << 6);
    m_wFlickCount = 0;
    return 0;
}

int CContentObj::SetForeColor(COLORREF color) {
    if (color == m_Draw.foreColor) {
        return 0;
    }
    m_Draw.foreColor = color;
    return 1;
}

int CContentObj::SetBackColor(COLORREF color) {
    if (!IsFill()) {
        return 0;
    }
    m_Draw.backColor = color;
    return 1;
}

// Climbs through nested groups by calling itself on the parent and stops at the first parent that
// is not a group. One hidden group therefore hides everything grouped below it.
bool CContentObj::IsVisible() const {
    if ((m_Draw.stateFlags & 0x10) == 0) {
        return false;
    }
    const CZVMLObj* parent = GetParentObj();
    if (parent != nullptr && parent->GetType() == ZVML_GROUP) {
        if (const auto* group = dynamic_cast<const CContentObj*>(parent)) {
            return group->IsVisible();
        }
    }
    return true;
}

int CContentObj::PenWidth() const {
    const int t = GetLineType();
    return (t >= 1 && t <= 7) ? t : 1;
}

// Line types -4 to -1 are patterns of width 1, 0 draws nothing, and 1 to 7 are solid lines of that
// width. The miter join keeps the corners of thick outlines square.
QPen CContentObj::MakePen() const {
    Qt::PenStyle style = Qt::SolidLine;
    switch (GetLineType()) {
    case -4:
        style = Qt::DashDotDotLine;
        break;
    case -3:
        style = Qt::DashDotLine;
        break;
    case -2:
        style = Qt::DotLine;
        break;
    case -1:
        style = Qt::DashLine;
        break;
    case 0:
        return QPen(Qt::NoPen);
    default:
        break;
    }
    QPen pen(ToQColor(m_Draw.foreColor), PenWidth(), style, Qt::SquareCap, Qt::MiterJoin);
    return pen;
}

// A pen is centred on its path, so the path moves in by half the width. With width 4, {10, 10, 50,
// 30} gives a path at (12, 12) of size 36 by 16, and the stroke reaches exactly to the edges.
QRectF CContentObj::InsideFrame(const RECT& r) const {
    const double w = GetLineType() == 0 ? 0.0 : PenWidth();
    return QRectF(r.left + w / 2, r.top + w / 2, (r.right - r.left) - w, (r.bottom - r.top) - w);
}

void CContentObj::FillPath(CDC* dc, const QPainterPath& path) const {
    static constexpr Qt::BrushStyle kHatches[] = {Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern,
                                                  Qt::FDiagPattern, Qt::HorPattern,   Qt::VerPattern};
    const int type = GetFillType();
    QPainter* painter = dc->GetPainter();
    if (type == 0) {
        return;
    }
    painter->fillPath(path, ToQColor(m_Draw.backColor));
    // Types 1 to 6 put a hatch over the back colour just painted, with type - 1 as the table
    // index. Type 7 has no table entry and stays a plain fill.
    if (type <= 6) {
        dc->SetBkColor(m_Draw.backColor);
        painter->fillPath(path, QBrush(ToQColor(m_Draw.foreColor), kHatches[type - 1]));
    }
}

void CContentObj::StrokePath(CDC* dc, const QPainterPath& path) const {
    const QPen pen = MakePen();
    if (pen.style() != Qt::NoPen) {
        dc->GetPainter()->strokePath(path, pen);
    }
}
