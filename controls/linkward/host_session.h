// host_session.h: the framed session with the host as the driver's window drives it: the link,
// the dispatcher, the request sender, the file transfers and the connection sequence wired together, and the
// window messages and timers that move them. Lives on the user-interface thread.
#pragma once

#include "controls/linkward/command_sender.h"
#include "controls/linkward/connect_sequence.h"
#include "controls/linkward/file_transfers.h"
#include "controls/linkward/host_dispatch.h"
#include "controls/linkward/host_link.h"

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

    // The session's messages and timers; false for any other message.
    bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);

private:
    HostLink link_;
    CommandSender sender_;
    HostDispatcher dispatcher_;
    FileTransfers transfers_;
    ConnectSequencer connect_;
};
