// child_control_wnd.cpp: creating, calling and destroying the hosted control.
#include "controls/boardkit/listbase/child_control_wnd.h"

#include <array>

namespace {

// RecvMsg of the browser host and Go controls.
constexpr DISPID kRecvMsg = 2;

// Incremented before use, so the first wrapper gets 1 and no wrapper starts out with 0. It is a
// plain variable without a lock, so wrappers must be made on one thread.
WPARAM g_nLastSerial = 0;

} // namespace

CChildControlWnd::CChildControlWnd(const CLSID& clsid, EventHandler handler)
    : m_clsid(clsid), m_nSerial(++g_nLastSerial), m_handler(std::move(handler)) {}

CChildControlWnd::~CChildControlWnd() {
    DestroyWindow();
}

BOOL CChildControlWnd::Create(BOOL visible, const QRect& rect, QWidget* parent, UINT id) {
    // A wrapper hosts one control at a time: a second Create is refused until DestroyWindow has
    // dropped the site.
    if (m_pSite || !parent) {
        return FALSE;
    }
    m_pSite = std::make_unique<platform::ControlSite>(*this, id);
    if (FAILED(m_pSite->CreateControl(m_clsid, parent, rect, visible != FALSE))) {
        // Dropping the site after a failure lets Create be tried again and keeps Call and
        // PostToControl from reaching a site without a control.
        m_pSite.reset();
        return FALSE;
    }
    return TRUE;
}

void CChildControlWnd::DestroyWindow() {
    m_pSite.reset();
}

BOOL CChildControlWnd::PostToControl(UINT msg, WPARAM wParam, LPARAM lParam) {
    platform::Control* control = m_pSite ? m_pSite->GetControl() : nullptr;
    return control ? control->PostMessage(msg, wParam, lParam) : FALSE;
}

LONG CChildControlWnd::RecvMsg(LONG msg, LONG wParam, LONG lParam, short send) {
    std::array<Variant, 4> args{Variant(static_cast<int>(msg)), Variant(static_cast<long>(wParam)),
                                Variant(static_cast<long>(lParam)), Variant(send)};
    return CallLong(kRecvMsg, args);
}

LONG CChildControlWnd::RecvMsg(std::span<Variant> args) {
    long values[3] = {};
    short send = 0;
    // Arguments that are missing keep the zeros set above: with two arguments lParam and send go
    // out as 0. Whatever follows the fourth is ignored.
    for (std::size_t i = 0; i < 3 && i < args.size(); ++i) {
        args[i].Get(&values[i]);
    }
    if (args.size() > 3) {
        args[3].Get(&send);
    }
    return RecvMsg(static_cast<LONG>(values[0]), static_cast<LONG>(values[1]), static_cast<LONG>(values[2]),
                   send);
}

HRESULT CChildControlWnd::OnControlEvent(UINT controlId, DISPID id, std::span<Variant> args) {
    // Without a handler the event counts as not handled and the control gets S_FALSE.
    return m_handler ? m_handler(controlId, id, args) : S_FALSE;
}

Variant CChildControlWnd::Call(DISPID id, std::span<Variant> args, WORD flags) {
    Variant result;
    if (m_pSite) {
        m_pSite->Invoke(id, flags, args, &result);
    }
    return result;
}

LONG CChildControlWnd::CallLong(DISPID id, std::span<Variant> args) {
    long value = 0;
    Call(id, args).Get(&value);
    return static_cast<LONG>(value);
}

Variant CChildControlWnd::TextArgument(const char* text) {
    // Only the address travels, the text is not copied, so the caller has to keep the text alive
    // until the call has returned.
    return Variant(static_cast<long>(reinterpret_cast<std::intptr_t>(text)));
}
