// fx_text_obj.cpp: the effect text's curves, their pixel paths, the mapping of glyph outlines between
// them, and its record.
#include "zvscore/fx_text_obj.h"

#include "zvscore/dc.h"
#include "zvscore/zvml_archive.h"

#include "platform/text/cp949.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <cstdint>

namespace {

// The pixels of a polyline: straight segments of the grid every pixel from start to end, others
// digitised from their start up to (not including) their end. False past the size limit.
bool PixelPath(const std::vector<POINT>& curve, std::vector<POINT>& path) {
    path.clear();
    // A curve with fewer than two points has no segment, so the path stays empty and the caller
    // gets false.
    if (curve.size() < 2) {
        return false;
    }
    for (std::size_t s = 0; s + 1 < curve.size(); ++s) {
        const POINT a = curve[s];
        const POINT b = curve[s + 1];
        const long dx = b.x - a.x;
        const long dy = b.y - a.y;
        // The longer axis sets the number of steps, so neighbouring pixels differ by at most one
        // in x and in y. From (0,0) to (4,2) n is 4, and the diagonal gives (0,0), (1,1), (2,1),
        // (3,2), leaving (4,2) to the next segment.
        const long n = std::max(std::labs(dx), std::labs(dy));
        const bool straight = dx == 0 || dy == 0;
        // Tested before anything is added, so the path never exceeds the limit and the unsigned
        // subtraction cannot wrap. It counts n + 1 points even for a diagonal, which adds only n.
        if (static_cast<std::size_t>(n) + 1 > CFxTextObj::kMaxPathPoints - path.size()) {
            path.clear();
            return false;
        }
        // A straight segment keeps its end, so a corner after it appears twice: (0,0), (3,0),
        // (3,2) gives 4 + 3 = 7 points.
        const long last = straight ? n : n - 1;
        for (long i = 0; i <= last; ++i) {
            // Two equal control points count as straight with n = 0; one pixel is stored and the
            // division by n is avoided.
            if (n == 0) {
                path.push_back(a);
                break;
            }
            path.push_back(POINT{static_cast<LONG>(a.x + std::lround(static_cast<double>(i) * dx / n)),
                                 static_cast<LONG>(a.y + std::lround(static_cast<double>(i) * dy / n))});
        }
    }
    return true;
}

// Nearest, with halves rounded down.
long Nearest(double v) {
    // 2.5 gives 2 and 2.6 gives 3, where std::lround would turn 2.5 into 3.
    return static_cast<long>(std::ceil(v - 0.5));
}

} // namespace

CFxTextObj::CFxTextObj() {
    SetObjType(0x1010);
}

int CFxTextObj::SetOutline(int on) {
    const bool want = (on & 1) != 0;
    if (want == IsOutline()) {
        return 0;
    }
    m_dwFx = want ? (m_dwFx | 0x80) : (m_dwFx & ~0x80u);
    return 1;
}

int CFxTextObj::SetTextData(const char* text) {
    const std::string wanted = text != nullptr ? text : "";
    if (wanted == m_strText) {
        return 0;
    }
    m_strText = wanted;
    return 1;
}

const POINT* CFxTextObj::GetTopControlPoint(int i) const {
    return i >= 0 && i < GetTopControlPointsNum() ? &CurrentTop()[static_cast<std::size_t>(i)] : nullptr;
}

const POINT* CFxTextObj::GetBotControlPoint(int i) const {
    return i >= 0 && i < GetBotControlPointsNum() ? &CurrentBottom()[static_cast<std::size_t>(i)] : nullptr;
}

// Stores *p in the curve now in use. With an angle set, it also turns the point back by 360 -
// degree and stores that in the unturned curve, so a later Rotate starts from the edited shape.
// The caller's *p then holds the turned-back point. The pixel paths are untouched, so RecalcArea
// must follow before the drawn text changes.
int CFxTextObj::SetControlPoint(CControlPoint& plain, CControlPoint& rotated, int i, POINT* p) {
    CControlPoint& current = Turned() ? rotated : plain;
    if (p == nullptr || i < 0 || i >= current.GetCount()) {
        return 0;
    }
    *current.GetPointAt(i) = *p;
    if (m_nDegree != 0) {
        const POINT c = RotationCentre(GetArea());
        *p = RotatePoint(*p, c.x, c.y, 360 - m_nDegree);
        if (POINT* target = plain.GetPointAt(i)) {
            *target = *p;
        }
    }
    return 1;
}

int CFxTextObj::SetControlPoint(CControlPoint& plain, CControlPoint& rotated, int i, int which, int value) {
    CControlPoint& current = Turned() ? rotated : plain;
    const POINT* at = current.GetPointAt(i);
    if (at == nullptr) {
        return 0;
    }
    // A copy is edited because the other overload writes through its pointer; value is a
    // coordinate on the curve in use, so on the turned one while an angle is set.
    POINT p = *at;
    (which == 0 ? p.x : p.y) = value;
    return SetControlPoint(plain, rotated, i, &p);
}

// The angle is absolute: the turned curves are copied afresh from the unturned ones each time, so
// Rotate(30) then Rotate(45) leaves 45 degrees and rounding does not build up. At a multiple of
// 360 the turned copies are left as they were, since the accessors then read the unturned curves.
int CFxTextObj::Rotate(int degree) {
    m_nDegree = degree;
    if (Turned()) {
        const POINT c = RotationCentre(GetArea());
        m_RotatedTop = m_Top;
        m_RotatedBottom = m_Bottom;
        m_RotatedTop.RotatePoints(c.x, c.y, degree);
        m_RotatedBottom.RotatePoints(c.x, c.y, degree);
    }
    return 1;
}

int CFxTextObj::RecalcArea() {
    std::vector<POINT> all = CurrentTop();
    all.insert(all.end(), CurrentBottom().begin(), CurrentBottom().end());
    if (!all.empty()) {
        RECT box{all[0].x, all[0].y, all[0].x, all[0].y};
        for (const POINT& p : all) {
            box = RECT{std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
                       std::max(box.bottom, p.y)};
        }
        // The area is stored before the paths are built, so it changes even when the result is -2.
        StoreArea(InflateRect(box, 1, 1));
    }
    if (!PixelPath(CurrentTop(), m_TopPath) || !PixelPath(CurrentBottom(), m_BottomPath)) {
        // Both paths are dropped if either fails; MappedText then returns an empty path and Draw
        // paints nothing.
        m_TopPath.clear();
        m_BottomPath.clear();
        return -2;
    }
    return 1;
}

int CFxTextObj::Move(int dx, int dy) {
    CFontObj::Move(dx, dy);
    // The unturned curves move as well as the turned ones, or the next Rotate would bring the text
    // back to its old place. The pixel paths are shifted too, since an offset keeps their shape
    // and no RecalcArea is needed for them.
    m_Top.Move(dx, dy);
    m_Bottom.Move(dx, dy);
    if (Turned()) {
        m_RotatedTop.Move(dx, dy);
        m_RotatedBottom.Move(dx, dy);
    }
    for (std::vector<POINT>* path : {&m_TopPath, &m_BottomPath}) {
        for (POINT& p : *path) {
            p.x += dx;
            p.y += dy;
        }
    }
    return 1;
}

int CFxTextObj::RecalcControlPoints(const RECT* oldArea, const RECT* newArea) {
    // Copied before the base call, which may change the area. The curves are then scaled from this
    // rectangle to the area the base leaves, not directly to newArea.
    const RECT kept = GetArea();
    CFontObj::RecalcControlPoints(oldArea, newArea);
    m_Top.RecalcPoints(kept, GetArea());
    m_Bottom.RecalcPoints(kept, GetArea());
    if (Turned()) {
        m_RotatedTop.RecalcPoints(kept, GetArea());
        m_RotatedBottom.RecalcPoints(kept, GetArea());
    }
    return 1;
}

// Lays the text out flat, measures its box, then bends each outline point between the two pixel
// paths. The result is empty without a font, text or paths, so RecalcArea must have succeeded
// first.
QPainterPath CFxTextObj::MappedText() const {
    if (GetFont() == nullptr || m_strText.empty() || m_TopPath.empty() || m_BottomPath.empty()) {
        return {};
    }
    // The outlines character by character, from the top-left corner of the text.
    const QFontMetrics metrics(*GetFont());
    QPainterPath glyphs;
    qreal x = 0;
    // A byte of 0x80 or more is taken with the byte after it as one CP949 character, so the pair
    // is not split; such a byte at the very end is taken alone.
    for (std::size_t i = 0; i < m_strText.size();) {
        const std::size_t n =
            static_cast<unsigned char>(m_strText[i]) >= 0x80 && i + 1 < m_strText.size() ? 2 : 1;
        const QString character = platform::FromCp949(std::string_view(m_strText).substr(i, n));
        glyphs.addText(x, metrics.ascent(), *GetFont(), character);
        x += metrics.horizontalAdvance(character);
        i += n;
    }
    // The box grows to hold outline points that reach past the advance width or the line height,
    // so the proportions used below do not exceed 1 on either axis.
    double cx = x;
    double cy = metrics.height();
    for (int i = 0; i < glyphs.elementCount(); ++i) {
        cx = std::max(cx, glyphs.elementAt(i).x);
        cy = std::max(cy, glyphs.elementAt(i).y);
    }
    if (cx <= 0 || cy <= 0) {
        return {};
    }
    const double topLast = static_cast<double>(m_TopPath.size() - 1);
    const double bottomLast = static_cast<double>(m_BottomPath.size() - 1);
    // px picks a pixel on each path by its share of the width, and py blends between the two. With
    // cx = 100, topLast = 200 and bottomLast = 50, px = 25 picks top pixel 50 and bottom pixel 12
    // (12.5 rounds down). With cy = 50, t.y = 10 and b.y = 110, py = 20 gives (500 + 2000) / 50 =
    // 50.
    auto map = [&](double px, double py) {
        const auto i =
            static_cast<std::size_t>(std::clamp(Nearest(px * topLast / cx), 0L, static_cast<long>(topLast)));
        const auto j = static_cast<std::size_t>(
            std::clamp(Nearest(px * bottomLast / cx), 0L, static_cast<long>(bottomLast)));
        const POINT t = m_TopPath[i];
        const POINT b = m_BottomPath[j];
        return QPointF(static_cast<double>(Nearest((cy * t.x + (b.x - t.x) * py) / cy)),
                       static_cast<double>(Nearest((cy * t.y + (b.y - t.y) * py) / cy)));
    };
    QPainterPath mapped;
    for (int i = 0; i < glyphs.elementCount(); ++i) {
        const QPainterPath::Element e = glyphs.elementAt(i);
        if (e.isMoveTo()) {
            mapped.closeSubpath();
            mapped.moveTo(map(e.x, e.y));
        } else if (e.isLineTo()) {
            mapped.lineTo(map(e.x, e.y));
        } else if (e.isCurveTo() && i + 2 < glyphs.elementCount()) {
            // Qt stores a cubic as three elements, two control points and the end, so the two
            // after this one are used here and skipped.
            const QPainterPath::Element c2 = glyphs.elementAt(i + 1);
            const QPainterPath::Element end = glyphs.elementAt(i + 2);
            mapped.cubicTo(map(e.x, e.y), map(c2.x, c2.y), map(end.x, end.y));
            i += 2;
        }
    }
    mapped.closeSubpath();
    return mapped;
}

int CFxTextObj::Draw(CDC* dc) {
    if (dc == nullptr) {
        return -3;
    }
    if (!IsDrawn() || GetFont() == nullptr) {
        return 1;
    }
    const QPainterPath path = MappedText();
    if (path.isEmpty()) {
        return 1;
    }
    QPainter* painter = dc->GetPainter();
    if (IsOutline()) {
        painter->strokePath(path, QPen(ToQColor(GetForeColor()), 1));
    } else {
        // The path keeps Qt's default odd-even rule, which leaves the holes of letters open.
        painter->fillPath(path, ToQColor(GetForeColor()));
    }
    return 1;
}

int CFxTextObj::GetRegion(CDC*, QPainterPath& region) {
    region = QPainterPath();
    const std::vector<POINT>& top = CurrentTop();
    const std::vector<POINT>& bottom = CurrentBottom();
    QPolygonF polygon;
    for (const POINT& p : top) {
        polygon << QPointF(p.x, p.y);
    }
    // The bottom curve is walked backwards so that the polygon runs round the shape; in forward
    // order its sides would cross. The control points are used, not the pixel paths, so this works
    // before RecalcArea.
    for (auto it = bottom.rbegin(); it != bottom.rend(); ++it) {
        polygon << QPointF(it->x, it->y);
    }
    region.addPolygon(polygon);
    region.closeSubpath();
    region.setFillRule(Qt::OddEvenFill);
    return 1;
}

LRESULT CFxTextObj::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_OBJ_INITSCRIPT) {
        // Outlines are taken at a character height of 72 pixels, whatever the record said.
        SetFontSize(-72);
    }
    return CFontObj::WindowProc(msg, wParam, lParam);
}

int CFxTextObj::Serialization(CZVMLArchive& ar) {
    CFontObj::Serialization(ar);
    if (ar.IsLoading()) {
        BYTE flags = 0;
        ar >> flags >> m_strText;
        // Only the low byte of the attributes is in the record, so loading clears the higher bits.
        // The angle and the pixel paths are not stored either; after loading, RecalcArea has to
        // build the paths.
        m_dwFx = flags;
    } else {
        ar << static_cast<BYTE>(m_dwFx) << m_strText;
    }
    m_Top.Serialization(ar);
    m_Bottom.Serialization(ar);
    return 1;
}

CZVMLObj& CFxTextObj::operator=(CZVMLObj& other) {
    if (auto* source = dynamic_cast<CFxTextObj*>(&other); source != nullptr && source != this) {
        m_dwFx = source->m_dwFx;
        m_strText = source->m_strText;
        m_Top = source->m_Top;
        m_Bottom = source->m_Bottom;
        // The turned curves are rebuilt from the copied unturned ones, so this must come after
        // those two assignments.
        Rotate(source->m_nDegree);
    }
    return CFontObj::operator=(other);
}
