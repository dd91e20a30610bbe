// host_session.h: the framed session with the host as the driver's window drives it: the link,
// the dispatcher, the request sender, the file transfers, the connection sequence with its login
// script and its serial line wired together, and the window messages and timers that move them.
// Lives on the user-interface thread (the serial line's reader hands its bytes over to it).
#pragma once

#include "controls/linkward/command_sender.h"
#include "controls/linkward/connect_sequence.h"
#include "controls/linkward/dialup_connection.h"
#include "controls/linkward/file_transfers.h"
#include "controls/linkward/host_dispatch.h"
#include "controls/linkward/host_link.h"
#include "controls/linkward/login_script.h"
#include "controls/linkward/ppp_switch.h"
#include "controls/linkward/serial_line.h"

class HostSession {
public:
    explicit HostSession(DriverPort& port);
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    HostLink& Link() { return link_; }
    CommandSender& Sender() { return sender_; }
    HostDispatcher& Dispatcher() { return dispatcher_; }
    FileTransfers& Transfers() { return transfers_; }
    ConnectSequencer& Connection() { return connect_; }
    ScriptInterpreter& Script() { return script_; }
    SerialLine& Serial() { return serial_; }
    DialupConnection& Dialup() { return dialup_; }
    PppSwitch& Switch() { return pppSwitch_; }

    // The session's messages and timers; false for any other message.
    bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);

private:
    HostLink link_;
    CommandSender sender_;
    HostDispatcher dispatcher_;
    FileTransfers transfers_;
    ConnectSequencer connect_;
    ScriptInterpreter script_;
    SerialLine serial_;
    DialupConnection dialup_;
    PppSwitch pppSwitch_;
};
