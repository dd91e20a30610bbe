// service_control_wnd.cpp: the wrapper's operations as dispatch calls by its map.
#include "libs/panehost/service_control_wnd.h"

namespace panehost {

// Each operation looks up its dispatch id in the row of the wrapper given at construction and
// makes at most one call through host_. An id of kUnmapped ends the operation there with nothing,
// FALSE, 0 or an empty text, so host_ never sees that marker. Do, Ask and Text carry the
// operations without arguments; those with arguments make the same test themselves.
CServiceControlWnd::CServiceControlWnd(Wrapper wrapper) : wrapper_(wrapper) {}

BOOL CServiceControlWnd::CreateControl(QWidget* parent, UINT controlId) {
    return host_.Create(Class().clsid, Class().progId, parent, controlId);
}

// Qt has already given the widget its new size here, so Fit can work from current geometry.
void CServiceControlWnd::resizeEvent(QResizeEvent* event) {
    CServiceWnd::resizeEvent(event);
    host_.Fit();
}

void CServiceControlWnd::Do(SvcOp op) {
    if (Mapped(op)) {
        host_.Call(Id(op));
    }
}

BOOL CServiceControlWnd::Ask(SvcOp op) {
    return Mapped(op) ? host_.Call<BOOL>(Id(op)) : FALSE;
}

// The address is returned as it came, without a copy, so the text lasts only as long as the
// control keeps it. Unmapped and a zero answer both become "", so callers never get null.
const char* CServiceControlWnd::Text(SvcOp op) {
    const LPARAM text = Mapped(op) ? host_.Call<LPARAM>(Id(op)) : 0;
    return text ? reinterpret_cast<const char*>(text) : "";
}

LPARAM CServiceControlWnd::GetPMenuItem() {
    return Mapped(SvcOp::GetPMenuItem) ? host_.GetProperty(Id(SvcOp::GetPMenuItem)) : 0;
}

void CServiceControlWnd::SetPMenuItem(LPARAM item) {
    if (Mapped(SvcOp::SetPMenuItem)) {
        host_.PutProperty(Id(SvcOp::SetPMenuItem), item);
    }
}

LONG CServiceControlWnd::RecvMsg(LONG msg, WPARAM wParam, LPARAM lParam, short send) {
    return Mapped(SvcOp::RecvMsg) ? host_.Call<LONG>(Id(SvcOp::RecvMsg), msg, wParam, lParam, send) : 0;
}

void CServiceControlWnd::CmdLineMsg(LPARAM code) {
    if (Mapped(SvcOp::CmdLineMsg)) {
        host_.Call(Id(SvcOp::CmdLineMsg), code);
    }
}

void CServiceControlWnd::Navigate(const char* address) {
    if (Mapped(SvcOp::Navigate)) {
        host_.Call(Id(SvcOp::Navigate), reinterpret_cast<LPARAM>(address));
    }
}

// The show flag comes before the frame id here, while DMOpenZVS puts the frame id first; the
// control receives them in that order.
void CServiceControlWnd::DMShowZVS(BOOL show, short frameId) {
    if (Mapped(SvcOp::DMShowZVS)) {
        host_.Call(Id(SvcOp::DMShowZVS), show, frameId);
    }
}

BOOL CServiceControlWnd::DMIsShownZVS(short frameId) {
    return Mapped(SvcOp::DMIsShownZVS) ? host_.Call<BOOL>(Id(SvcOp::DMIsShownZVS), frameId) : FALSE;
}

void CServiceControlWnd::DMOpenZVS(short frameId, BOOL reopen) {
    if (Mapped(SvcOp::DMOpenZVS)) {
        host_.Call(Id(SvcOp::DMOpenZVS), frameId, reopen);
    }
}

BOOL CServiceControlWnd::DMIsOpenableZVS(short frameId) {
    return Mapped(SvcOp::DMIsOpenableZVS) ? host_.Call<BOOL>(Id(SvcOp::DMIsOpenableZVS), frameId) : FALSE;
}

LONG CServiceControlWnd::DMRecvServiceMsg(LONG msg, WPARAM wParam, LPARAM lParam, short send) {
    return Mapped(SvcOp::DMRecvServiceMsg)
               ? host_.Call<LONG>(Id(SvcOp::DMRecvServiceMsg), msg, wParam, lParam, send)
               : 0;
}

} // namespace panehost
