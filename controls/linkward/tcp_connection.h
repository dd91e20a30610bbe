// tcp_connection.h: the driver's TCP/IP line (connection types 1 and 2): opening the socket, its
// notices (WM_SOCKETNOTIFY), receiving with the telnet filter and routing by the main client's
// status word, sending through the send buffer with the rest of a blocked send kept for later, and
// the loss of the line. Runs on the user-interface thread; the socket's notices are window messages
// of the driver's own window.
#pragma once

#include "controls/linkward/command_sender.h"
#include "controls/linkward/file_transfers.h"
#include "controls/linkward/telnet_filter.h"
#include "platform/line/winsock.h"

#include <span>
#include <vector>

// Where the TCP/IP line hands what it learns to the connection sequence.
class LineInput {
public:
    // Received bytes for the phase router.
    virtual void RoutePhase(std::span<const BYTE> bytes) = 0;
    // The socket is connected.
    virtual void LineConnected() = 0;
    // The connection could not be made (already reported to the member).
    virtual void ConnectAttemptFailed() = 0;

protected:
    ~LineInput() = default;
};

class TcpConnection {
public:
    static constexpr std::size_t kLineBufferSize = 10240;
    static constexpr int kReceiveSize = 8192;

    // block: the driver's copy of the connection block.
    TcpConnection(HostLink& link, CommandSender& sender, DriverPort& port, FileTransfers& transfers,
                  const CCB& block, LineInput& input);
    ~TcpConnection();
    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;

    // 0 the connect started, 1 failed, 2 the host name was not found. A socket still open from an
    // earlier connection is closed first.
    int OpenTcpConnection();
    // Kind 1 the last socket error's message, kind 2 the failed address lookup; others nothing.
    void ReportConnectError(int kind);
    void ShowWinsockError();

    // WM_SOCKETNOTIFY.
    void OnSocketNotify(WPARAM wParam, LPARAM lParam);
    // Timer 12: the blocked send is tried again.
    void OnRetryTimer();
    // Framed bytes: into the send buffer, sent by a posted WM_SOCKETNOTIFY(1, FD_WRITE).
    void WriteLine(std::span<const BYTE> bytes);
    // Raw terminal bytes (WM_LINEWRITE), sent at once behind whatever waits.
    void SendAll(std::span<const BYTE> bytes);

    bool IsOpen() const { return socket_ != platform::INVALID_SOCKET; }
    bool Blocked() const { return blocked_; }
    int PortNumber() const { return portNumber_; }
    // The four line buffers empty.
    void ClearLineBuffers();
    // Closes an open socket without reporting a lost line.
    void CloseQuietly();

private:
    void SocketReceive();
    void SocketSend(WPARAM w);
    // Sends from the escaped buffer until it is empty, an error or a would-block.
    void SendPending();
    void SocketClosed();
    void Connected();
    void ConnectFailed(int error);
    // Sends answers of the telnet filter as far as the socket takes them; returns the count sent.
    std::size_t SendDirect(std::span<const BYTE> bytes);
    bool TelnetPort() const { return TelnetFilter::IsTelnetPort(portNumber_); }

    HostLink& link_;
    CommandSender& sender_;
    DriverPort& port_;
    FileTransfers& transfers_;
    const CCB& block_;
    LineInput& input_;

    platform::SOCKET socket_ = platform::INVALID_SOCKET;
    platform::WSADATA wsaData_{};
    int portNumber_ = 0;
    bool blocked_ = false;
    TelnetFilter telnet_;
    // Received, received after the telnet filter, to send, to send after escaping (which also
    // holds the rest of a blocked send).
    std::vector<BYTE> received_;
    std::vector<BYTE> filtered_;
    std::vector<BYTE> toSend_;
    std::vector<BYTE> escaped_;
};

// ShowWinsockError's text for a socket error, or null for errors it says nothing about.
const char* WinsockErrorText(int error);
