// host_session.cpp: the session's message handlers.
#include "controls/linkward/host_session.h"

#include "controls/linkward/driver_messages.h"

// Builds the parts of a host session, ties them together and passes each window message to the
// part that handles it. Parts get references to each other when they are built; the links that run
// the other way are set as pointers in the constructor body, so they are in place before the first
// message is handled. Because connect_.Block() is called while pppSwitch_ is being built, connect_
// has to be declared ahead of it.
HostSession::HostSession(DriverPort& port)
    : link_(port), sender_(link_, port), dispatcher_(link_, sender_, port), transfers_(link_, sender_, port),
      connect_(link_, sender_, port, transfers_), script_(connect_, link_, port),
      serial_(link_, port, connect_), dialup_(link_, port), pppSwitch_(link_, port, connect_.Block()) {
    link_.SetHandler(&dispatcher_);
    link_.SetFileTransfer(&transfers_);
    sender_.SetConnectSequence(&connect_);
    connect_.SetLoginScript(&script_);
    connect_.SetSerialConnection(&serial_);
    connect_.SetDialUpNetworking(&dialup_);
    pppSwitch_.SetLine(&serial_);
}

bool HostSession::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    // This message and the next are compared before the switch, so they win over a case with the
    // same number.
    if (msg == SerialLine::DataMessage()) {
        serial_.OnLineData();
        return true;
    }
    if (msg == DialupConnection::DialEventMessage()) {
        dialup_.OnRasDialEvent(wParam, lParam);
        return true;
    }
    switch (msg) {
    case WM_TIMER:
        if (wParam == kAckTimer) {
            sender_.AckTick();
            return true;
        }
        if (wParam == kSendRetryTimer) {
            sender_.OnSendRetryTimer();
            return true;
        }
        if (wParam == kSwitchWaitTimer) {
            connect_.OnSwitchTimer();
            return true;
        }
        if (wParam == kScriptPauseTimer) {
            script_.OnPauseTimer();
            return true;
        }
        if (wParam == kScriptReceiveTimer) {
            script_.OnReceiveTimer();
            return true;
        }
        if (wParam == kSocketRetryTimer) {
            connect_.Tcp().OnRetryTimer();
            return true;
        }
        // Timers not matched above are the serial line's to accept or refuse. Its answer is
        // returned as it is, so WM_TIMER does not reach transfers_.
        return serial_.OnTimer(static_cast<UINT>(wParam));
    case WM_CONNECTSTEP:
        connect_.ConnectStep();
        return true;
    case WM_SOCKETNOTIFY:
        connect_.Tcp().OnSocketNotify(wParam, lParam);
        return true;
    case WM_LINEWRITE:
        // lParam is the address of the bytes and wParam their count. The memory is not freed here
        // and must stay valid until this handler has run; a null address writes nothing but counts
        // as handled.
        if (lParam != 0) {
            connect_.WriteRaw(std::span(reinterpret_cast<const BYTE*>(lParam), wParam));
        }
        return true;
    case WM_PPPSWITCH:
        pppSwitch_.OnPppSwitch(wParam);
        return true;
    case WM_PPPSWITCHDONE:
        pppSwitch_.EndPppSwitch();
        return true;
    case WM_LINEHANGUP:
        connect_.LineHangUp();
        return true;
    case WM_LINEFLUSH:
        connect_.FlushLineOut();
        return true;
    case WM_HOSTCOMMAND:
        // True here means the message was recognised, not that the command was accepted.
        sender_.QueueHostCommand(wParam, lParam);
        return true;
    case WM_SENDNEXT:
        sender_.SendNextCommand();
        return true;
    case WM_SENDNEXTBLOCK:
        sender_.OnSendNextBlock();
        return true;
    case WM_SENDERIDLE:
        sender_.SetSenderIdle();
        return true;
    default:
        // The transfers come last, and their answer decides whether an unknown message counts as
        // handled.
        return transfers_.HandleMessage(msg, wParam, lParam);
    }
}
