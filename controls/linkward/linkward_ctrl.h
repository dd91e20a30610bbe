// linkward_ctrl.h: CLinkwardCtrl, the communication driver control. The main client creates it
// hidden and reaches the module-wide rings and connection block through its dispatch interface;
// RecvMsg hands a window message to the control's own window.
#pragma once

#include "controls/linkward/rings.h"
#include "platform/com/control.h"

class CLinkwardCtrl : public platform::Control {
public:
    CLinkwardCtrl() = default;
    ~CLinkwardCtrl() override = default;

    HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // _DLinkward. A ring argument that is not one of the nine rings, or a null count address, does
    // nothing (results 0, and a count that is there set to 0).
    LPARAM GetRingBuffPointer(LONG lOption);
    LPARAM GetRingBuffData(LPARAM pCBuf, LPARAM plCount, LONG lOption);
    void PutRingBuffData(LPARAM pCBuf, LPARAM lData, LONG lCount);
    void UpdateRingBuffData(LPARAM pCBuf, LONG lCount);
    LPARAM GetRingBuffDataWithCount(LPARAM pCBuf, LPARAM plCount);
    LONG RecvMsg(LONG lMsg, WPARAM wParam, LPARAM lParam, short wSendOption);
    void CmdLineMsg(LONG lMsg);

    // Posts (send 0) or sends (send 1) the message to the control's own window; anything else does
    // nothing.
    void PostToDriver(UINT msg, WPARAM wParam, LPARAM lParam, WORD send);
};
