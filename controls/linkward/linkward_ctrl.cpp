// linkward_ctrl.cpp: the driver control's dispatch interface over the module-wide rings.
#include "controls/linkward/linkward_ctrl.h"

#include "controls/linkward/linkward_interface.h"

HRESULT CLinkwardCtrl::Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) {
    using platform::DispMethod;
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

LRESULT CLinkwardCtrl::WindowProc(UINT, WPARAM, LPARAM) {
    // The message map comes with the connection code; until then every message is acknowledged.
    return 0;
}

LPARAM CLinkwardCtrl::GetRingBuffPointer(LONG lOption) {
    if (lOption == RING_CCB) {
        return reinterpret_cast<LPARAM>(GetCCB());
    }
    return reinterpret_cast<LPARAM>(RingBySelector(lOption));
}

LPARAM CLinkwardCtrl::GetRingBuffData(LPARAM pCBuf, LPARAM plCount, LONG lOption) {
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
    PostToDriver(static_cast<UINT>(lMsg), wParam, lParam, static_cast<WORD>(wSendOption));
    return 0;
}

void CLinkwardCtrl::CmdLineMsg(LONG) {}

void CLinkwardCtrl::PostToDriver(UINT msg, WPARAM wParam, LPARAM lParam, WORD send) {
    if (send == 0) {
        PostMessage(msg, wParam, lParam);
    } else if (send == 1) {
        SendMessage(msg, wParam, lParam);
    }
}
