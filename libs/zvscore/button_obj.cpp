// button_obj.cpp: the buttons' layout, drawing, clicks and records.
#include "zvscore/button_obj.h"

#include "zvscore/classic_look.h"
#include "zvscore/container_obj.h"
#include "zvscore/dc.h"
#include "zvscore/frame_obj.h"
#include "zvscore/image_paint.h"
#include "zvscore/image_resource.h"
#include "zvscore/zvml_archive.h"

#include "platform/input/virtual_keys.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// Lays out, draws and runs a button made of two rectangles, a mark or picture box and a caption,
// under the control of one packed attribute word. RecalcArea places both rectangles; drawing, hit
// region and tooltip then read them as they stand, so a new caption, position or disabled status
// takes full effect only after the next RecalcArea. The mouse handlers of each kind turn clicks
// into SetBtnStatus calls, and WindowProc asks for the repaint. Loading and assignment write the
// attribute word directly, so a selected radio button reports to its container later, on
// WM_OBJ_INITSCRIPT.
RECT Offset(RECT r, int dx, int dy) {
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

} // namespace

CButtonObj::CButtonObj() = default;
CButtonObj::~CButtonObj() = default;

// Replaces one bit field of m_wAttr and returns 1 only if it changed. The mask cuts off what does
// not fit the field: for the status, shift 8 and mask 0x0300 turn 2 into 0x0200, and the other
// fields keep their bits.
int CButtonObj::SetAttrBits(WORD mask, int shift, int value) {
    const WORD bits = static_cast<WORD>((value << shift) & mask);
    if ((m_wAttr & mask) == bits) {
        return 0;
    }
    m_wAttr = static_cast<WORD>((m_wAttr & ~mask) | bits);
    return 1;
}

int CButtonObj::SetCaptionArrange(int value) {
    SetAttrBits(0x0030, 4, value & 3);
    return 1;
}

// A push button centres its caption in its own RecalcArea, so a position is refused there with 0.
int CButtonObj::SetCaptionPosition(int value) {
    if (GetType() == ZVML_PUSHBUTTON) {
        return 0;
    }
    return SetAttrBits(0x0C00, 10, value & 3);
}

int CButtonObj::SetOnlyMouseRgn(int value) {
    SetAttrBits(0x0040, 6, value & 1);
    return 0;
}

int CButtonObj::SetEffect3D(int value) {
    return SetAttrBits(0x0080, 7, value & 1);
}

// Status 2 on a radio button goes to the container on every call, even if the bits already held 2.
// Status 3 disables the window only when RecalcArea next runs.
int CButtonObj::SetBtnStatus(int value) {
    SetAttrBits(0x0300, 8, value & 3);
    if (GetType() == ZVML_RADIOBUTTON && (value & 3) == 2) {
        if (auto* container = dynamic_cast<CContainerObj*>(GetParentObj())) {
            container->RadioBtnSelect(this);
        }
    }
    return 0;
}

// Holds two 2-bit values, the low pair for across and the high pair for down: 1 is left or top, 2
// right or bottom, 3 the middle. So 14, binary 1110, means right and middle.
int CButtonObj::SetBtnAlign(int value) {
    if (GetType() == ZVML_PUSHBUTTON) {
        return 0;
    }
    return SetAttrBits(0xF000, 12, value & 15);
}

// A null text counts as an empty caption. Only the string changes here; caption rectangle and line
// count stay as they were until MeasureCaption runs.
int CButtonObj::SetCaption(const char* text) {
    const std::string wanted = text != nullptr ? text : "";
    if (wanted == m_strCaption) {
        return 0;
    }
    m_strCaption = wanted;
    return 1;
}

int CButtonObj::SetFitSize(int value) {
    SetAttrBits(0x0008, 3, value & 1);
    return 1;
}

void CButtonObj::GetToolTipPos(POINT* pt) {
    if (pt != nullptr) {
        *pt = POINT{m_rcCaption.left, m_rcCaption.top};
    }
}

// Leaves the rectangle at the origin with the bare text size, so the caller must move it into
// place. The line count kept here later decides the line step in DrawCaption.
void CButtonObj::MeasureCaption() {
    SIZE extent;
    m_nLines = GetTextExtent(m_strCaption, extent);
    m_rcCaption = RECT{0, 0, extent.cx, extent.cy};
}

// Works in two stages: box and caption are arranged around the origin, then moved together into
// the area. With a 13 by 13 box, a 40 by 16 caption and position 1, the box drops by 1, the
// caption starts at 13 + 5 = 18, and the pair measures 58 by 16.
int CButtonObj::RecalcArea() {
    SetWndEnable(GetBtnStatus() == 3 ? 0 : 1);
    // The last run left the box at its place in the area; without this step the offsets would add
    // up from call to call.
    m_rcBox = Offset(m_rcBox, -m_rcBox.left, -m_rcBox.top);
    MeasureCaption();
    RECT& box = m_rcBox;
    RECT& cap = m_rcCaption;
    const int capW = cap.right - cap.left;
    const int capH = cap.bottom - cap.top;
    if (capW > 0 && capH > 0) {
        const int boxW = box.right - box.left;
        const int boxH = box.bottom - box.top;
        const int position = GetCaptionPosition();
        // Positions 0 and 1 set the caption left or right of the box, 2 and 3 above or below it.
        // The smaller of the two is the one shifted to the middle, so neither gets a negative
        // coordinate.
        if (position <= 1) {
            const int half = std::abs(capH - boxH) / 2;
            if (boxH < capH) {
                box = Offset(box, 0, half);
            } else {
                cap = Offset(cap, 0, half);
            }
            if (position == 1) {
                cap = Offset(cap, box.right + 5, 0);
            } else {
                box = Offset(box, cap.right + 5, 0);
            }
        } else {
            const int half = std::abs(capW - boxW) / 2;
            if (boxW < capW) {
                box = Offset(box, half, 0);
            } else {
                cap = Offset(cap, half, 0);
            }
            if (position == 3) {
                cap = Offset(cap, 0, box.bottom + 5);
            } else {
                box = Offset(box, 0, cap.bottom + 5);
            }
        }
    }
    // The pair starts at 0, 0, so u.right and u.bottom are its full width and height.
    const RECT u = UnionRect(box, cap);
    const RECT& area = GetArea();
    // Alignment 0 in either direction is none of the defined values: taken as left or top.
    const auto offset = [](int value, int free) {
        // An area 100 wide and a pair 58 wide leave 42 free: value 2 moves the pair by 42, value 3
        // by 21. If the pair is larger than the area the free room is negative, and the clamp to 0
        // keeps its left or top edge in view.
        const int o = value == 2 ? free : value == 3 ? free / 2 : 0;
        return std::max(o, 0);
    };
    const int dx = offset(GetBtnAlign() & 3, (area.right - area.left) - u.right);
    const int dy = offset((GetBtnAlign() >> 2) & 3, (area.bottom - area.top) - u.bottom);
    box = Offset(box, area.left + dx, area.top + dy);
    cap = Offset(cap, area.left + dx, area.top + dy);
    // Fitting makes the area follow the contents, so on this path no caption is cut and no tooltip
    // is made.
    if (IsFitSize()) {
        const RECT fitted = UnionRect(box, cap);
        SetArea(&fitted);
    } else if (!m_strCaption.empty()) {
        // The width before the cut: a caption that loses width gets its full text as a tooltip,
        // one that loses only height does not.
        const int fullWidth = cap.right - cap.left;
        cap = IntersectRect(cap, GetArea());
        if (cap.right - cap.left < fullWidth) {
            MakingToolTip(m_strCaption, 4);
        }
    }
    return 1;
}

// With the mouse-region bit set, just the rectangle around box and caption counts, not the whole
// area. On that path an invisible button gives -1 and leaves region untouched.
int CButtonObj::GetRegion(CDC* dc, QPainterPath& region) {
    if (!IsOnlyMouseRgn()) {
        return CWndObj::GetRegion(dc, region);
    }
    if (!IsVisible()) {
        return -1;
    }
    region = QPainterPath();
    const RECT u = UnionRect(m_rcBox, m_rcCaption);
    region.addRect(QRectF(ToQRect(u)));
    return 1;
}

// Box and caption are kept in the same coordinates as the area, so all three must shift together;
// no new layout is needed.
int CButtonObj::Move(int dx, int dy) {
    m_rcBox = Offset(m_rcBox, dx, dy);
    m_rcCaption = Offset(m_rcCaption, dx, dy);
    return CWndObj::Move(dx, dy);
}

// Needs a font, which both drawing paths check before the call. Each line is drawn on its own and
// shortened with an ellipsis to the width of rect, so a caption cut by RecalcArea shows that text
// is left out.
void CButtonObj::DrawCaption(QPainter& p, const RECT& rect) const {
    int flags = Qt::TextExpandTabs;
    const int arrange = GetCaptionArrange();
    const int position = GetCaptionPosition();
    // With arrangement 0 the lines lean towards the box: left-aligned when the caption is to its
    // right, right-aligned when it is to its left, otherwise centred. Arrangement 3 is centred
    // too.
    if (arrange == 1 || (arrange == 0 && position == 1)) {
        flags |= Qt::AlignLeft;
    } else if (arrange == 2 || (arrange == 0 && position == 0)) {
        flags |= Qt::AlignRight;
    } else {
        flags |= Qt::AlignHCenter;
    }
    const QFontMetrics metrics(*GetFont());
    const QRect r = ToQRect(rect);
    int y = r.top();
    for (const QString& line : TextWithBreaks(m_strCaption).split('\n')) {
        const QString shown =
            metrics.elidedText(line, Qt::ElideRight, std::max(r.width(), 0), Qt::TextExpandTabs);
        p.drawText(QRect(r.left(), y, r.width(), metrics.height()), flags | Qt::AlignTop, shown);
        y += m_nLines > 1 ? metrics.lineSpacing() : metrics.height();
    }
}

// Without the test for an empty caption, the inflated rectangle would still show as a dot.
void CButtonObj::DrawFocus(QPainter& p) const {
    if (IsWndFocus() && !IsRectEmpty(m_rcCaption)) {
        classic::DrawFocusRect(p, ToQRect(InflateRect(m_rcCaption, 1, 1)));
    }
}

// Save and restore keep the clip, font and pen set here away from whatever the same painter draws
// next. The clip is intersected, so a narrower one already set stays in force.
void CButtonObj::DrawButton(CDC* dc, bool fillCaption) {
    QPainter& p = *dc->GetPainter();
    p.save();
    p.setClipRect(ToQRect(dc->GetClipBox()), Qt::IntersectClip);
    const bool enabled = IsWndEnable();
    if (fillCaption && !IsWndTransparent()) {
        p.fillRect(ToQRect(m_rcCaption), enabled ? ToQColor(0x02FFFFFF) : classic::kButtonFace);
    }
    if (GetFont() != nullptr && !m_strCaption.empty()) {
        const bool selected = GetBtnStatus() == 2;
        if (GetType() == ZVML_RADIOBUTTON) {
            classic::DrawRadioMark(p, ToQRect(m_rcBox), selected, !IsEffect3D(), !enabled);
        } else if (GetType() == ZVML_CHECKBUTTON) {
            classic::DrawCheckMark(p, ToQRect(m_rcBox), selected, !IsEffect3D(), !enabled);
        }
        p.setFont(*GetFont());
        p.setBackgroundMode(Qt::TransparentMode);
        if (enabled) {
            p.setPen(ToQColor(IsHover() ? GetBackColor() : GetForeColor()));
            DrawCaption(p, m_rcCaption);
        } else {
            // Disabled text is drawn twice, a light copy one pixel down and right and then the
            // shadow colour, for an engraved look. The order matters, since the second must cover
            // the first.
            p.setPen(classic::kButtonHighlight);
            DrawCaption(p, Offset(m_rcCaption, 1, 1));
            p.setPen(classic::kButtonShadow);
            DrawCaption(p, m_rcCaption);
        }
    }
    DrawFocus(p);
    p.restore();
}

int CButtonObj::Draw(CDC* dc) {
    if (dc == nullptr) {
        return -3;
    }
    if (!IsDrawn()) {
        return 1;
    }
    DrawButton(dc, true);
    return 1;
}

// The base class handles the message first, so the repaint asked for below shows the state it
// left. A disabled button stops after that, with no repaint and no click by keyboard.
LRESULT CButtonObj::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    CWndObj::WindowProc(msg, wParam, lParam);
    if (!IsWndEnable()) {
        return 0;
    }
    switch (msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_OBJ_ENTER:
    case WM_OBJ_LEAVE:
        UpdateArea(GetArea());
        break;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            // Return stands for a mouse click: button down, then up, both at 0, 0.
            WindowProcA(WM_LBUTTONDOWN, 0, 0);
            WindowProcA(WM_LBUTTONUP, 0, 0);
        }
        break;
    case WM_OBJ_INITSCRIPT:
        // A button that was loaded or copied with status 2 got it without SetBtnStatus, so its
        // container is told here.
        if (GetBtnStatus() == 2 && GetType() == ZVML_RADIOBUTTON) {
            if (auto* container = dynamic_cast<CContainerObj*>(GetParentObj())) {
                container->RadioBtnSelect(this);
            }
        }
        break;
    default:
        break;
    }
    return 0;
}

// The base part comes first, then attribute word and caption, and both directions must keep that
// order. Rectangles and line count are not stored, so RecalcArea has to rebuild them after
// loading.
int CButtonObj::Serialization(CZVMLArchive& ar) {
    CWndObj::Serialization(ar);
    if (ar.IsLoading()) {
        ar >> m_wAttr >> m_strCaption;
    } else {
        ar << m_wAttr << m_strCaption;
    }
    return 1;
}

CZVMLObj& CButtonObj::operator=(CZVMLObj& other) {
    if (auto* source = dynamic_cast<CButtonObj*>(&other); source != nullptr && source != this) {
        m_wAttr = source->m_wAttr;
        m_strCaption = source->m_strCaption;
        m_rcBox = source->m_rcBox;
        m_rcCaption = source->m_rcCaption;
    }
    return CWndObj::operator=(other);
}

// ---- push button ----

CPushButtonObj::CPushButtonObj() {
    SetObjType(ZVML_PUSHBUTTON);
    // Written as a whole word because SetBtnAlign and SetCaptionPosition refuse a push button.
    // 0xF0C8 reads as alignment 15, position 0, status 0, arrangement 0, with the 3D, mouse-region
    // and fit bits on.
    SetBtnAttr(0xF0C8);
}

// Takes no notice of the alignment and fit bits: the caption is centred in the area and not cut to
// it. An area from 10 to 110 and a caption 40 wide give left = (10 + 110 - 40) / 2 = 40.
int CPushButtonObj::RecalcArea() {
    SetWndEnable(GetBtnStatus() == 3 ? 0 : 1);
    const RECT area = GetArea();
    SetBoxRect(area);
    MeasureCaption();
    const RECT& cap = GetCaptionRect();
    const int w = cap.right - cap.left;
    const int h = cap.bottom - cap.top;
    const int left = (area.left + area.right - w) / 2;
    const int top = (area.top + area.bottom - h) / 2;
    SetCaptionRect(RECT{left, top, left + w, top + h});
    SetBoxRect(InflateRect(area, -1, -1));
    return 1;
}

int CPushButtonObj::Draw(CDC* dc) {
    if (dc == nullptr) {
        return -3;
    }
    if (!IsDrawn()) {
        return 1;
    }
    QPainter& p = *dc->GetPainter();
    p.save();
    p.setClipRect(ToQRect(dc->GetClipBox()), Qt::IntersectClip);
    // A held button that the pointer has left is drawn up again, though its status is still 1.
    const bool pressed = GetBtnStatus() == 1 && IsHover();
    classic::DrawPushFrame(p, ToQRect(GetBoxRect()), pressed);
    if (GetFont() != nullptr && !GetCaption().empty()) {
        p.setFont(*GetFont());
        p.setBackgroundMode(Qt::TransparentMode);
        const RECT shown =
            pressed ? Offset(GetCaptionRect(), classic::kEdge, classic::kEdge) : GetCaptionRect();
        if (IsWndEnable()) {
            p.setPen(ToQColor(IsHover() ? GetBackColor() : GetForeColor()));
            DrawCaption(p, shown);
        } else {
            p.setPen(classic::kButtonHighlight);
            DrawCaption(p, Offset(shown, 1, 1));
            p.setPen(classic::kButtonShadow);
            DrawCaption(p, shown);
        }
    }
    DrawFocus(p);
    p.restore();
    return 1;
}

void CPushButtonObj::OnLButtonDn(int, int, unsigned) {
    SetBtnStatus(1);
}

void CPushButtonObj::OnLButtonUp(int, int, unsigned) {
    SetBtnStatus(0);
}

// ---- radio and check buttons ----

CRadioButtonObj::CRadioButtonObj() {
    SetObjType(ZVML_RADIOBUTTON);
}

// A click on a selected button does not clear it, and status 3 is left alone.
void CRadioButtonObj::OnLButtonDn(int, int, unsigned) {
    if (GetBtnStatus() == 0) {
        SetBtnStatus(2);
    }
}

CCheckButtonObj::CCheckButtonObj() {
    SetObjType(ZVML_CHECKBUTTON);
}

void CCheckButtonObj::OnLButtonDn(int, int, unsigned) {
    SetBtnStatus(GetBtnStatus() == 2 ? 0 : 2);
}

// ---- bitmap button ----

CBitmapButtonObj::CBitmapButtonObj() {
    SetObjType(ZVML_BITMAPBUTTON);
    // The default 13 by 13 box is meant for marks; here the box starts empty and grows with the
    // pictures.
    SetBoxRect(RECT{});
}

bool CBitmapButtonObj::IsSlotBound(int slot) {
    COnLineAttr* online = GetOnLineAttr();
    return online != nullptr && slot < online->GetResourceNum() && online->GetOnLineResourceID(slot) >= 0;
}

int CBitmapButtonObj::SetTransparentColor(COLORREF colour) {
    if (colour == m_crTransparent) {
        return 0;
    }
    m_crTransparent = colour;
    return 1;
}

void CBitmapButtonObj::OnLButtonDn(int, int, unsigned) {
    SetBtnStatus(1);
}

void CBitmapButtonObj::OnLButtonUp(int, int, unsigned) {
    SetBtnStatus(GetBtnStatus() == 0 && IsSlotBound(2) ? 2 : 0);
}

int CBitmapButtonObj::Draw(CDC* dc) {
    if (dc == nullptr) {
        return -3;
    }
    if (!IsDrawn()) {
        return 1;
    }
    const int status = GetBtnStatus();
    // The status doubles as the slot number. A status without its own picture falls back to slot
    // 0, and so does a pressed button that the pointer has left.
    int slot = IsSlotBound(status) ? status : 0;
    if (status == 1 && !IsHover()) {
        slot = 0;
    }
    if (COnLineAttr* online = GetOnLineAttr(); online != nullptr && slot < online->GetResourceNum()) {
        const int state = online->GetOnLineState(slot);
        const auto* image = reinterpret_cast<const tagIMAGEHANDLE*>(online->GetOnLineResourceHandle(slot));
        // Outside states 2 to 6, or without a handle, no picture is painted, but DrawButton still
        // adds caption and focus.
        if (state >= 2 && state <= 6 && image != nullptr) {
            const RECT& box = GetBoxRect();
            const RECT dest{box.left, box.top, box.left + image->Width(), box.top + image->Height()};
            PaintImageBitmap(dc, image, &dest, 0, IsWndTransparent() ? 1 : 0, m_crTransparent);
        }
    }
    DrawButton(dc, true);
    return 1;
}

LRESULT CBitmapButtonObj::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The low word of wParam tells which resource the notice is about; its picture may need a
    // larger box and so a new layout.
    if (msg == WM_NOTIFY && HIWORD(wParam) == ZVS_NOTIFY_RESOURCE && lParam == 6) {
        CButtonObj::WindowProc(msg, wParam, lParam); // records the state first
        COnLineAttr* online = GetOnLineAttr();
        const auto* image =
            online != nullptr
                ? reinterpret_cast<const tagIMAGEHANDLE*>(
                      online->GetOnLineResourceHandleByGURID(static_cast<short>(LOWORD(wParam))))
                : nullptr;
        const RECT& box = GetBoxRect();
        // The box is joined with the picture at the origin, so it holds the largest one so far and
        // does not shrink: 20 by 20 and a 32 by 16 picture give 32 by 20. RecalcArea then moves it
        // back into the area.
        RECT grown = Offset(box, -box.left, -box.top);
        if (image != nullptr) {
            grown = UnionRect(grown, RECT{0, 0, image->Width(), image->Height()});
        }
        SetBoxRect(grown);
        RecalcArea();
        return 0;
    }
    return CButtonObj::WindowProc(msg, wParam, lParam);
}

// The colour follows the whole button part in the record, and loading must read it at the same
// place.
int CBitmapButtonObj::Serialization(CZVMLArchive& ar) {
    CButtonObj::Serialization(ar);
    if (ar.IsLoading()) {
        DWORD colour = 0;
        ar >> colour;
        m_crTransparent = colour;
    } else {
        ar << static_cast<DWORD>(m_crTransparent);
    }
    return 1;
}

CZVMLObj& CBitmapButtonObj::operator=(CZVMLObj& other) {
    if (auto* source = dynamic_cast<CBitmapButtonObj*>(&other); source != nullptr && source != this) {
        m_crTransparent = source->m_crTransparent;
    }
    return CButtonObj::operator=(other);
}
