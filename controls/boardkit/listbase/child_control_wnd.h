// child_control_wnd.h: CChildControlWnd, the window wrapper through which a list control hosts another
// control (the browser view, the Go board, the karaoke player) as a child window: it creates the
// control by class id through a control site, calls it by dispatch id and hands every event the
// control raises to the hosting control's handler, arguments unchanged (by-reference ones pass
// through). The hosted control is destroyed with the wrapper. User-interface thread only.
#pragma once

#include "platform/com/control_site.h"

#include <functional>
#include <span>

// Posted by a list control to itself when its hosted control raised EventServiceExit, with the
// wrapper's serial number in wParam: the hosting ends outside the event, once the raising control
// has returned, and only for that wrapper (a newer one replacing it meanwhile stays).
constexpr UINT WM_HOSTEDEXIT = 1776;

class CChildControlWnd : public platform::ControlEvents {
public:
    // (control id, dispatch id, arguments) -> the answer to the raising control.
    using EventHandler = std::function<HRESULT(UINT, DISPID, std::span<Variant>)>;

    CChildControlWnd(const CLSID& clsid, EventHandler handler);
    virtual ~CChildControlWnd();
    CChildControlWnd(const CChildControlWnd&) = delete;
    CChildControlWnd& operator=(const CChildControlWnd&) = delete;

    // Creates the control as a child of parent with the id and rectangle; non-zero on success.
    BOOL Create(BOOL visible, const QRect& rect, QWidget* parent, UINT id);
    // A number no other wrapper of this process has.
    WPARAM Serial() const { return m_nSerial; }
    // The hosted control's window, null when there is none.
    QWidget* Window() const { return m_pSite ? m_pSite->GetControl() : nullptr; }
    void DestroyWindow();
    // Posts a message to the hosted control's window; FALSE without one.
    BOOL PostToControl(UINT msg, WPARAM wParam, LPARAM lParam);
    // The host's message for the hosted control, by the browser and Go controls' dispatch id 2; the
    // second form takes the hosting control's own RecvMsg arguments as they came.
    LONG RecvMsg(LONG msg, LONG wParam, LONG lParam, short send);
    LONG RecvMsg(std::span<Variant> args);

    HRESULT OnControlEvent(UINT controlId, DISPID id, std::span<Variant> args) override;

protected:
    // Calls the hosted control; the result is empty when it has none or there is no control.
    Variant Call(DISPID id, std::span<Variant> args, WORD flags = DISPATCH_METHOD);
    LONG CallLong(DISPID id, std::span<Variant> args);
    // A text passed as a pointer-sized value, valid for the call.
    static Variant TextArgument(const char* text);

private:
    const CLSID m_clsid;
    const WPARAM m_nSerial;
    EventHandler m_handler;
    std::unique_ptr<platform::ControlSite> m_pSite;
};
