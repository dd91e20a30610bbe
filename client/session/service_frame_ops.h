// service_frame_ops.h: CServiceFrameOps, the frame's commands that the service manager starts when a
// service ends or a session step follows: posting the frame a message, the Go command, the connect
// button state and the logout record. The frame itself answers them unless a test puts a recorder
// in its place (CServiceManager::SetFrameOps).
#pragma once

#include "platform/core/messages.h"

#include <string>

class CServiceFrameOps {
public:
    virtual ~CServiceFrameOps() = default;
    // Queued to the frame window; dropped without one.
    virtual void PostToFrame(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
    virtual void GoTo(const std::string& name) = 0;
    virtual void ShowConnectButton(int show) = 0;
    virtual void SendBye() = 0;
    // The text of the tool bar's Go box (CP949).
    virtual std::string GoBoxText() = 0;
};

// The ops on the application's main frame.
CServiceFrameOps& MainFrameOps();
