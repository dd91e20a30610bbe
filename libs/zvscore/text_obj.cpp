// text_obj.cpp: the static text's layout, drawing, push effect and record.
#include "zvscore/text_obj.h"

#include "zvscore/dc.h"
#include "zvscore/frame_obj.h"
#include "zvscore/zvml_archive.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

// Keeps one block of text with its look, lays it out, draws it and reads or writes its record. The
// setters change only the stored values, and most report 1 for a change and 0 for none, leaving
// layout and repaint to the caller. RecalcArea must run after a change of area, font, text,
// margins or arrangement, because Draw, GetRegion and GetToolTipPos use the text rectangle it
// leaves in m_rcText. WindowProc tracks the mouse in m_nPush, which Draw reads to show the text
// pushed in.
CTextObj::CTextObj() {
    SetObjType(0x100F);
}

int CTextObj::SetMargin(int which, int v) {
    // Compared after narrowing to a byte, so a value that would be stored as the present one
    // counts as no change.
    if (m_Text.margins[which] == static_cast<BYTE>(v)) {
        return 0;
    }
    m_Text.margins[which] = static_cast<BYTE>(v);
    return 1;
}

int CTextObj::SetTextFlag(DWORD bit, int on) {
    // Only the lowest bit of the argument counts: 1 switches on, 2 switches off.
    const bool want = (on & 1) != 0;
    if (want == ((m_Text.flags & bit) != 0)) {
        return 0;
    }
    m_Text.flags = want ? (m_Text.flags | bit) : (m_Text.flags & ~bit);
    return 1;
}

int CTextObj::SetOnlyContext(int on) {
    SetTextFlag(0x02, on);
    // Reports 0 even when the bit changed; the flag matters to GetRegion, not to the layout or
    // drawing here.
    return 0;
}

int CTextObj::SetArrangeType(int type) {
    if (GetArrangeType() == (type & 15)) {
        return 0;
    }
    // The low two bits arrange horizontally, the next two vertically. Type 6 is right (2) and top
    // (1), and turns the default flags 0xF6 into 0x66.
    m_Text.flags = (m_Text.flags & ~0xF0u) | (static_cast<DWORD>(type & 15) << 4);
    return 1;
}

int CTextObj::SetTextData(const char* text) {
    // A null pointer counts as empty text.
    const std::string wanted = text != nullptr ? text : "";
    if (wanted == m_strText) {
        return 0;
    }
    m_strText = wanted;
    return 1;
}

int CTextObj::SetXShadowDistance(int d) {
    // Without a shadow the distance is refused, not kept for later.
    if (!IsShadow() || static_cast<short>(d) == m_nShadowX) {
        return 0;
    }
    m_nShadowX = static_cast<short>(d);
    return 1;
}

int CTextObj::SetYShadowDistance(int d) {
    if (!IsShadow() || static_cast<short>(d) == m_nShadowY) {
        return 0;
    }
    m_nShadowY = static_cast<short>(d);
    return 1;
}

int CTextObj::SetShadowColor(COLORREF color) {
    if (!IsShadow() || color == m_crShadow) {
        return 0;
    }
    m_crShadow = color;
    return 1;
}

int CTextObj::SetEllipsis(int on) {
    const bool want = (on & 1) != 0;
    if (want == IsEllipsis()) {
        return 0;
    }
    m_Ext.flags = want ? (m_Ext.flags | 0x40) : (m_Ext.flags & ~0x40u);
    return 1;
}

int CTextObj::SetPushable(int on) {
    m_Ext.flags = (on & 1) != 0 ? (m_Ext.flags | 0x80) : (m_Ext.flags & ~0x80u);
    return 0;
}

void CTextObj::GetToolTipPos(POINT* pt) {
    if (pt != nullptr) {
        *pt = POINT{m_rcText.left, m_rcText.top};
    }
}

int CTextObj::GetRegion(CDC* dc, QPainterPath& region) {
    if (!IsOnlyContext()) {
        return CFontObj::GetRegion(dc, region);
    }
    region = QPainterPath();
    region.addRect(QRectF(ToQRect(m_rcText)));
    return 1;
}

int CTextObj::RecalcArea() {
    SIZE extent;
    // The line count is kept because both the ellipsis test below and the line step in DrawLines
    // depend on it.
    m_nLines = GetTextExtent(m_strText, extent);
    const RECT& area = GetArea();
    RECT& r = m_rcText;
    r = RECT{area.left + m_Text.margins[0], area.top + m_Text.margins[1], area.right - m_Text.margins[2],
             area.bottom - m_Text.margins[3]};
    const int arrange = GetArrangeType();
    switch (arrange & 3) {
    case 1:
        r.right = r.left + extent.cx;
        break;
    case 2:
        r.left = r.right - extent.cx;
        break;
    case 3:
        // Centred between the margins: from 0 to 100 with a text 40 wide, left becomes 30 and
        // right 70.
        r.left = (r.left + r.right - extent.cx) / 2;
        r.right = r.left + extent.cx;
        break;
    default:
        break;
    }
    switch ((arrange >> 2) & 3) {
    case 1:
        r.bottom = r.top + extent.cy;
        break;
    case 2:
        r.top = r.bottom - extent.cy;
        break;
    case 3:
        r.top = (r.top + r.bottom - extent.cy) / 2;
        r.bottom = r.top + extent.cy;
        break;
    default:
        break;
    }
    // Full horizontal arrangement cannot get here, as margins are never negative and its rectangle
    // stays within the area's width.
    if (!m_strText.empty() && IsEllipsis() && m_nLines == 1 && r.right - r.left > area.right - area.left) {
        // Too long for its area: shown from the area's left edge, cut, and offered whole as the tooltip.
        const LONG width = r.right - r.left;
        r.left = area.left;
        r.right = area.left + width;
        // With an area from 10 to 110 and a centred text 150 wide, the rectangle goes from
        // -15..135 to 10..160 and is cut to 10..110, the width DrawLines then shortens the text
        // to.
        r = IntersectRect(r, area);
        MakingToolTip(m_strText, 4);
    }
    return 1;
}

void CTextObj::DrawLines(QPainter* painter, const RECT& rect, COLORREF color) const {
    // The font is dereferenced unchecked; Draw calls this only once it has one.
    const QFontMetrics metrics(*GetFont());
    const int width = rect.right - rect.left;
    const int arrange = GetArrangeType() & 3;
    const Qt::Alignment align = arrange == 2   ? Qt::AlignRight
                                : arrange == 3 ? Qt::AlignHCenter
                                               : Qt::AlignLeft;
    painter->setPen(ToQColor(color));
    int y = rect.top;
    for (const QString& line : TextWithBreaks(m_strText).split('\n')) {
        const QString shown =
            IsEllipsis() ? metrics.elidedText(line, Qt::ElideRight, width, Qt::TextExpandTabs) : line;
        painter->drawText(QRect(rect.left, y, width, metrics.height()),
                          align | Qt::AlignTop | Qt::TextExpandTabs | Qt::TextDontClip, shown);
        // Line spacing includes the font's leading, which matters only between lines.
        y += m_nLines > 1 ? metrics.lineSpacing() : metrics.height();
    }
}

int CTextObj::Draw(CDC* dc) {
    if (dc == nullptr) {
        return -3;
    }
    if (!IsDrawn()) {
        return 1;
    }
    QPainter* painter = dc->GetPainter();
    painter->save();
    if (!IsTransparent()) {
        painter->fillRect(ToQRect(GetArea()), ToQColor(GetBackColor()));
    }
    if (GetFont() != nullptr && !m_strText.empty()) {
        painter->setFont(*GetFont());
        painter->setBackgroundMode(Qt::TransparentMode);
        RECT rect = m_rcText;
        if (IsShadow()) {
            const RECT shadow{rect.left + m_nShadowX, rect.top + m_nShadowY, rect.right + m_nShadowX,
                              rect.bottom + m_nShadowY};
            // 3 means button down and mouse inside together. The text then takes the shadow's
            // place and no shadow is drawn: with distances of 2, a text at 10 moves to 12.
            if (IsPushable() && m_nPush == 3) {
                rect = shadow; // pushed into its shadow
            } else {
                DrawLines(painter, shadow, m_crShadow);
            }
        }
        DrawLines(painter, rect, GetForeColor());
    }
    painter->restore();
    return 1;
}

LRESULT CTextObj::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Bit 0 of m_nPush is the button, bit 1 the mouse being inside. Enter, press, leave and
    // re-enter give 2, 3, 1, 3, so the text springs back while the mouse is dragged off it.
    if (IsShadow() && IsPushable()) {
        bool pushMessage = true;
        switch (msg) {
        case WM_LBUTTONDOWN:
            m_nPush |= 1;
            break;
        case WM_LBUTTONUP:
            m_nPush &= ~1;
            break;
        case WM_OBJ_ENTER:
            m_nPush |= 2;
            break;
        case WM_OBJ_LEAVE:
            m_nPush &= ~2;
            break;
        default:
            pushMessage = false;
            break;
        }
        CFrameObj* frame = pushMessage ? GetFrameObj() : nullptr;
        if (frame != nullptr) {
            frame->UpdateRect(&GetArea());
        }
    }
    // The push effect consumes nothing; the base class gets the message in either case.
    return CFontObj::WindowProc(msg, wParam, lParam);
}

int CTextObj::Serialization(CZVMLArchive& ar) {
    CFontObj::Serialization(ar);
    if (ar.IsLoading()) {
        BYTE flags = 0;
        ar >> m_Text.margins[0] >> m_Text.margins[1] >> m_Text.margins[2] >> m_Text.margins[3] >> flags >>
            m_strText;
        m_Text.flags = flags;
        // The flags just read decide whether the shadow fields follow in the stream, so they have
        // to be stored first. Without a shadow the members keep their values.
        if (IsShadow()) {
            WORD x = 0;
            WORD y = 0;
            DWORD colour = 0;
            ar >> x >> y >> colour;
            m_nShadowX = static_cast<short>(x);
            m_nShadowY = static_cast<short>(y);
            m_crShadow = colour;
        }
        // Without bit 0 no extended byte follows, and m_Ext keeps its value; in a new object that
        // has ellipsis and push both on.
        if ((m_Text.flags & 0x01) != 0) {
            BYTE ext = 0;
            ar >> ext;
            m_Ext.flags = ext;
        }
    } else {
        // Order, widths and conditions must mirror the loading branch, or whatever is read after
        // this object shifts.
        ar << m_Text.margins[0] << m_Text.margins[1] << m_Text.margins[2] << m_Text.margins[3]
           << static_cast<BYTE>(m_Text.flags) << m_strText;
        if (IsShadow()) {
            ar << static_cast<WORD>(m_nShadowX) << static_cast<WORD>(m_nShadowY)
               << static_cast<DWORD>(m_crShadow);
        }
        if ((m_Text.flags & 0x01) != 0) {
            ar << static_cast<BYTE>(m_Ext.flags);
        }
    }
    return 1;
}

CZVMLObj& CTextObj::operator=(CZVMLObj& other) {
    // The text rectangle, line count and push state are not copied here; RecalcArea works out the
    // first two for this object's own area.
    if (auto* source = dynamic_cast<CTextObj*>(&other); source != nullptr && source != this) {
        m_Text = source->m_Text;
        m_strText = source->m_strText;
        m_nShadowX = source->m_nShadowX;
        m_nShadowY = source->m_nShadowY;
        m_crShadow = source->m_crShadow;
        m_Ext = source->m_Ext;
    }
    return CFontObj::operator=(other);
}
