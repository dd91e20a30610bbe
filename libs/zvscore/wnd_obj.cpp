// wnd_obj.cpp: the window object's attributes, focus state and mouse dispatch.
#include "zvscore/wnd_obj.h"

#include "zvscore/frame_obj.h"
#include "zvscore/zvml_archive.h"

#include <QGuiApplication>

namespace zvscore {
namespace {
// While this is true, Held() answers from g_TestModifiers and ignores the real keyboard.
bool g_bTestModifiers = false;
Qt::KeyboardModifiers g_TestModifiers;

Qt::KeyboardModifiers Held() {
    return g_bTestModifiers ? g_TestModifiers : QGuiApplication::keyboardModifiers();
}
} // namespace

bool IsShiftHeld() {
    return (Held() & Qt::ShiftModifier) != 0;
}
bool IsCtrlHeld() {
    return (Held() & Qt::ControlModifier) != 0;
}
// Passing active as false returns to the live keyboard state; the modifiers are still stored but
// no longer read.
void SetHeldModifiersForTests(Qt::KeyboardModifiers modifiers, bool active) {
    g_bTestModifiers = active;
    g_TestModifiers = modifiers;
}
} // namespace zvscore

CWndObj::CWndObj() {
    SetDefaultFace("Fixedsys");
}

CWndObj::~CWndObj() = default;

// WindowProc passes mouse coordinates through here by reference before dispatch, so this empty
// body hands them on unchanged.
void CWndObj::OnDPtoLP(long&, long&) {}
void CWndObj::OnLPtoDP(long&, long&) {}
void CWndObj::OnLButtonDblClk(int, int, unsigned) {}
void CWndObj::OnRButtonDblClk(int, int, unsigned) {}
void CWndObj::OnLButtonDn(int, int, unsigned) {}
void CWndObj::OnLButtonUp(int, int, unsigned) {}
void CWndObj::OnRButtonDn(int, int, unsigned) {}
void CWndObj::OnRButtonUp(int, int, unsigned) {}
void CWndObj::OnMouseMove(int, int, unsigned) {}

// Null when the object has no frame, or when the frame has no window yet, so callers must check.
CWndFrame* CWndObj::GetFrameWnd() const {
    CFrameObj* frame = GetFrameObj();
    return frame != nullptr ? frame->GetFrameWnd() : nullptr;
}

void CWndObj::UpdateArea(const RECT& rect) const {
    if (CFrameObj* frame = GetFrameObj()) {
        frame->UpdateRect(&rect);
    }
}

// Only the lowest bit of value counts, so 2 means off. Returns 1 on a change and 0 otherwise: with
// m_dwAttr at 0x80, a value of 1 gives 0xC0 and returns 1, and repeating it returns 0.
int CWndObj::SetWndTransparent(int value) {
    const DWORD bit = (value & 1) != 0 ? 0x40 : 0;
    if ((m_dwAttr & 0x40) == bit) {
        return 0;
    }
    m_dwAttr = (m_dwAttr & ~0x40u) | bit;
    return 1;
}

int CWndObj::SetWndEnable(int value) {
    const DWORD bit = (value & 1) != 0 ? 0x80 : 0;
    if ((m_dwAttr & 0x80) == bit) {
        return 0;
    }
    // An object losing its enable bit must give up the focus first. The message clears the focus
    // state and runs the script's kill-focus callback while the bit is still set.
    if (bit == 0 && IsWndFocus()) {
        WindowProcA(WM_KILLFOCUS, 0, 0);
    }
    m_dwAttr = (m_dwAttr & ~0x80u) | bit;
    return 1;
}

// Leaves the choice to the frame and changes no state itself; the focus bits change when
// WindowProc gets WM_SETFOCUS. The result is 0 with or without a frame.
int CWndObj::SetWndFocus() {
    if (CFrameObj* frame = GetFrameObj()) {
        frame->SetFocus(this);
    }
    return 0;
}

LRESULT CWndObj::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SETFOCUS:
        // State is updated before the callback, so a script that reads GetFocus inside it sees the
        // new value.
        SetWndState(WNDSTATE_FOCUS | WNDSTATE_FOCUS2, true);
        ProcCallBackNormFunc(ZVS_CB_ONSETFOCUS);
        break;
    case WM_KILLFOCUS:
        SetWndState(WNDSTATE_FOCUS | WNDSTATE_FOCUS2, false);
        ProcCallBackNormFunc(ZVS_CB_ONKILLFOCUS);
        break;
    case WM_KEYDOWN:
        ProcCallBackCharFunc(ZVS_CB_ONKEYDOWN, static_cast<int>(wParam), static_cast<int>(lParam));
        break;
    case WM_KEYUP:
        ProcCallBackCharFunc(ZVS_CB_ONKEYUP, static_cast<int>(wParam), static_cast<int>(lParam));
        break;
    case WM_CHAR:
        ProcCallBackCharFunc(ZVS_CB_ONCHAR, static_cast<int>(wParam), static_cast<int>(lParam));
        break;
    case WM_OBJ_ENTER:
        SetWndState(WNDSTATE_HOVER, true);
        break;
    case WM_OBJ_LEAVE:
        SetWndState(WNDSTATE_HOVER, false);
        break;
    default:
        // The range is the seven messages 0x0200 to 0x0206, which is why the inner default can
        // only be the right double click. The middle button starts at 0x0207 and falls outside.
        if (msg >= WM_MOUSEMOVE && msg <= WM_RBUTTONDBLCLK) {
            // A disabled object drops mouse input here, before the base class sees it; every other
            // path ends in CFontObj::WindowProc.
            if (!IsWndEnable()) {
                return 0;
            }
            // Both words unsigned: a y past 32767 is far below, never above.
            long x = LOWORD(lParam);
            // For example, lParam 0x0014000A gives x 10 and y 20.
            long y = HIWORD(lParam);
            OnDPtoLP(x, y);
            const auto ix = static_cast<int>(x);
            const auto iy = static_cast<int>(y);
            const auto flags = static_cast<unsigned>(wParam);
            switch (msg) {
            case WM_MOUSEMOVE:
                OnMouseMove(ix, iy, flags);
                break;
            case WM_LBUTTONDOWN:
                OnLButtonDn(ix, iy, flags);
                break;
            case WM_LBUTTONUP:
                OnLButtonUp(ix, iy, flags);
                break;
            case WM_LBUTTONDBLCLK:
                OnLButtonDblClk(ix, iy, flags);
                break;
            case WM_RBUTTONDOWN:
                OnRButtonDn(ix, iy, flags);
                break;
            case WM_RBUTTONUP:
                OnRButtonUp(ix, iy, flags);
                break;
            default:
                OnRButtonDblClk(ix, iy, flags);
                break;
            }
        }
        break;
    }
    return CFontObj::WindowProc(msg, wParam, lParam);
}

int CWndObj::Serialization(CZVMLArchive& ar) {
    // The base part comes first in both directions, and the attribute byte must keep its place
    // after it or the stream goes out of step.
    CFontObj::Serialization(ar);
    if (ar.IsLoading()) {
        BYTE attr = 0;
        ar >> attr;
        // One byte replaces the whole field, so bits above 0x80 become zero on load.
        m_dwAttr = attr;
    } else {
        ar << static_cast<BYTE>(m_dwAttr);
    }
    return 1;
}

CZVMLObj& CWndObj::operator=(CZVMLObj& other) {
    // A source of another class, or the object itself, skips the attribute copy, and only the base
    // assignment runs.
    if (auto* source = dynamic_cast<CWndObj*>(&other); source != nullptr && source != this) {
        m_dwAttr = source->m_dwAttr;
    }
    return CFontObj::operator=(other);
}
