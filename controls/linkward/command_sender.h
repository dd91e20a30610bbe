// command_sender.h: the main client's requests on their way to the host: the queue of HostCommand
// records taken from the command ring, the block sender that announces a request and sends it in
// blocks of 1024 bytes, the resend from the host's position, and the acknowledgement watch that
// restarts a request when the host stays silent and drops the line after five time-outs.
#pragma once

#include "controls/linkward/host_link.h"

#include <deque>
#include <memory>
#include <string>

// One queued request: its command letter and its record (the text and its terminating zero),
// copied out of the command ring when it is queued, since the ring may overwrite it.
class HostCommand {
public:
    HostCommand(DWORD letter, std::string record) : letter(letter), record(std::move(record)) {}
    virtual ~HostCommand() = default;

    DWORD letter;
    std::string record;
};

// The connect requests (letters '2' and '3'), run by the connection sequence.
class ConnectSequence {
public:
    virtual void StartConnect(const HostCommand& command) = 0;
    virtual void ConnectCommand(const HostCommand& command) = 0;
    // The acknowledgement watch found the modem's carrier gone while the session was up.
    virtual void CarrierLost(BYTE lastSubCode) = 0;

protected:
    ~ConnectSequence() = default;
};

class CommandSender {
public:
    static constexpr DWORD kBlockSize = 1024;

    CommandSender(HostLink& link, DriverPort& port) : link_(link), port_(port) {}

    void SetConnectSequence(ConnectSequence* connect) { connect_ = connect; }

    // WM_HOSTCOMMAND: wParam the command letter, low word of lParam the read option.
    void QueueHostCommand(WPARAM letter, LPARAM lParam);
    void SendNextCommand();  // WM_SENDNEXT
    void OnSendNextBlock();  // WM_SENDNEXTBLOCK
    void OnSendRetryTimer(); // timer 11
    void SetSenderIdle();    // WM_SENDERIDLE
    void ResumeSender();
    void AckTick(); // timer 1
    void DeleteQueuedCommands();
    // The host reported an error in what we sent (control 'B').
    void HostReportedError();

    const HostCommand* CurrentCommand() const { return current_.get(); }
    std::size_t QueuedCount() const { return queue_.size(); }

private:
    // 0 wait, 1 more to send, 2 done, 3 upload begins.
    int SendCommandStep();
    int SendLastBlock(const HostCommand& command);
    int SendFileListHead(const HostCommand& command);
    bool RetryOrDrop();

    HostLink& link_;
    DriverPort& port_;
    ConnectSequence* connect_ = nullptr;
    std::deque<std::unique_ptr<HostCommand>> queue_;
    std::unique_ptr<HostCommand> current_;
};
