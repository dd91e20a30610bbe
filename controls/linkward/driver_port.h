// driver_port.h: what the driver's protocol code needs of the control that hosts it: its events,
// messages and timers on its own window, its line settings, its profile lookups, the routing mode of the main
// client's status word and its message boxes. CLinkwardCtrl implements it; tests record it.
#pragma once

#include "controls/linkward/line_port.h"
#include "platform/core/messages.h"

#include <string>
#include <string_view>

class DriverPort {
public:
    virtual void FireSendMsg(short target, LONG message, WPARAM wParam, LPARAM lParam, short send) = 0;
    virtual void FireServiceStatus(LONG type, LONG mode, LPARAM value) = 0;
    virtual void FireProgress(LONG state, LONG value) = 0;
    virtual void FireConnectionPanic() = 0;
    virtual void FireFileTransferState(LONG state) = 0;
    // Asks the main client to switch the computer off; it decides whether to.
    virtual void FirePowerOff() = 0;
    // The main client's profile value, or the default.
    virtual std::string GetProfileString(const char* section, const char* key, const char* defaultValue) = 0;

    // The control's own window, where the socket's notices go.
    virtual HWND DriverWindow() = 0;
    // The line settings the connect record takes from the connection block.
    virtual LinePort& LineSettings() = 0;
    // Posts to the control's own window.
    virtual void PostToDriver(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual void StartDriverTimer(UINT id, UINT elapseMs) = 0;
    virtual void StopDriverTimer(UINT id) = 0;

    // 1 to 3 raw line data, 10 the framed host protocol.
    virtual int RoutingMode() = 0;
    virtual void ShowMessageBox(std::string_view text, std::string_view caption, UINT type) = 0;

protected:
    ~DriverPort() = default;
};
