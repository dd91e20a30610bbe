// ppp_switch.h: the driver's side of the PPP switch. On the host's request (WM_PPPSWITCH 2) the
// serial line's reader stops and CSwitchPpp takes the connected modem call over to dial-up
// networking; when that connection ends (WM_PPPSWITCHDONE) the port is opened again and the modem
// returned to the host. The main client hears the outcome as WM_PPPSWITCH with 3 (switched),
// 4 (back with the host) or 5 (failed). User-interface thread.
#pragma once

#include "controls/linkward/ccb.h"
#include "controls/linkward/driver_port.h"
#include "controls/linkward/host_link.h"
#include "controls/linkward/transfer_progress_view.h"
#include "platform/serial/serial_api.h"

class CSwitchPpp;

// Posted by CSwitchPpp when the dial-up connection it runs has ended.
constexpr UINT WM_PPPSWITCHDONE = 1101;

// What the switch needs of the serial line; the driver's serial line provides it.
class PppSwitchLine {
public:
    // Stops the reader without closing the port: the line counts as closed, the reader's port wait
    // is ended (event mask 0, 100 ms, 0x1FB, the reader joined, mask 0) and both directions purged.
    virtual void SuspendReader() = 0;
    // Starts the reader again on the port it stopped on; false when it cannot.
    virtual bool ResumeReader() = 0;
    // Opens the port anew with the block's line settings and no reader: the switch closed the old
    // handle. False when it cannot be opened.
    virtual bool ReopenPort(const CCB& ccb) = 0;
    virtual HANDLE PortHandle() = 0;
    virtual OVERLAPPED* ReadOverlapped() = 0;
    virtual OVERLAPPED* WriteOverlapped() = 0;

protected:
    ~PppSwitchLine() = default;
};

class PppSwitch {
public:
    // wParam of WM_PPPSWITCH to the main client.
    static constexpr WPARAM kSwitched = 3;
    static constexpr WPARAM kBackWithHost = 4;
    static constexpr WPARAM kFailed = 5;

    // block: the driver's copy of the connection block.
    PppSwitch(HostLink& link, DriverPort& port, const CCB& block) : link_(link), port_(port), block_(block) {}

    // Without either the switch requests do nothing.
    void SetSwitch(CSwitchPpp* switchPpp) { switch_ = switchPpp; }
    void SetLine(PppSwitchLine* line) { line_ = line; }
    void SetView(TransferProgressView* view) { view_ = view; }

    // WM_PPPSWITCH: 1 abandons a running switch, 2 starts one.
    void OnPppSwitch(WPARAM request);
    void StartPppSwitch();
    // WM_PPPSWITCHDONE.
    void EndPppSwitch();

private:
    void Report(short target, WPARAM outcome);
    void LineLost();

    HostLink& link_;
    DriverPort& port_;
    const CCB& block_;
    CSwitchPpp* switch_ = nullptr;
    PppSwitchLine* line_ = nullptr;
    TransferProgressView* view_ = nullptr;
};
