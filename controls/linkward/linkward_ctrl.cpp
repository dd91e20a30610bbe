// linkward_ctrl.cpp: the driver control: its dispatch interface over the module-wide rings, its
// window, which runs the framed session with the host, and the events and timers the session uses.
#include "controls/linkward/linkward_ctrl.h"

#include "controls/linkward/driver_messages.h"
#include "controls/linkward/linkward_interface.h"
#include "controls/linkward/transfer_dialogs.h"
#include "platform/prompt/prompt.h"

#include <cstdio>
#include <string>

CLinkwardCtrl::CLinkwardCtrl() {
    // switchPpp_ is declared before session_, so it is already built here and outlives the session
    // that keeps its address.
    session_.Switch().SetSwitch(&switchPpp_);
}

CLinkwardCtrl::~CLinkwardCtrl() {
    // dialogs_ is declared after session_ and so destroyed before it; clearing the view first
    // keeps the session from holding a pointer to freed dialogs.
    SetProgressView(nullptr);
}

HRESULT CLinkwardCtrl::Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) {
    using platform::DispMethod;
    // Built at the first call and shared by every control of the class; the object to act on is
    // passed with each call.
    static const platform::DispatchMap<CLinkwardCtrl> map{
        DispMethod<&CLinkwardCtrl::GetRingBuffPointer>(dispidGetRingBuffPointer),
        DispMethod<&CLinkwardCtrl::GetRingBuffData>(dispidGetRingBuffData),
        DispMethod<&CLinkwardCtrl::PutRingBuffData>(dispidPutRingBuffData),
        DispMethod<&CLinkwardCtrl::UpdateRingBuffData>(dispidUpdateRingBuffData),
        DispMethod<&CLinkwardCtrl::GetRingBuffDataWithCount>(dispidGetRingBuffDataWithCount),
        DispMethod<&CLinkwardCtrl::RecvMsg>(dispidRecvMsg),
        DispMethod<&CLinkwardCtrl::CmdLineMsg>(dispidCmdLineMsg),
    };
    return map.Invoke(*this, id, flags, args, result);
}

LRESULT CLinkwardCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE: {
        dialogs_ = std::make_unique<TransferDialogs>(*this);
        SetProgressView(dialogs_.get());
        SetTimer(kAckTimer, kAckTimerMs);
        // The event carries the address of this local, so a handler has to fill it in before it
        // returns. If none does, it stays 0, statusWord_ is null and RoutingMode works from a
        // status word of 0.
        LPARAM address = 0;
        FireServiceStatus(7, 0, reinterpret_cast<LPARAM>(&address));
        statusWord_ = reinterpret_cast<const std::atomic<std::uint32_t>*>(address);
        return 0;
    }
    case WM_DESTROY:
        // The line goes quietly before the dialogs: the control goes only when the program ends.
        session_.Connection().CloseLine();
        KillTimer(kAckTimer);
        // The session lets go of the view before the dialogs behind it are freed.
        SetProgressView(nullptr);
        dialogs_.reset();
        return 0;
    case WM_DESTROYDRIVER:
        Deactivate();
        return 0;
    case WM_SHOWPORT:
        ShowPort(wParam);
        return 0;
    default:
        // Whether the session knew the message makes no difference here: the result is 0 either
        // way.
        session_.HandleMessage(msg, wParam, lParam);
        return 0;
    }
}

LPARAM CLinkwardCtrl::GetRingBuffPointer(LONG lOption) {
    // The connection block is asked for through the same selector as the rings but is not one of
    // them, so it is answered before the ring lookup.
    if (lOption == RING_CCB) {
        return reinterpret_cast<LPARAM>(GetCCB());
    }
    return reinterpret_cast<LPARAM>(RingBySelector(lOption));
}

LPARAM CLinkwardCtrl::GetRingBuffData(LPARAM pCBuf, LPARAM plCount, LONG lOption) {
    // The count's address is checked before the ring, since an unknown ring still has to report a
    // count of 0 through it.
    auto* count = reinterpret_cast<LONG*>(plCount);
    if (count == nullptr) {
        return 0;
    }
    RingBuff* ring = FindRing(pCBuf);
    if (ring == nullptr) {
        *count = 0;
        return 0;
    }
    return reinterpret_cast<LPARAM>(RingGet(ring, count, lOption));
}

void CLinkwardCtrl::PutRingBuffData(LPARAM pCBuf, LPARAM lData, LONG lCount) {
    RingBuff* ring = FindRing(pCBuf);
    // The sign is tested before the cast: a count of -1 would otherwise reach RingPut as
    // 4294967295 bytes.
    if (ring != nullptr && lData != 0 && lCount > 0) {
        RingPut(ring, reinterpret_cast<const BYTE*>(lData), static_cast<DWORD>(lCount));
    }
}

void CLinkwardCtrl::UpdateRingBuffData(LPARAM pCBuf, LONG lCount) {
    if (RingBuff* ring = FindRing(pCBuf)) {
        RingUpdate(ring, lCount);
    }
}

LPARAM CLinkwardCtrl::GetRingBuffDataWithCount(LPARAM pCBuf, LPARAM plCount) {
    auto* count = reinterpret_cast<LONG*>(plCount);
    if (count == nullptr) {
        return 0;
    }
    RingBuff* ring = FindRing(pCBuf);
    if (ring == nullptr) {
        *count = 0;
        return 0;
    }
    return reinterpret_cast<LPARAM>(RingGetWithCount(ring, count));
}

LONG CLinkwardCtrl::RecvMsg(LONG lMsg, WPARAM wParam, LPARAM lParam, short wSendOption) {
    // The send option keeps its bits in the cast: -1 becomes 65535, which is neither post nor
    // send, so the message is dropped. The caller gets 0 in each case, even for a sent message.
    PostToDriver(static_cast<UINT>(lMsg), wParam, lParam, static_cast<WORD>(wSendOption));
    return 0;
}

void CLinkwardCtrl::CmdLineMsg(LONG) {}

void CLinkwardCtrl::PostToDriver(UINT msg, WPARAM wParam, LPARAM lParam, WORD send) {
    // A sent message has been handled when this returns; a posted one is handled later, so
    // whatever its parameters point to must live until then.
    if (send == 0) {
        PostMessage(msg, wParam, lParam);
    } else if (send == 1) {
        SendMessage(msg, wParam, lParam);
    }
}

void CLinkwardCtrl::ShowPort(WPARAM speed) {
    char text[64];
    // Port 3 at 19200 gives "COM3-19200". The port number is at most 255 and the speed at most 20
    // digits, so the text fits the buffer with room to spare.
    std::snprintf(text, sizeof text, "%s%d-%s", kStringCom, linePort_.comPort, std::to_string(speed).c_str());
    // The text lies on this function's stack, so a handler that needs it later has to copy it
    // during the event.
    FireDisplayPort(text);
}

void CLinkwardCtrl::FireDisplayPort(const char* text) {
    LinkwardEvents::EventDisplayPort::Fire(*this, reinterpret_cast<LPARAM>(text));
}

void CLinkwardCtrl::FireSendMsg(short target, LONG message, WPARAM wParam, LPARAM lParam, short send) {
    LinkwardEvents::EventSendMsg::Fire(*this, target, message, wParam, lParam, send);
}

void CLinkwardCtrl::FireServiceStatus(LONG type, LONG mode, LPARAM value) {
    LinkwardEvents::EventServiceStatus::Fire(*this, type, mode, value);
}

void CLinkwardCtrl::FireProgress(LONG state, LONG value) {
    LinkwardEvents::EventProgress::Fire(*this, state, value);
}

void CLinkwardCtrl::FireConnectionPanic() {
    LinkwardEvents::EventConnectionPanic::Fire(*this);
}

void CLinkwardCtrl::FireFileTransferState(LONG state) {
    LinkwardEvents::EventFileTransferState::Fire(*this, state);
}

void CLinkwardCtrl::FirePowerOff() {
    LinkwardEvents::EventPowerOff::Fire(*this);
}

// The result starts as the default, which therefore must not be null, and stays so when no handler
// writes to it.
std::string CLinkwardCtrl::GetProfileString(const char* section, const char* key, const char* defaultValue) {
    // The main client writes the value into the std::string whose address it is given.
    std::string value = defaultValue;
    LinkwardEvents::EventGetProfileString::Fire(
        *this, reinterpret_cast<LPARAM>(section), reinterpret_cast<LPARAM>(key),
        reinterpret_cast<LPARAM>(defaultValue), reinterpret_cast<LPARAM>(&value));
    return value;
}

void CLinkwardCtrl::PostToDriver(UINT message, WPARAM wParam, LPARAM lParam) {
    PostMessage(message, wParam, lParam);
}

void CLinkwardCtrl::StartDriverTimer(UINT id, UINT elapseMs) {
    SetTimer(id, elapseMs);
}

void CLinkwardCtrl::StopDriverTimer(UINT id) {
    KillTimer(id);
}

int CLinkwardCtrl::RoutingMode() {
    // The word is read anew at each call, so a change by the main client counts from the next call
    // on. The :: is needed because the member function hides the free one of the same name.
    return statusWord_ == nullptr ? ::RoutingMode(0) : ::RoutingMode(statusWord_->load());
}

void CLinkwardCtrl::ShowMessageBox(std::string_view text, std::string_view caption, UINT type) {
    if (caption.empty()) {
        platform::AfxMessageBox(text, type);
    } else {
        platform::MessageBox(this, text, caption, type);
    }
}

// The order of the tests decides when several bits are set: 0x06 gives 1 because 0x02 is tested
// first, and 0x0C gives 2 because 0x08 comes before 0x04. With none of the three set, as in 0x01,
// the result is 10, the framed protocol.
int RoutingMode(DWORD statusWord) {
    if (statusWord & 0x02) {
        return 1;
    }
    if (statusWord & 0x08) {
        return 2;
    }
    if (statusWord & 0x04) {
        return 3;
    }
    return 10;
}
