// host_dialog_session.h: the session as the host dialogs that talk to the host see it (the
// chat-invitation permission dialog, the member profile sheet): requests into the host-command
// ring, the host's records out of the service-data ring, and the frame, which gets every event a
// dialog does not take. The service manager serves it in the program; tests put a recorder behind it.
#pragma once

#include "platform/core/messages.h"

#include <string>

class CHostDialogSession {
public:
    virtual ~CHostDialogSession() = default;

    // Puts the request (with its terminating zero) into the host-command ring and announces it
    // with SendMsg(1, WM_HOSTCOMMAND, letter, option, 0).
    virtual void SendHostCommand(const std::string& text, char letter, LONG option) = 0;
    // The pending service-data record (null when none) and its consumption.
    virtual LPARAM GetSvcData(char** data, LONG* length, short option) = 0;
    virtual void UpdateSvcData(LONG count) = 0;
    // The frame's window.
    virtual HWND GetMainWnd() = 0;

    // Sends the event to the frame and gives its answer.
    LRESULT PassToFrame(UINT msg, WPARAM wParam, LPARAM lParam);
    // Takes one record (read option 0). FALSE when none is pending; an empty record is consumed and
    // also gives FALSE. Otherwise the record, without its zero, is in text, not yet consumed: the
    // caller consumes it with Consume once it keeps it.
    bool PeekRecord(std::string& text);
    void Consume();

private:
    LONG m_nPending = 0;
};

// The session of the running program, over g_pServiceManager and the application's main window.
CHostDialogSession& ProgramHostDialogSession();
