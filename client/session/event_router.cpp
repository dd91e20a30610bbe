// event_router.cpp: the service manager's router of control and host messages by SendTarget, and
// the ring access through the communication driver.
#include "client/session/service_manager.h"
#include "client/session/session_messages.h"
#include "client/shell/mainfrm.h"
#include "libs/panehost/recv_msg_target.h"

namespace {

constexpr LONG kRingHostCmd = 2;
constexpr LONG kRingTermData = 4;
// Passed to the driver like a ring number, but GetCCB returns the resulting pointer itself instead
// of reading ring data through it.
constexpr LONG kConnectionBlock = 64;
constexpr WPARAM kPictureLetter = 'b';

// A null pointer counts as not alive, so callers need no test of their own.
bool IsAlive(const CRecvMsgTarget* target) {
    return target != nullptr && target->IsWindowAlive();
}

} // namespace

// A send of 1 returns after the window has handled the message. Any other value queues it, so
// whatever lParam points to must outlive this call.
void CServiceManager::Deliver(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, short send) {
    if (send == 1) {
        ::SendMessage(window, msg, wParam, lParam);
    } else {
        ::PostMessage(window, msg, wParam, lParam);
    }
}

void CServiceManager::SendMsg(short target, LONG msg, WPARAM wParam, LPARAM lParam, short send) {
    CMainFrame* frame = MainFrame();
    const UINT message = static_cast<UINT>(msg);
    switch (target) {
    case 1:
        if (frame) {
            frame->m_wndLinkward.RecvMsg(msg, wParam, lParam, send);
        }
        return;
    case 2:
        // The bridge, when set, sees the message first. A nonzero answer means it took the
        // message, and the window then gets nothing.
        if (m_pfnRecvServiceMsgBridge && m_pfnRecvServiceMsgBridge(msg, wParam, lParam, send) != 0) {
            return;
        }
        Deliver(m_pMsgTarget, message, wParam, lParam, send);
        return;
    case 3:
        RouteToServiceWindow(frame, msg, wParam, lParam, send);
        return;
    case 4:
        if (!frame || !IsAlive(frame->m_pNavigatorWnd)) {
            return;
        }
        // While this flag is set, the message is posted to the manager's target window instead,
        // whatever send says. The flag is read here, not cleared.
        if (frame->m_bNavigatorFirstDelivery) {
            ::PostMessage(m_pMsgTarget, message, wParam, lParam);
            return;
        }
        frame->m_pNavigatorWnd->RecvMsg(msg, wParam, lParam, send);
        return;
    case 5:
        if (!frame) {
            return;
        }
        if (frame->m_bAdFirstDelivery) {
            ::PostMessage(m_pMsgTarget, message, wParam, lParam);
            return;
        }
        frame->m_wndAd.RecvMsg(msg, wParam, lParam, send);
        return;
    // The three targets share the memo window, and the message does not carry which one was named.
    case 6:
    case 7:
    case 8:
        if (!frame || !IsAlive(frame->m_pMemoWnd)) {
            return;
        }
        // WM_MEMOCOMMAND is exempt from the detour and goes straight to the memo window even
        // before its first delivery.
        if (frame->m_bMemoFirstDelivery && message != WM_MEMOCOMMAND) {
            ::PostMessage(m_pMsgTarget, message, wParam, lParam);
            return;
        }
        frame->m_pMemoWnd->RecvMsg(msg, wParam, lParam, send);
        return;
    default:
        return;
    }
}

void CServiceManager::RouteToServiceWindow(CMainFrame* frame, LONG msg, WPARAM wParam, LPARAM lParam,
                                           short send) {
    const UINT message = static_cast<UINT>(msg);
    // A target other than the frame takes precedence over the picture and service window rules
    // below.
    if (!frame || m_pMsgTarget != frame->GetSafeHwnd()) {
        Deliver(m_pMsgTarget, message, wParam, lParam, send);
        return;
    }
    // The advertisement control's own picture download: its letter reaches it whether or not a
    // service window is open (in the menus only the presentation window is).
    if (wParam == kPictureLetter && m_bAdImageShown && frame->m_wndAd.GetControl()) {
        // The message number is replaced by WM_ADSVCDATA, whatever msg was; the letter and lParam
        // go along unchanged.
        frame->m_wndAd.RecvMsg(WM_ADSVCDATA, kPictureLetter, lParam, send);
        return;
    }
    // With no live service window the frame receives the message itself.
    if (!IsAlive(m_pServiceWnd)) {
        Deliver(frame->GetSafeHwnd(), message, wParam, lParam, send);
        return;
    }
    m_pServiceWnd->RecvMsg(msg, wParam, lParam, send);
}

// Takes two steps: the ring number gives a record, and the record gives the data pointer. data and
// length may each be null when the caller does not need them.
LPARAM CServiceManager::GetRingData(LONG ring, char** data, LONG* length, LONG option) {
    LPARAM pointer = 0;
    LONG count = 0;
    if (CMainFrame* frame = MainFrame()) {
        CLinkward& driver = frame->m_wndLinkward;
        if (const LPARAM record = driver.GetRingBuffPointer(ring)) {
            pointer = driver.GetRingBuffData(record, &count, option);
        }
    }
    // The driver may have written a count without returning data; forcing 0 keeps pointer and
    // length consistent.
    if (pointer == 0) {
        count = 0;
    }
    if (data) {
        *data = reinterpret_cast<char*>(pointer);
    }
    if (length) {
        *length = count;
    }
    return pointer;
}

void CServiceManager::UpdateRingData(LONG ring, LONG count) {
    if (CMainFrame* frame = MainFrame()) {
        CLinkward& driver = frame->m_wndLinkward;
        // The record is looked up afresh on each call, so callers hold ring numbers and not record
        // pointers.
        if (const LPARAM record = driver.GetRingBuffPointer(ring)) {
            driver.UpdateRingBuffData(record, count);
        }
    }
}

BOOL CServiceManager::TakeSvcText(std::string& text) {
    char* data = nullptr;
    LONG length = 0;
    if (!GetSvcData(&data, &length, 0) || length <= 0) {
        return FALSE;
    }
    // Copied before UpdateSvcData reports the bytes as used, so the text does not depend on ring
    // memory afterwards.
    const std::string record(data, static_cast<std::size_t>(length));
    UpdateSvcData(length);
    // Six bytes "AB", NUL, "CD", NUL yield "AB", yet all six are reported as used. Without a NUL
    // the whole record is the text.
    text = record.substr(0, record.find('\0'));
    return TRUE;
}

void CServiceManager::PutSvcData(const char* data, LONG length) {
    if (CMainFrame* frame = MainFrame()) {
        CLinkward& driver = frame->m_wndLinkward;
        if (const LPARAM record = driver.GetRingBuffPointer(kRingHostCmd)) {
            driver.PutRingBuffData(record, reinterpret_cast<LPARAM>(data), length);
        }
    }
}

void CServiceManager::PutTermSvcData(const char* data, LONG length) {
    if (CMainFrame* frame = MainFrame()) {
        // This path uses a driver message instead of a ring record; the length travels in wParam
        // and the address in lParam.
        frame->m_wndLinkward.RecvMsg(WM_LINEWRITE, static_cast<WPARAM>(length),
                                     reinterpret_cast<LPARAM>(data), 1);
    }
}

LPARAM CServiceManager::GetTermSvcDataWithCount(LPARAM* result, LONG count) {
    LPARAM value = 0;
    if (CMainFrame* frame = MainFrame()) {
        CLinkward& driver = frame->m_wndLinkward;
        if (const LPARAM record = driver.GetRingBuffPointer(kRingTermData)) {
            // The driver gets the address of the local count, so anything it writes there is not
            // handed back to the caller.
            value = driver.GetRingBuffDataWithCount(record, &count);
        }
    }
    if (result) {
        *result = value;
    }
    return value;
}

// Returns 0, and stores 0 when block is given, if there is no main frame.
LPARAM CServiceManager::GetCCB(LPARAM* block) {
    CMainFrame* frame = MainFrame();
    const LPARAM value = frame ? frame->m_wndLinkward.GetRingBuffPointer(kConnectionBlock) : 0;
    if (block) {
        *block = value;
    }
    return value;
}
