// animated_text_obj.cpp: the animated text's movement on the engine timer, its drawing and record.
#include "zvscore/animated_text_obj.h"

#include "zvscore/dc.h"
#include "zvscore/frame_obj.h"
#include "zvscore/timer_mgr.h"
#include "zvscore/zvml_archive.h"
#include "zvscore/zvs_mgr.h"

#include <QFontMetrics>
#include <QPainter>
#include <cstdlib>

namespace {

// One bounce direction per axis, shared by every animated text.
int g_nHoriDirection = 1;
// 1 moves right or down and -1 moves back; RepositionText turns the sign round when a bouncing
// text meets an edge.
int g_nVertDirection = 1;

// A random place in [low, low + room); nothing moves without free room.
void Jump(LONG& v, LONG low, LONG room) {
    // Also keeps the remainder from dividing by zero when the text fills its area. With low 10 and
    // room 5 the result lies in 10 to 14.
    if (room > 0) {
        v = low + static_cast<LONG>(std::rand() % room);
    }
}

} // namespace

CAnimatedTextObj::CAnimatedTextObj() {
    SetObjType(ZVML_ANIMATEDTEXT);
}

int CAnimatedTextObj::SetAnimatedVertType(int v) {
    // Bits 2 to 4 hold the vertical type and bits 5 to 7 the horizontal one; the other bits are
    // kept. Type 4 is stored as 0x10.
    m_dwAnimated = (m_dwAnimated & ~0x1Cu) | (static_cast<DWORD>(v & 7) << 2);
    // Only one axis may stair-step.
    if ((v == 4 || v == 5) && (GetAnimatedHoriType() == 4 || GetAnimatedHoriType() == 5)) {
        // A stair step waits for the other axis to wrap, so with stairs on both axes the text
        // would stand still. The horizontal type becomes the plain scroll of the same direction: 4
        // turns into 1, and 5 into 2.
        const DWORD h = GetAnimatedHoriType() == 4 ? 1 : 2;
        m_dwAnimated = (m_dwAnimated & ~0xE0u) | (h << 5);
    }
    return 0;
}

int CAnimatedTextObj::SetAnimatedHoriType(int h) {
    // Horizontal stairs cannot be set here and the present type stays; the result is 0 either way.
    // They can still come in with a loaded record, so RepositionText handles them.
    if (h == 4 || h == 5) {
        return 0;
    }
    m_dwAnimated = (m_dwAnimated & ~0xE0u) | (static_cast<DWORD>(h & 7) << 5);
    return 0;
}

int CAnimatedTextObj::SetData(const char* text) {
    const std::string wanted = text != nullptr ? text : "";
    // The result tells the caller whether the text changed. m_rcText is not touched here;
    // RecalcArea fits it to the new text.
    if (wanted == m_strText) {
        return 0;
    }
    m_strText = wanted;
    return 1;
}

int CAnimatedTextObj::RecalcArea() {
    SIZE extent;
    m_nLines = GetTextExtent(m_strText, extent);
    const RECT& a = GetArea();
    // Centres the text: an area from 0 to 100 and a width of 40 give 30 to 70. A text wider than
    // its area sticks out equally on both sides.
    m_rcText.left = (a.left + a.right - extent.cx) / 2;
    m_rcText.top = (a.top + a.bottom - extent.cy) / 2;
    m_rcText.right = m_rcText.left + extent.cx;
    m_rcText.bottom = m_rcText.top + extent.cy;
    return 1;
}

void CAnimatedTextObj::RepositionText(int step) {
    const RECT& a = GetArea();
    const LONG w = m_rcText.right - m_rcText.left;
    const LONG h = m_rcText.bottom - m_rcText.top;
    LONG x = m_rcText.left;
    LONG y = m_rcText.top;
    const int hori = GetAnimatedHoriType();
    const int vert = GetAnimatedVertType();
    bool wrapped = false;
    switch (hori) {
    case 1:
        // The text runs out completely before it comes back from the other side. With an area of 0
        // to 100, width 40 and step 6, x goes from 90 to 96, and then, as 102 is past the edge, to
        // -40.
        x + step < a.right ? x += step : (x = a.left - w, wrapped = true);
        break;
    case 2:
        x - step > a.left - w ? x -= step : (x = a.right, wrapped = true);
        break;
    case 3:
        if (g_nHoriDirection == 1) {
            // The text stops exactly at the edge and turns: in the same area x = 54 would reach
            // 60, the last place where it fits, so it is set to 60 and the next tick goes left.
            x + step < a.right - w ? x += step : (x = a.right - w, g_nHoriDirection = -1);
        } else {
            x - step > a.left ? x -= step : (x = a.left, g_nHoriDirection = 1);
        }
        break;
    case 6:
        Jump(x, a.left, a.right - w - a.left);
        break;
    default:
        break;
    }
    // The vertical stair moves only on the tick in which the horizontal scroll wrapped, by four
    // steps at once: 24 pixels at step 6. Past the bottom it starts again at the top.
    if (wrapped && vert == 4) {
        y = y + 4 * step >= a.bottom ? a.top : y + 4 * step;
    } else if (wrapped && vert == 5) {
        y = y - 4 * step > a.top ? y - 4 * step : a.bottom - h;
    }
    wrapped = false;
    switch (vert) {
    case 1:
        y + step < a.bottom ? y += step : (y = a.top - h, wrapped = true);
        break;
    case 2:
        y - step > a.top - h ? y -= step : (y = a.bottom, wrapped = true);
        break;
    case 3:
        if (g_nVertDirection == 1) {
            y + step < a.bottom - h ? y += step : (y = a.bottom - h, g_nVertDirection = -1);
        } else {
            y - step > a.top ? y -= step : (y = a.top, g_nVertDirection = 1);
        }
        break;
    case 6:
        Jump(y, a.top, a.bottom - h - a.top);
        break;
    default:
        break;
    }
    if (wrapped && hori == 4) {
        x = x + 4 * step >= a.right ? a.left - w : x + 4 * step;
    } else if (wrapped && hori == 5) {
        x = x - 4 * step > a.left ? x - 4 * step : a.right;
    }
    // Only the place changes; width and height stay as RecalcArea measured them.
    m_rcText = RECT{x, y, x + w, y + h};
}

LRESULT CAnimatedTextObj::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_OBJ_INITSCRIPT) {
        // Without a frame the object is not put on the timer. The message goes on to the base
        // class in either case.
        if (CFrameObj* frame = GetFrameObj()) {
            ZVSMgr::GetTimerMgr()->AddObject(frame, this);
        }
    } else if (msg == WM_TIMER && IsVisible()) {
        // Pixels per tick by speed type: 0 stands still, 1 is the fastest and 3 the slowest. The
        // type must stay within 0 to 3, as it is used as the index.
        static constexpr int kSteps[4] = {0, 6, 4, 2};
        if (const int speed = GetSpeedType(); speed != 0) {
            RepositionText(kSteps[speed]);
        }
    }
    return CFontObj::WindowProc(msg, wParam, lParam);
}

int CAnimatedTextObj::GetRegion(CDC*, QPainterPath& region) {
    region = QPainterPath();
    region.addRect(QRectF(ToQRect(IntersectRect(GetArea(), m_rcText))));
    return 1;
}

int CAnimatedTextObj::Draw(CDC* dc) {
    if (dc == nullptr) {
        return -3;
    }
    if (!IsDrawn()) {
        return 1;
    }
    if (GetFont() == nullptr || m_strText.empty()) {
        return -4;
    }
    QPainter* painter = dc->GetPainter();
    // The painter belongs to the device context, so font, pen and background mode are put back for
    // whoever draws next.
    painter->save();
    painter->setFont(*GetFont());
    painter->setBackgroundMode(Qt::TransparentMode);
    painter->setPen(ToQColor(GetForeColor()));
    painter->drawText(ToQRect(m_rcText),
                      Qt::AlignHCenter | Qt::AlignTop | Qt::TextExpandTabs | Qt::TextDontClip,
                      TextWithBreaks(m_strText));
    painter->restore();
    return 1;
}

int CAnimatedTextObj::Serialization(CZVMLArchive& ar) {
    CFontObj::Serialization(ar);
    if (ar.IsLoading()) {
        BYTE flags = 0;
        // Flags first, then text, in the same order as the storing branch. One byte is enough
        // because the horizontal type ends at bit 7.
        ar >> flags >> m_strText;
        m_dwAnimated = flags;
    } else {
        ar << static_cast<BYTE>(m_dwAnimated) << m_strText;
    }
    return 1;
}

CZVMLObj& CAnimatedTextObj::operator=(CZVMLObj& other) {
    // The text's rectangle is not copied, since RecalcArea derives it. Another kind of object
    // passes on only what the base class copies.
    if (auto* source = dynamic_cast<CAnimatedTextObj*>(&other); source != nullptr && source != this) {
        m_dwAnimated = source->m_dwAnimated;
        m_strText = source->m_strText;
    }
    return CFontObj::operator=(other);
}
