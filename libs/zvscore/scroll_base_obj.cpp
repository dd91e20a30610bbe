// scroll_base_obj.cpp: the scroll base's layout, thumb arithmetic, scroll requests, the arrow, page
// and thumb actions and their drawing. The actions do not run a loop of their own: while the left
// button is held the frame window hands this object the moves and the release, and a 100 ms timer on
// the process clock repeats the request; the timer goes with the object.
#include "zvscore/scroll_base_obj.h"

#include "zvscore/classic_look.h"
#include "zvscore/dc.h"
#include "zvscore/frame_obj.h"
#include "zvscore/system_info.h"
#include "zvscore/zvml_archive.h"
#include "zvscore/zvs_mgr.h"

#include "platform/input/virtual_keys.h"

#include <QPainter>

#include <cstdint>

// Lays out and runs a window's two scroll bars. RecalcArea and LayoutBar carve the bars out of the
// client area, and CalcThumb turns range, page and position into the thumb. A press starts
// tracking in StartTracking; moves, timer ticks and the release then go through TrackMove,
// OnRepeat and TrackRelease, which share m_Track, m_nTrackBar and m_nTrackPart. Their requests
// leave through SendScroll as scroll messages, which WindowProc gives to OnScroll. OnScroll only
// hands a limited delta to VScroll or HScroll, empty here; the stored position changes through
// SetScrollPos or CalcThumb's cap.
class CScrollBaseObj::RepeatTimer : public MessageWindow {
public:
    explicit RepeatTimer(CScrollBaseObj* owner) : m_pOwner(owner) {}
    // Timer 1 is the one StartTracking sets; it must end here, as a later tick would reach a
    // destroyed object.
    ~RepeatTimer() override { KillTimer(1); }
    LRESULT WindowProc(UINT msg, WPARAM, LPARAM) override {
        if (msg == WM_TIMER) {
            m_pOwner->OnRepeat();
        }
        return 0;
    }

private:
    // Not owned: the scroll object holds this timer in m_pTimer, so the pointer is good for the
    // timer's life.
    CScrollBaseObj* m_pOwner;
};

namespace {

POINT PointOf(LPARAM lParam) {
    return POINT{static_cast<LONG>(LOWORD(lParam)), static_cast<LONG>(HIWORD(lParam))};
}

RECT MoveRect(RECT r, int dx, int dy) {
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

} // namespace

CScrollBaseObj::CScrollBaseObj() = default;
// Defined here because m_pTimer's deleter needs the complete RepeatTimer, which only this file
// has.
CScrollBaseObj::~CScrollBaseObj() = default;

// The type sits in bits 2 to 5 of m_bAttr, so type 3 is stored as 0x0C and only the low four bits
// of the argument count. Returns 1 only on a change; the border width and the rectangles stay as
// they are until RecalcArea runs.
int CScrollBaseObj::SetBorderType(int type) {
    const BYTE bits = static_cast<BYTE>((type & 15) << 2);
    if ((m_bAttr & 0x3C) == bits) {
        return 0;
    }
    m_bAttr = static_cast<BYTE>((m_bAttr & ~0x3C) | bits);
    return 1;
}

// Only the lowest bit of the argument counts, so 2 means off. The bar itself appears or goes at
// the next LayoutBar.
int CScrollBaseObj::SetVert(int on) {
    const BYTE bit = (on & 1) != 0 ? 0x40 : 0;
    if ((m_bAttr & 0x40) == bit) {
        return 0;
    }
    m_bAttr = static_cast<BYTE>((m_bAttr & ~0x40) | bit);
    return 1;
}

int CScrollBaseObj::SetHorz(int on) {
    const BYTE bit = (on & 1) != 0 ? 0x80 : 0;
    if ((m_bAttr & 0x80) == bit) {
        return 0;
    }
    m_bAttr = static_cast<BYTE>((m_bAttr & ~0x80) | bit);
    return 1;
}

// Receives the distance to move, already limited by OnScroll, and not the new position. An
// override has to store the position itself, for instance with SetScrollPos, or the thumb stays
// put.
void CScrollBaseObj::VScroll(int) {}
void CScrollBaseObj::HScroll(int) {}
void CScrollBaseObj::HandlePgUp() {}
void CScrollBaseObj::HandlePgDn() {}
void CScrollBaseObj::HandleHome() {}
void CScrollBaseObj::HandleEnd() {}
void CScrollBaseObj::HandleUp() {}
void CScrollBaseObj::HandleDown() {}
void CScrollBaseObj::HandleLeft() {}
void CScrollBaseObj::HandleRight() {}

// Only the client corner is taken off; the scroll position plays no part here. OnLPtoDP is the
// exact inverse.
void CScrollBaseObj::OnDPtoLP(long& x, long& y) {
    x -= m_rcClient.left;
    y -= m_rcClient.top;
}

void CScrollBaseObj::OnLPtoDP(long& x, long& y) {
    x += m_rcClient.left;
    y += m_rcClient.top;
}

// The border width must be settled before the client rectangle is shrunk and the bars are placed,
// since LayoutBar measures from m_rcWindow and m_nBorder.
int CScrollBaseObj::RecalcArea() {
    m_rcWindow = GetArea();
    m_rcClient = m_rcWindow;
    switch (GetBorderType()) {
    case 0:
        m_nBorder = 0;
        break;
    case 1:
        m_nBorder = 1;
        break;
    case 2:
        m_nBorder = 1;
        // Type 2 gives up 5 pixels at the right and bottom for the shadow that Draw paints. An
        // area of 0..100 becomes a window of 0..95 and, with the border of 1, a client of 1..94.
        // The max keeps a tiny area from turning inside out.
        m_rcWindow.right = std::max(m_rcWindow.right - 5, m_rcWindow.left);
        m_rcWindow.bottom = std::max(m_rcWindow.bottom - 5, m_rcWindow.top);
        m_rcClient = m_rcWindow;
        break;
    case 3:
    case 4:
        m_nBorder = 2;
        break;
    default:
        break; // no border of its own: the width stays as it was
    }
    m_rcClient = InflateRect(m_rcClient, -m_nBorder, -m_nBorder);
    LayoutBar(kHorz, true);
    LayoutBar(kVert, true);
    return 1;
}

// Decides whether one bar is shown, places its parts and moves the client edge to match.
// relayoutOther is false on the nested call, so the two bars cannot keep laying each other out.
void CScrollBaseObj::LayoutBar(int bar, bool relayoutOther) {
    const CSystemInfo* info = ZVSMgr::GetSystemInfo();
    const int cxV = info->GetVScrollX();
    const int cyV = info->GetVScrollY();
    const int cyH = info->GetHScrollY();
    const int cxH = info->GetHScrollX();
    tagSCROLLBAR& b = m_Bar[bar];
    tagSCROLLBAR& other = m_Bar[bar ^ 1];
    const bool allowed = bar == kVert ? IsVert() : IsHorz();
    // Widened before subtracting, since max - min can exceed an int.
    const long long range = static_cast<long long>(b.max) - b.min;
    const int clientSize = bar == kVert ? GetClientHeight() : GetClientWidth();
    // A page that covers the whole range needs no bar: 0..100 with a page of 100 hides it, with a
    // page of 99 shows it.
    const bool show = allowed && static_cast<long long>(b.page) < range && clientSize > cyV;
    if (!show) {
        b.shown = false;
        if (bar == kVert) {
            // A hidden bar gives its strip back, so the client reaches the border again.
            m_rcClient.right = m_rcWindow.right - m_nBorder;
        } else {
            m_rcClient.bottom = m_rcWindow.bottom - m_nBorder;
        }
        return;
    }
    const bool becameShown = !b.shown;
    b.shown = true;
    // The other bar was placed at full length while this one was hidden, so it is laid out again
    // to leave the corner free.
    if (becameShown && other.shown && relayoutOther) {
        LayoutBar(bar ^ 1, false);
    }
    const int border = m_nBorder;
    if (bar == kVert) {
        b.bar.right = m_rcWindow.right - border;
        b.bar.left = b.bar.right - cxV;
        b.bar.top = m_rcWindow.top + border;
        b.bar.bottom = m_rcWindow.bottom - border - (other.shown ? cyH : 0);
        const int length = b.bar.bottom - b.bar.top;
        // A bar too short for two full arrows is halved between them: length 20 with 16-pixel
        // arrows gives 10 each and an empty track.
        const int arrow = length < 2 * cyV ? length / 2 : cyV;
        b.arrow1 = RECT{b.bar.left, b.bar.top, b.bar.right, b.bar.top + arrow};
        b.arrow2 = RECT{b.bar.left, b.bar.bottom - arrow, b.bar.right, b.bar.bottom};
        b.track = RECT{b.bar.left, b.arrow1.bottom, b.bar.right, b.arrow2.top};
        // Only the thumb's sides across the bar are set here; CalcThumb sets the two along it.
        b.thumb.left = b.bar.left;
        b.thumb.right = b.bar.right;
        m_rcClient.right = b.bar.left;
    } else {
        b.bar.left = m_rcWindow.left + border;
        b.bar.right = m_rcWindow.right - border - (other.shown ? cxV : 0);
        b.bar.bottom = m_rcWindow.bottom - border;
        b.bar.top = b.bar.bottom - cyH;
        const int length = b.bar.right - b.bar.left;
        const int arrow = length < 2 * cxH ? length / 2 : cxH;
        b.arrow1 = RECT{b.bar.left, b.bar.top, b.bar.left + arrow, b.bar.bottom};
        b.arrow2 = RECT{b.bar.right - arrow, b.bar.top, b.bar.right, b.bar.bottom};
        b.track = RECT{b.arrow1.right, b.bar.top, b.arrow2.left, b.bar.bottom};
        b.thumb.top = b.bar.top;
        b.thumb.bottom = b.bar.bottom;
        m_rcClient.bottom = b.bar.top;
    }
    // Last, because it reads the track just placed.
    CalcThumb(bar);
}

// Scales position and page to the track. With a track of 16..116, a range of 0..200, a page of 50
// and position 100, the thumb runs from 16 + 100 * 100 / 200 = 66 to 16 + 100 * 150 / 200 = 91.
void CScrollBaseObj::CalcThumb(int bar) {
    tagSCROLLBAR& b = m_Bar[bar];
    const bool vert = bar == kVert;
    const int trackStart = vert ? b.track.top : b.track.left;
    const int trackEnd = vert ? b.track.bottom : b.track.right;
    const long long length = trackEnd - trackStart;
    const long long range = static_cast<long long>(b.max) - b.min;
    // A zero range would divide by zero below. On this early return the thumb keeps its old place
    // and the position is not capped.
    if (range == 0 || (vert && length < 6)) {
        return;
    }
    const long long last = static_cast<long long>(b.max) - b.page;
    // The last position leaves one full page in view: max 200 with page 50 allows 150. This also
    // pulls the position back after the range has shrunk.
    if (b.pos > last) {
        b.pos = static_cast<int>(last);
    }
    long long first = trackStart + length * b.pos / range;
    long long end = trackStart + length * (static_cast<long long>(b.pos) + b.page) / range;
    // The thumb is at least 5 pixels long and grows forward unless that would pass the track's
    // end. On a track ending at 116, a computed 115..116 would grow to 115..120 and is therefore
    // shifted to 111..116.
    if (end - first < 5) {
        end = first + 5;
        if (end > trackEnd) {
            end = trackEnd;
            first = end - 5;
        }
    }
    if (vert) {
        b.thumb.top = static_cast<LONG>(first);
        b.thumb.bottom = static_cast<LONG>(end);
    } else {
        b.thumb.left = static_cast<LONG>(first);
        b.thumb.right = static_cast<LONG>(end);
    }
}

// Returns the position held before. It moves the thumb but calls neither VScroll nor HScroll, so
// an override of those can use it without looping. A position past the end is stored and then
// capped by CalcThumb.
int CScrollBaseObj::SetScrollPos(int bar, int pos, int redraw) {
    tagSCROLLBAR& b = m_Bar[bar & 1];
    const int previous = b.pos;
    if (pos == previous) {
        return previous;
    }
    b.pos = pos;
    CalcThumb(bar & 1);
    if (redraw != 0 && b.shown) {
        UpdateArea(b.bar);
    }
    return previous;
}

void CScrollBaseObj::GetScrollRange(int bar, int& min, int& max, unsigned& page) const {
    const tagSCROLLBAR& b = m_Bar[bar & 1];
    min = b.min;
    max = b.max;
    page = b.page;
}

// The values are stored before the layout, which reads them to show or hide the bar. If the bar
// stays shown and the position now lies past the end, it is pulled back without a VScroll or
// HScroll call, so the content has to be brought in line by the caller.
void CScrollBaseObj::SetScrollRange(int bar, int min, int max, unsigned page, int redraw) {
    tagSCROLLBAR& b = m_Bar[bar & 1];
    const bool changed = b.min != min || b.max != max || b.page != page;
    b.min = min;
    b.max = max;
    b.page = page;
    LayoutBar(bar & 1, true);
    if (redraw != 0 && changed) {
        if ((bar & 1) == kVert) {
            // Runs on to the window's bottom edge, beyond the bar's own end, so that the corner
            // where the size grip is drawn is repainted too.
            UpdateArea(RECT{b.bar.left, b.bar.top, b.bar.right, m_rcWindow.bottom});
        } else {
            UpdateArea(RECT{b.bar.left, b.bar.top, m_rcWindow.right, b.bar.bottom});
        }
    }
}

void CScrollBaseObj::UpdateClient() const {
    UpdateArea(m_rcClient);
}

// Repaints only when the state flips, so moves within a held arrow cost no drawing.
void CScrollBaseObj::PushButton(const RECT* rect, int& flag, int value) {
    if (flag == value) {
        return;
    }
    flag = value;
    if (rect != nullptr) {
        UpdateArea(*rect);
    }
}

void CScrollBaseObj::RedrawBar(int bar) const {
    UpdateArea(m_Bar[bar].bar);
}

// Works out the wanted position, limits it and passes on the difference, leaving b.pos alone. With
// max 200, page 50 and position 140, a page down aims at 190, is cut to 150 and asks for 10. The
// hook is called even when the difference is 0.
void CScrollBaseObj::OnScroll(int bar, int code, int pos) {
    if (code < 0 || code > 7) {
        return;
    }
    const tagSCROLLBAR& b = m_Bar[bar];
    const long long step = bar == kVert ? m_nVLineStep : m_nHLineStep;
    long long target = b.pos;
    switch (code) {
    case SB_LINEUP:
        target -= step;
        break;
    case SB_LINEDOWN:
        target += step;
        break;
    case SB_PAGEUP:
        target -= b.page;
        break;
    case SB_PAGEDOWN:
        target += b.page;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        target = pos;
        break;
    case SB_TOP:
        target = 0;
        break;
    default:
        // Only SB_BOTTOM gets here; the cap below turns max into the last position.
        target = b.max;
        break;
    }
    target = std::min(target, static_cast<long long>(b.max) - b.page);
    // Applied after the cap, so that 0 wins when the page is larger than max.
    target = std::max(target, 0LL);
    const int delta = static_cast<int>(target - b.pos);
    if (bar == kVert) {
        VScroll(delta);
    } else {
        HScroll(delta);
    }
}

// Requests travel as messages through WindowProcA instead of calling OnScroll directly, so they
// take the same path as a scroll message from elsewhere.
void CScrollBaseObj::SendScroll(int bar, int code, int pos) {
    WindowProcA(bar == kVert ? WM_VSCROLL : WM_HSCROLL, ScrollParam(code, pos), 0);
}

// Areas 0 and 1 lie above and below the vertical thumb, 2 and 3 left and right of the horizontal
// one. An even number thus means towards the start, which the callers test with the low bit.
RECT CScrollBaseObj::PageRect(int bar, int area) const {
    const tagSCROLLBAR& b = m_Bar[bar];
    if (bar == kVert) {
        return area == 0 ? RECT{b.track.left, b.track.top, b.track.right, b.thumb.top}
                         : RECT{b.track.left, b.thumb.bottom, b.track.right, b.track.bottom};
    }
    return area == 2 ? RECT{b.track.left, b.track.top, b.thumb.left, b.track.bottom}
                     : RECT{b.thumb.right, b.track.top, b.track.right, b.track.bottom};
}

// Reads the thumb's present place, so the same point can change area as the thumb moves. On the
// thumb or off the track it gives kNoPage.
int CScrollBaseObj::PageAreaAt(int bar, POINT pt) const {
    const int first = bar == kVert ? 0 : 2;
    for (int area = first; area < first + 2; ++area) {
        if (PtInRect(PageRect(bar, area), pt)) {
            return area;
        }
    }
    return kNoPage;
}

// Finds the shown bar under the press and records what was hit. False means that no bar was hit,
// and WindowProc then passes the press on.
bool CScrollBaseObj::StartTracking(POINT pt) {
    for (int bar : {kVert, kHorz}) {
        tagSCROLLBAR& b = m_Bar[bar];
        if (!b.shown || !PtInRect(b.bar, pt)) {
            continue;
        }
        const bool vert = bar == kVert;
        const int at = vert ? pt.y : pt.x;
        const int arrow1End = vert ? b.arrow1.bottom : b.arrow1.right;
        const int arrow2Start = vert ? b.arrow2.top : b.arrow2.left;
        const int thumbStart = vert ? b.thumb.top : b.thumb.left;
        const int thumbEnd = vert ? b.thumb.bottom : b.thumb.right;
        m_nTrackBar = bar;
        m_ptTrack = pt;
        // Made at the first press and kept for later ones; TrackRelease only stops it.
        if (!m_pTimer) {
            m_pTimer = std::make_unique<RepeatTimer>(this);
        }
        if (at < arrow1End || at >= arrow2Start) {
            // The tracking state is set before the request goes out, as handlers run during
            // SendScroll and the timer relies on it afterwards.
            m_Track = Track::Arrow;
            m_nTrackPart = at < arrow1End ? 0 : 1;
            PushButton(m_nTrackPart == 0 ? &b.arrow1 : &b.arrow2, b.pressed[m_nTrackPart], 1);
            SendScroll(bar, m_nTrackPart == 0 ? SB_LINEUP : SB_LINEDOWN, 0);
            // The first step has already been sent, so the timer brings only the repeats.
            m_pTimer->SetTimer(1, kRepeatMs);
        } else if (at > thumbStart && at < thumbEnd) {
            m_Track = Track::Thumb;
            // Position and mouse place at the press are kept, and each move is measured from them,
            // so rounding does not add up over a long drag.
            m_nTrackP0 = b.pos;
            m_nTrackXY0 = at;
        } else {
            m_Track = Track::Page;
            // A press below the vertical thumb gives part 1, whose odd number selects SB_PAGEDOWN.
            m_nTrackPart = at <= thumbStart ? (vert ? 0 : 2) : (vert ? 1 : 3);
            m_nPressedPage = m_nTrackPart;
            RedrawBar(bar);
            SendScroll(bar, (m_nTrackPart & 1) == 0 ? SB_PAGEUP : SB_PAGEDOWN, 0);
            m_pTimer->SetTimer(1, kRepeatMs);
        }
        return true;
    }
    return false;
}

// Tests the last point that StartTracking or TrackMove stored. When the mouse is off the pressed
// part a tick does nothing, but the timer runs on, so the scrolling resumes when the mouse
// returns.
void CScrollBaseObj::OnRepeat() {
    tagSCROLLBAR& b = m_Bar[m_nTrackBar];
    if (m_Track == Track::Arrow) {
        if (PtInRect(m_nTrackPart == 0 ? b.arrow1 : b.arrow2, m_ptTrack)) {
            SendScroll(m_nTrackBar, m_nTrackPart == 0 ? SB_LINEUP : SB_LINEDOWN, 0);
        }
    } else if (m_Track == Track::Page) {
        // The page area follows the thumb: the repetition stops once the thumb reaches the mouse.
        if (PageAreaAt(m_nTrackBar, m_ptTrack) == m_nTrackPart) {
            SendScroll(m_nTrackBar, (m_nTrackPart & 1) == 0 ? SB_PAGEUP : SB_PAGEDOWN, 0);
        }
    }
}

void CScrollBaseObj::TrackMove(POINT pt) {
    m_ptTrack = pt;
    tagSCROLLBAR& b = m_Bar[m_nTrackBar];
    switch (m_Track) {
    case Track::Arrow: {
        RECT& arrow = m_nTrackPart == 0 ? b.arrow1 : b.arrow2;
        // The arrow springs up when the mouse leaves it and goes down again on return, by the same
        // test OnRepeat uses.
        PushButton(&arrow, b.pressed[m_nTrackPart], PtInRect(arrow, pt) ? 1 : 0);
        break;
    }
    case Track::Page: {
        // The highlight goes when the mouse leaves the pressed area or the thumb has reached it,
        // but m_nTrackPart stays, so moving back restores it.
        const int area = PageAreaAt(m_nTrackBar, pt) == m_nTrackPart ? m_nTrackPart : kNoPage;
        if (area != m_nPressedPage) {
            m_nPressedPage = area;
            RedrawBar(m_nTrackBar);
        }
        break;
    }
    case Track::Thumb: {
        const bool vert = m_nTrackBar == kVert;
        const long long length = vert ? b.track.bottom - b.track.top : b.track.right - b.track.left;
        const long long range = static_cast<long long>(b.max) - b.min;
        const int at = vert ? pt.y : pt.x;
        // Pixels become units by range over track length: 10 pixels on a 100-pixel track with a
        // range of 200 add 20 to the position at the press. An empty track keeps that position.
        long long p = length > 0 ? range * (at - m_nTrackXY0) / length + m_nTrackP0 : m_nTrackP0;
        p = std::max<long long>(std::min<long long>(p, static_cast<long long>(b.max) - b.page), b.min);
        SendScroll(m_nTrackBar, SB_THUMBTRACK, static_cast<int>(p));
        break;
    }
    case Track::None:
        break;
    }
}

// After a release, tells handlers that an end was reached by sending SB_TOP or SB_BOTTOM. With a
// range from 0 and the position exactly at that end, the request carries no further movement.
// Arrow and page actions report only the end they were heading for.
void CScrollBaseObj::EndNotice() {
    const tagSCROLLBAR& b = m_Bar[m_nTrackBar];
    const long long last = static_cast<long long>(b.max) - b.page;
    bool towardStart = false;
    if (m_Track == Track::Arrow) {
        towardStart = m_nTrackPart == 0;
    } else if (m_Track == Track::Page) {
        towardStart = (m_nTrackPart & 1) == 0;
    }
    if (m_Track == Track::Thumb) {
        // A drag has no direction of its own, so both ends are tested, the start first.
        if (b.pos == b.min) {
            SendScroll(m_nTrackBar, SB_TOP, 0);
        } else if (b.pos >= last) {
            SendScroll(m_nTrackBar, SB_BOTTOM, 0);
        }
        return;
    }
    const bool atStart = m_Track == Track::Arrow ? b.pos <= b.min : b.pos == b.min;
    if (towardStart && atStart) {
        SendScroll(m_nTrackBar, SB_TOP, 0);
    } else if (!towardStart && b.pos >= last) {
        SendScroll(m_nTrackBar, SB_BOTTOM, 0);
    }
}

// Stops the timer first, sends the final request of a drag, then the end notice, and clears the
// state last.
void CScrollBaseObj::TrackRelease(POINT pt) {
    if (m_pTimer) {
        m_pTimer->KillTimer(1);
    }
    tagSCROLLBAR& b = m_Bar[m_nTrackBar];
    if (m_Track == Track::Arrow) {
        PushButton(m_nTrackPart == 0 ? &b.arrow1 : &b.arrow2, b.pressed[m_nTrackPart], 0);
    } else if (m_Track == Track::Thumb) {
        const bool vert = m_nTrackBar == kVert;
        const long long length = vert ? b.track.bottom - b.track.top : b.track.right - b.track.left;
        const long long range = static_cast<long long>(b.max) - b.min;
        const int at = vert ? pt.y : pt.x;
        const long long p = length > 0 ? range * (at - m_nTrackXY0) / length + m_nTrackP0 : m_nTrackP0;
        // Clamped only so that the cast to int is valid; OnScroll brings the value into the scroll
        // range.
        SendScroll(m_nTrackBar, SB_THUMBPOSITION,
                   static_cast<int>(std::clamp<long long>(p, INT32_MIN, INT32_MAX)));
    }
    // Must run before m_Track is reset, since it reads which action is ending.
    EndNotice();
    if (m_Track == Track::Page) {
        m_nPressedPage = kNoPage;
        RedrawBar(m_nTrackBar);
    }
    m_Track = Track::None;
}

// Keys and scroll messages are handled here and still go on to CWndObj. Moves during tracking,
// presses taken by a bar and right presses outside the client return early.
LRESULT CScrollBaseObj::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_PRIOR:
            HandlePgUp();
            break;
        case VK_NEXT:
            HandlePgDn();
            break;
        case VK_END:
            HandleEnd();
            break;
        case VK_HOME:
            HandleHome();
            break;
        case VK_LEFT:
            HandleLeft();
            break;
        case VK_UP:
            HandleUp();
            break;
        case VK_RIGHT:
            HandleRight();
            break;
        case VK_DOWN:
            HandleDown();
            break;
        default:
            break;
        }
        break;
    case WM_VSCROLL:
    case WM_HSCROLL:
        // The position is taken as 32 bits above the code and not as a 16-bit high word, so with a
        // 64-bit WPARAM a position such as 70000 is not cut.
        OnScroll(msg == WM_VSCROLL ? kVert : kHorz, LOWORD(wParam),
                 static_cast<int>(static_cast<std::uint32_t>(wParam >> 16)));
        break;
    default:
        break;
    }
    if (msg >= WM_MOUSEMOVE && msg <= WM_RBUTTONDBLCLK) {
        const POINT pt = PointOf(lParam);
        // While tracking, the mouse need not be over the window: a drag goes on outside the bar.
        // The release ends it and then also reaches CWndObj.
        if (m_Track != Track::None) {
            if (msg == WM_MOUSEMOVE) {
                TrackMove(pt);
                return 0;
            }
            if (msg == WM_LBUTTONUP) {
                TrackRelease(pt);
            }
        } else if (PtInRect(m_rcWindow, pt) && IsWndEnable()) {
            if (CFrameObj* frame = GetFrameObj()) {
                // The object's own mouse type applies only inside the client; over bars and border
                // it is 0.
                frame->SetMouseType(PtInRect(m_rcClient, pt) ? GetMouseType() : 0);
            }
            // A double click counts as a press, so quick clicks on an arrow each scroll.
            if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) {
                const tagSCROLLBAR& v = m_Bar[kVert];
                const tagSCROLLBAR& h = m_Bar[kHorz];
                if (v.shown && h.shown && pt.x >= v.bar.left && pt.x < v.bar.right && pt.y >= h.bar.top &&
                    pt.y < h.bar.bottom) {
                    return 0; // the size grip
                }
                if (StartTracking(pt)) {
                    return 0;
                }
            } else if ((msg == WM_RBUTTONDOWN || msg == WM_RBUTTONDBLCLK) && !PtInRect(m_rcClient, pt)) {
                // A right press on the bars or the border stops here and does not reach the base
                // class.
                return 0;
            }
        }
    }
    return CWndObj::WindowProc(msg, wParam, lParam);
}

// Paints from back to front: the ground, the pressed page area, the arrows, then the thumb. The
// page number alone tells whether the pressed area belongs to this bar, as 0 and 1 are vertical
// and 2 and 3 horizontal.
void CScrollBaseObj::DrawBar(QPainter& p, int bar) const {
    const tagSCROLLBAR& b = m_Bar[bar];
    p.fillRect(ToQRect(b.bar), classic::kScrollBar);
    const int first = bar == kVert ? 0 : 2;
    if (m_nPressedPage == first || m_nPressedPage == first + 1) {
        p.fillRect(ToQRect(PageRect(bar, m_nPressedPage)), classic::kButtonShadow);
    }
    const bool inactive = !IsWndEnable();
    classic::DrawScrollArrow(p, ToQRect(b.arrow1), bar == kVert ? classic::Arrow::Up : classic::Arrow::Left,
                             b.pressed[0] != 0, inactive);
    classic::DrawScrollArrow(p, ToQRect(b.arrow2),
                             bar == kVert ? classic::Arrow::Down : classic::Arrow::Right, b.pressed[1] != 0,
                             inactive);
    const long long range = static_cast<long long>(b.max) - b.min;
    // A disabled window shows its bars without a thumb.
    if (!inactive && range > 0 && !IsRectEmpty(b.thumb)) {
        classic::DrawPushFrame(p, ToQRect(b.thumb), false);
    }
}

// Returns -3 without a device context and 1 otherwise, also when nothing is drawn. The painter's
// state is saved and restored around the drawing, so the clip set here does not leak out.
int CScrollBaseObj::Draw(CDC* dc) {
    if (dc == nullptr) {
        return -3;
    }
    if (!IsDrawn()) {
        return 1;
    }
    QPainter& p = *dc->GetPainter();
    const RECT& clip = dc->GetClipBox();
    p.save();
    p.setClipRect(ToQRect(clip), Qt::IntersectClip);
    if (GetBorderType() == 2) {
        const RECT shadow = IntersectRect(MoveRect(m_rcWindow, 5, 5), clip);
        if (IsWndTransparent()) {
            // Nothing is filled over the shadow of a transparent window, so all of it is darkened.
            classic::Darken(p, ToQRect(shadow));
        } else {
            // An opaque window covers the middle, so only two strips are darkened. For a window of
            // 0..95 both ways the right strip is x 95..100, y 5..100 and the lower one x 5..95, y
            // 95..100; they do not overlap, so the corner is not darkened twice.
            const RECT right{std::max(m_rcWindow.right, shadow.left), shadow.top, shadow.right,
                             shadow.bottom};
            const RECT below{shadow.left, std::max(m_rcWindow.bottom, shadow.top),
                             std::min(m_rcWindow.right, shadow.right), shadow.bottom};
            for (const RECT& part : {right, below}) {
                if (!IsRectEmpty(part)) {
                    classic::Darken(p, ToQRect(part));
                }
            }
        }
    }
    if (!IsWndTransparent()) {
        p.fillRect(ToQRect(m_rcWindow), IsWndEnable() ? ToQColor(GetBackColor()) : QColor(192, 192, 192));
    }
    switch (GetBorderType()) {
    case 1:
    case 2:
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        // One less in width and height, because Qt draws a one-pixel outline one pixel beyond the
        // rectangle's size.
        p.drawRect(ToQRect(m_rcWindow).adjusted(0, 0, -1, -1));
        break;
    case 3:
    case 4:
        classic::DrawEdge(p, ToQRect(m_rcWindow), GetBorderType() == 3);
        break;
    default:
        break;
    }
    const tagSCROLLBAR& v = m_Bar[kVert];
    const tagSCROLLBAR& h = m_Bar[kHorz];
    if (v.shown && h.shown) {
        // The corner both bars leave free; WindowProc swallows left presses there.
        const RECT grip{v.bar.left, h.bar.top, v.bar.right, h.bar.bottom};
        if (!IsRectEmpty(IntersectRect(grip, clip))) {
            classic::DrawSizeGrip(p, ToQRect(grip));
        }
    }
    for (int bar : {kVert, kHorz}) {
        if (m_Bar[bar].shown && !IsRectEmpty(IntersectRect(m_Bar[bar].bar, clip))) {
            DrawBar(p, bar);
        }
    }
    p.restore();
    return 1;
}

// Shifts the finished layout instead of computing it again, so thumb and position stay matched.
// Any rectangle added to the bar layout must be added to this list too, or it would stay behind
// after a move.
int CScrollBaseObj::Move(int dx, int dy) {
    m_rcWindow = MoveRect(m_rcWindow, dx, dy);
    m_rcClient = MoveRect(m_rcClient, dx, dy);
    for (int bar : {kVert, kHorz}) {
        if (bar == kVert ? IsVert() : IsHorz()) {
            tagSCROLLBAR& b = m_Bar[bar];
            for (RECT* r : {&b.bar, &b.arrow1, &b.arrow2, &b.thumb, &b.track}) {
                *r = MoveRect(*r, dx, dy);
            }
        }
    }
    return CWndObj::Move(dx, dy);
}

// The base class's data comes first, then one byte with the border type and both bar switches;
// reading and writing must keep this order. Ranges and positions are not stored here.
int CScrollBaseObj::Serialization(CZVMLArchive& ar) {
    CWndObj::Serialization(ar);
    if (ar.IsLoading()) {
        ar >> m_bAttr;
    } else {
        ar << m_bAttr;
    }
    return 1;
}

// Takes over only the attribute byte, and only from another scroll object; the base class copies
// the rest in either case. Ranges, positions and rectangles are not copied here.
CZVMLObj& CScrollBaseObj::operator=(CZVMLObj& other) {
    if (auto* source = dynamic_cast<CScrollBaseObj*>(&other); source != nullptr && source != this) {
        m_bAttr = source->m_bAttr;
    }
    return CWndObj::operator=(other);
}
