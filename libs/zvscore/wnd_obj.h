// wnd_obj.h: CWndObj, the base of every page object that behaves like a control (buttons and the
// scrolling windows). It adds to the font object an enabled and a transparent attribute, the run-time
// focus and hover state, the key and focus script callbacks, and the dispatch of mouse messages to
// per-class handlers in the object's own coordinates. The engine draws these objects itself.
#pragma once

#include "zvscore/font_obj.h"
#include "zvscore/wnd_frame.h"

#include <Qt>

class CWndFrame;

// State word bits (run time only).
constexpr DWORD WNDSTATE_FOCUS = 0x01;
constexpr DWORD WNDSTATE_FOCUS2 = 0x02;
constexpr DWORD WNDSTATE_HOVER = 0x04;
constexpr DWORD WNDSTATE_CARET = 0x08;
constexpr DWORD WNDSTATE_TABKEY = 0x10;
constexpr DWORD WNDSTATE_INSERT = 0x20;

namespace zvscore {
// Whether Shift or Ctrl is held now, as key handlers ask it. A test fixes the answer with
// SetHeldModifiersForTests(modifiers, true) and returns to the keyboard with (.., false).
bool IsShiftHeld();
bool IsCtrlHeld();
void SetHeldModifiersForTests(Qt::KeyboardModifiers modifiers, bool active);
} // namespace zvscore

class CWndObj : public CFontObj, public IWndObjFocus {
public:
    ~CWndObj() override;

    // Frame-window position to object position and back.
    virtual void OnDPtoLP(long& x, long& y);
    virtual void OnLPtoDP(long& x, long& y);
    virtual void OnLButtonDblClk(int x, int y, unsigned flags);
    virtual void OnRButtonDblClk(int x, int y, unsigned flags);
    virtual void OnLButtonDn(int x, int y, unsigned flags);
    virtual void OnLButtonUp(int x, int y, unsigned flags);
    virtual void OnRButtonDn(int x, int y, unsigned flags);
    virtual void OnRButtonUp(int x, int y, unsigned flags);
    virtual void OnMouseMove(int x, int y, unsigned flags);

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int Serialization(CZVMLArchive& ar) override;
    CZVMLObj& operator=(CZVMLObj& other) override;

    int SetWndTransparent(int value);
    int SetWndEnable(int value);
    int SetWndFocus();
    bool IsWndTransparent() const { return (m_dwAttr & 0x40) != 0; }
    bool IsWndEnable() const { return (m_dwAttr & 0x80) != 0; }
    DWORD GetWndAttr() const { return m_dwAttr; }
    bool IsWndFocus() const { return (m_dwState & WNDSTATE_FOCUS) != 0; }
    bool IsWndUseTab() const { return (m_dwState & WNDSTATE_TABKEY) != 0; }
    DWORD GetWndState() const { return m_dwState; }

    bool IsEnableWnd() const override { return IsWndEnable(); }
    bool IsTabKeyOwner() const override { return IsWndUseTab(); }

protected:
    CWndObj();
    void SetWndState(DWORD bits, bool on) { m_dwState = on ? (m_dwState | bits) : (m_dwState & ~bits); }
    bool IsHover() const { return (m_dwState & WNDSTATE_HOVER) != 0; }
    CWndFrame* GetFrameWnd() const;
    // Redraws a rectangle of the frame (nothing without a frame).
    void UpdateArea(const RECT& rect) const;

private:
    DWORD m_dwAttr = 0x80;
    DWORD m_dwState = 0;
};
