// linkward_ctrl.h: CLinkwardCtrl, the communication driver control. The main client creates it
// hidden and reaches the module-wide rings and connection block through its dispatch interface;
// RecvMsg hands a window message to the control's own window, where the connection sequence and the
// framed session with the host run.
#pragma once

#include "controls/linkward/driver_port.h"
#include "controls/linkward/host_session.h"
#include "controls/linkward/rings.h"
#include "libs/dialswap/switch_ppp.h"
#include "platform/com/control.h"

#include <atomic>
#include <cstdint>
#include <memory>

class TransferDialogs;

class CLinkwardCtrl : public platform::Control, public DriverPort {
public:
    CLinkwardCtrl();
    ~CLinkwardCtrl() override;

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

    HostSession& Session() { return session_; }
    // The progress and wait dialogs the transfers show (none: they run unseen).
    void SetProgressView(TransferProgressView* view) {
        session_.Transfers().SetView(view);
        session_.Switch().SetView(view);
    }

    // DriverPort.
    void FireSendMsg(short target, LONG message, WPARAM wParam, LPARAM lParam, short send) override;
    void FireServiceStatus(LONG type, LONG mode, LPARAM value) override;
    void FireProgress(LONG state, LONG value) override;
    void FireConnectionPanic() override;
    void FireFileTransferState(LONG state) override;
    void FirePowerOff() override;
    std::string GetProfileString(const char* section, const char* key, const char* defaultValue) override;
    void PostToDriver(UINT message, WPARAM wParam, LPARAM lParam) override;
    void StartDriverTimer(UINT id, UINT elapseMs) override;
    void StopDriverTimer(UINT id) override;
    int RoutingMode() override;
    void ShowMessageBox(std::string_view text, std::string_view caption, UINT type) override;
    HWND DriverWindow() override { return GetSafeHwnd(); }
    // EventDisplayPort with the port text.
    virtual void FireDisplayPort(const char* text);
    LinePort& LineSettings() override { return linePort_; }

private:
    // WM_SHOWPORT: the port and its speed for the main client's status bar.
    void ShowPort(WPARAM speed);

    LinePort linePort_;
    // Repairs what an interrupted PPP switch left in the registry when the control is made.
    CSwitchPpp switchPpp_;
    HostSession session_{*this};
    std::unique_ptr<TransferDialogs> dialogs_;               // while the window exists
    const std::atomic<std::uint32_t>* statusWord_ = nullptr; // the main client's status word
};

// How line data is routed for the main client's status word: 1 to 3 raw, 10 the framed protocol.
int RoutingMode(DWORD statusWord);
