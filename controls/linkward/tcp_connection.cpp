// tcp_connection.cpp: the socket's life, its notices and the send and receive paths.
#include "controls/linkward/tcp_connection.h"

#include "controls/linkward/driver_messages.h"
#include "controls/linkward/linkward_interface.h"
#include "controls/linkward/rings.h"
#include "platform/prompt/prompt.h"

#include <cstdio>
#include <cstdlib>

using namespace platform;

namespace {

// "Veskaro에 접속 중입니다. "
constexpr char kConnecting[] = "Veskaro\xBF\xA1 \xC1\xA2\xBC\xD3 \xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9. ";
// "이용중 접속이 끊어졌습니다.\n다시 접속해 주십시요."
constexpr char kLineLost[] =
    "\xC0\xCC\xBF\xEB\xC1\xDF \xC1\xA2\xBC\xD3\xC0\xCC \xB2\xF7\xBE\xEE\xC1\xB3\xBD\xC0"
    "\xB4\xCF\xB4\xD9.\n\xB4\xD9\xBD\xC3 \xC1\xA2\xBC\xD3\xC7\xD8 \xC1\xD6\xBD\xCA"
    "\xBD\xC3\xBF\xE4.";
// "안내"
constexpr char kInfoCaption[] = "\xBE\xC8\xB3\xBB";
// "IP 주소찾기 실패했습니다."
constexpr char kLookupFailed[] =
    "IP \xC1\xD6\xBC\xD2\xC3\xA3\xB1\xE2 \xBD\xC7\xC6\xD0\xC7\xDF\xBD\xC0\xB4\xCF\xB4\xD9.";
// "LAN이나 접속Server에 문제가 있습니다."
constexpr char kNetworkProblem[] =
    "LAN\xC0\xCC\xB3\xAA \xC1\xA2\xBC\xD3Server\xBF\xA1 \xB9\xAE\xC1\xA6\xB0\xA1 "
    "\xC0\xD6\xBD\xC0\xB4\xCF\xB4\xD9.";
// "Wsock32.dll의 version이 다릅니다.."
constexpr char kWrongVersion[] = "Wsock32.dll\xC0\xC7 version\xC0\xCC \xB4\xD9\xB8\xA8\xB4\xCF\xB4\xD9..";
// "접속Server가 연결을 거부했습니다."
constexpr char kRefused[] = "\xC1\xA2\xBC\xD3Server\xB0\xA1 \xBF\xAC\xB0\xE1\xC0\xBB \xB0\xC5\xBA\xCE\xC7\xDF"
                            "\xBD\xC0\xB4\xCF\xB4\xD9.";
// "접속Server에 연결하지 못했습니다. (오류 %d)"
constexpr char kNotConnected[] =
    "\xC1\xA2\xBC\xD3Server\xBF\xA1 \xBF\xAC\xB0\xE1\xC7\xCF\xC1\xF6 \xB8\xF8\xC7\xDF"
    "\xBD\xC0\xB4\xCF\xB4\xD9. (\xBF\xC0\xB7\xF9 %d)";

std::span<const BYTE> Bytes(const std::vector<BYTE>& v) {
    return {v.data(), v.size()};
}

} // namespace

// Only the errors listed here have a text. Null tells ShowWinsockError to stay silent, while
// ConnectFailed goes on to pick its own wording.
const char* WinsockErrorText(int error) {
    switch (error) {
    case WSAENETDOWN:
    case WSAENETRESET:
    case WSAECONNABORTED:
    case WSAESHUTDOWN:
    case WSAETIMEDOUT:
    case WSASYSNOTREADY:
        return kNetworkProblem;
    case WSAVERNOTSUPPORTED:
        return kWrongVersion;
    default:
        return nullptr;
    }
}

TcpConnection::TcpConnection(HostLink& link, CommandSender& sender, DriverPort& port,
                             FileTransfers& transfers, const CCB& block, LineInput& input)
    : link_(link), sender_(sender), port_(port), transfers_(transfers), block_(block), input_(input) {}

TcpConnection::~TcpConnection() {
    CloseQuietly();
}

// Each successful WSAStartup needs one WSACleanup, and an open socket_ stands for that debt.
// Resetting it to INVALID_SOCKET makes a second call do nothing, so the destructor and the failure
// paths can call this freely.
void TcpConnection::CloseQuietly() {
    if (socket_ != INVALID_SOCKET) {
        closesocket(socket_);
        WSACleanup();
        socket_ = INVALID_SOCKET;
    }
}

// Gets as far as starting the connect; the outcome arrives later as FD_CONNECT in OnSocketNotify.
// Where 1 is returned, the thread's last Winsock error is left holding the cause, because
// ReportConnectError(1) reads it from there.
int TcpConnection::OpenTcpConnection() {
    // A new attempt while the last connection is still open would leave that socket behind.
    CloseQuietly();
    blocked_ = false;
    const int started = WSAStartup(MAKEWORD(1, 1), &wsaData_);
    if (started != 0) {
        // WSAStartup returns its error code directly, so it is stored by hand for ShowWinsockError
        // to find.
        WSASetLastError(started);
        return 1;
    }
    socket_ = platform::socket(AF_INET, SOCK_STREAM, 0);
    if (socket_ == INVALID_SOCKET) {
        // CloseQuietly would skip the cleanup here, since socket_ is still invalid, so the startup
        // is balanced directly.
        WSACleanup();
        return 1;
    }
    portNumber_ = std::atoi(block_.szPortNumber);
    // Options agreed with the previous host must not count as agreed with this one; a fresh filter
    // also drops any half-read command.
    telnet_ = TelnetFilter{};
    DWORD address = platform::inet_addr(block_.szHostAddress);
    // Text that is not a dotted address yields INADDR_NONE and is looked up as a host name
    // instead.
    if (address == INADDR_NONE) {
        const auto found = LookUpHostAddress(block_.szHostAddress);
        if (!found) {
            CloseQuietly();
            return 2;
        }
        address = *found;
    }
    // This call also makes the socket non-blocking, which is why WSAEWOULDBLOCK from connect below
    // means "under way" and counts as success. Only FD_CONNECT is requested for now; Connected
    // asks for the other notices.
    if (WSAAsyncSelect(socket_, port_.DriverWindow(), WM_SOCKETNOTIFY, FD_CONNECT) != 0) {
        const int error = WSAGetLastError();
        CloseQuietly();
        WSASetLastError(error);
        return 1;
    }
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(static_cast<std::uint16_t>(portNumber_));
    peer.sin_addr.s_addr = address;
    if (platform::connect(socket_, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0 ||
        WSAGetLastError() == WSAEWOULDBLOCK) {
        return 0;
    }
    // Closing the socket makes further Winsock calls that may change the last error, so it is
    // saved before and put back after.
    const int error = WSAGetLastError();
    CloseQuietly();
    WSASetLastError(error);
    return 1;
}

void TcpConnection::ReportConnectError(int kind) {
    if (kind == 1) {
        ShowWinsockError();
    } else if (kind == 2) {
        port_.ShowMessageBox(kLookupFailed, kInfoCaption, MB_ICONWARNING);
    }
}

void TcpConnection::ShowWinsockError() {
    if (const char* text = WinsockErrorText(WSAGetLastError())) {
        port_.ShowMessageBox(text, kInfoCaption, MB_ICONWARNING);
    }
}

void TcpConnection::OnSocketNotify(WPARAM wParam, LPARAM lParam) {
    // 0 and 1 are the driver's own requests; a notice of a socket closed since is stale.
    if (wParam > 1 && wParam != socket_) {
        return;
    }
    // Winsock packs the event into the low word of lParam and the error code into the high word.
    const WORD event = LOWORD(static_cast<std::uintptr_t>(lParam));
    const WORD error = HIWORD(static_cast<std::uintptr_t>(lParam));
    // A failed connect has to be caught before the general error test below, which would drop it
    // silently.
    if (event == FD_CONNECT && error != 0) {
        ConnectFailed(error);
        return;
    }
    // A reset line reports its error with FD_CLOSE; it is lost all the same.
    if ((error != 0 && event != FD_CLOSE) || event < 1 || event > 32) {
        return;
    }
    switch (event) {
    case FD_READ:
        SocketReceive();
        break;
    case FD_WRITE:
        SocketSend(wParam);
        break;
    case FD_CONNECT:
        Connected();
        break;
    case FD_CLOSE:
        SocketClosed();
        break;
    default:
        break;
    }
}

void TcpConnection::Connected() {
    // A new WSAAsyncSelect replaces the earlier selection, so from here on FD_CONNECT is no longer
    // reported and data, room to send and closing are.
    if (WSAAsyncSelect(socket_, port_.DriverWindow(), WM_SOCKETNOTIFY, FD_READ | FD_WRITE | FD_CLOSE) != 0) {
        ShowWinsockError();
        return;
    }
    link_.DriverText("MSG", kConnecting);
    input_.LineConnected();
}

// The same text goes to the message box and to the host link. A refused connect (WSAECONNREFUSED)
// gets its own sentence; an error without one, such as 10065, is shown by number through
// kNotConnected.
void TcpConnection::ConnectFailed(int error) {
    char text[128];
    if (const char* known = WinsockErrorText(error)) {
        std::snprintf(text, sizeof text, "%s", known);
    } else if (error == WSAECONNREFUSED) {
        std::snprintf(text, sizeof text, "%s", kRefused);
    } else {
        std::snprintf(text, sizeof text, kNotConnected, error);
    }
    CloseQuietly();
    port_.ShowMessageBox(text, kInfoCaption, MB_ICONWARNING);
    link_.DriverText("ERR", text);
    input_.ConnectAttemptFailed();
}

void TcpConnection::SocketReceive() {
    const int routing = port_.RoutingMode();
    RingBuff* terminal = RingBySelector(RING_TERMDATA);
    // Only routing 3 is held back here. Winsock sends no further FD_READ until recv is called, so
    // the driver posts one to itself; wParam 0 marks it as its own and passes the stale-socket
    // test.
    if (routing == 3 && IsRingAboveHighWater(terminal)) {
        // The terminal has not caught up: leave the bytes in the socket and look again.
        port_.PostToDriver(WM_SOCKETNOTIFY, 0, FD_READ);
        return;
    }
    // The buffer is grown to full size so recv can write into it, then cut to the count received.
    // With 300 bytes read it ends at 300; on an error or a closed line it ends empty.
    received_.resize(kReceiveSize);
    const int n = platform::recv(socket_, reinterpret_cast<char*>(received_.data()), kReceiveSize, 0);
    received_.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    if (n <= 0) {
        return;
    }
    std::span<const BYTE> bytes = Bytes(received_);
    if (TelnetPort()) {
        // Receive appends to its output, so the previous batch has to be cleared first.
        filtered_.clear();
        std::vector<BYTE> answers;
        telnet_.Receive(bytes, filtered_, answers);
        std::vector<BYTE>& replies = telnet_.Replies();
        answers.insert(answers.end(), replies.begin(), replies.end());
        const std::size_t sent = SendDirect(Bytes(answers));
        // What the socket did not take waits for the next batch.
        replies.assign(answers.begin() + static_cast<std::ptrdiff_t>(sent), answers.end());
        bytes = Bytes(filtered_);
    }
    // A batch made up purely of telnet negotiation leaves no text, and nothing is routed or
    // announced for it.
    if (bytes.empty()) {
        return;
    }
    if (routing >= 1 && routing <= 3) {
        link_.LineTurnedRaw();
    }
    switch (routing) {
    case 1:
    case 3:
        // The bytes enter the ring before the message is fired, so the receiver finds them there.
        // Modes 1 and 3 differ from mode 2 just in the fourth argument of WM_TERMDATA, 1 against
        // 0.
        RingPut(terminal, bytes.data(), static_cast<DWORD>(bytes.size()));
        port_.FireSendMsg(kTargetService, WM_TERMDATA, 0, 1, 0);
        break;
    case 2:
        RingPut(terminal, bytes.data(), static_cast<DWORD>(bytes.size()));
        port_.FireSendMsg(kTargetService, WM_TERMDATA, 0, 0, 0);
        break;
    default:
        // In any other mode the connection sequence is still reading the line, and the bytes go to
        // its phase router.
        input_.RoutePhase(bytes);
        break;
    }
}

// Telnet answers bypass Escape because their 0xFF bytes are real command bytes; doubling them
// would turn them into data. The loop stops at the first refusal and leaves blocked_ and the retry
// timer alone, so the caller keeps the rest by the returned count.
std::size_t TcpConnection::SendDirect(std::span<const BYTE> bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const int n = platform::send(socket_, reinterpret_cast<const char*>(bytes.data() + sent),
                                     static_cast<int>(bytes.size() - sent), 0);
        if (n <= 0) {
            break;
        }
        sent += static_cast<std::size_t>(n);
    }
    return sent;
}

// Several writes may queue before the first posted message is handled. That message sends them all
// together, and the later ones find toSend_ empty and return.
void TcpConnection::WriteLine(std::span<const BYTE> bytes) {
    toSend_.insert(toSend_.end(), bytes.begin(), bytes.end());
    port_.PostToDriver(WM_SOCKETNOTIFY, 1, FD_WRITE);
}

void TcpConnection::SendAll(std::span<const BYTE> bytes) {
    toSend_.insert(toSend_.end(), bytes.begin(), bytes.end());
    SocketSend(1);
}

void TcpConnection::OnRetryTimer() {
    port_.StopDriverTimer(kSocketRetryTimer);
    // wParam 0 selects the retry branch of SocketSend; 1 would be taken for new bytes and return
    // at once while the send is blocked.
    port_.PostToDriver(WM_SOCKETNOTIFY, 0, FD_WRITE);
}

// Bytes move from toSend_ (unescaped) through escaped_ (ready for the wire) to the socket. They
// are escaped exactly once, on that move, so the rest of a blocked send can be sent again as it
// stands. A w of 1 means new bytes were queued; any other value means a blocked send may go on.
void TcpConnection::SocketSend(WPARAM w) {
    if (w == 1) {
        // New bytes queue behind the rest of a blocked send and go out with it.
        if (toSend_.empty() || blocked_) {
            return;
        }
        if (TelnetPort()) {
            TelnetFilter::Escape(Bytes(toSend_), escaped_);
        } else {
            escaped_.insert(escaped_.end(), toSend_.begin(), toSend_.end());
        }
        toSend_.clear();
        SendPending();
        return;
    }
    // The socket can take data again, or timer 12 expired.
    port_.StopDriverTimer(kSocketRetryTimer);
    // FD_WRITE also arrives when a connection has just been made; with no send blocked there is
    // nothing to resume.
    if (!blocked_) {
        return;
    }
    if (TelnetPort()) {
        TelnetFilter::Escape(Bytes(toSend_), escaped_);
    } else {
        escaped_.insert(escaped_.end(), toSend_.begin(), toSend_.end());
    }
    toSend_.clear();
    // Cleared before the attempt because SendPending sets it again if the socket is still full.
    // The test after it relies on this: the sender is resumed only once the whole backlog has
    // gone.
    blocked_ = false;
    SendPending();
    if (!blocked_) {
        sender_.ResumeSender();
    }
}

void TcpConnection::SendPending() {
    std::size_t sent = 0;
    while (sent < escaped_.size()) {
        const int n = platform::send(socket_, reinterpret_cast<const char*>(escaped_.data() + sent),
                                     static_cast<int>(escaped_.size() - sent), 0);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK) {
            // Only the unsent tail is kept, in order. If 60 of 100 bytes were taken, the remaining
            // 40 move to the front and later bytes are appended behind them.
            escaped_.erase(escaped_.begin(), escaped_.begin() + static_cast<std::ptrdiff_t>(sent));
            blocked_ = true;
            port_.StartDriverTimer(kSocketRetryTimer, kSocketRetryTimerMs);
            return;
        }
        break; // an error: the bytes are lost with the line
    }
    escaped_.clear();
}

void TcpConnection::SocketClosed() {
    if (socket_ == INVALID_SOCKET) {
        return; // closed already: the loss has been reported once
    }
    if (closesocket(socket_) != 0) {
        ShowWinsockError();
    } else {
        WSACleanup();
    }
    // Marked closed before anything is reported, so a further close notice stops at the guard
    // above.
    socket_ = INVALID_SOCKET;
    blocked_ = false;
    // A retry still pending would belong to the lost connection, as would the bytes in the line
    // buffers.
    port_.StopDriverTimer(kSocketRetryTimer);
    ClearLineBuffers();
    // With a session up and cTextOnly 0, the loss is shown to the user and the waiting and
    // transfer windows are hidden first. With cTextOnly 1 on a line that is neither serial nor
    // TAPI, only the host link is told. Otherwise the line closes without a report.
    if (link_.State().sessionUp && block_.cTextOnly == 0) {
        port_.FireConnectionPanic();
        port_.FireServiceStatus(6, 2, 100);
        TransferProgressView& view = *transfers_.Flags().view;
        view.HideWait();
        view.HideDialog(ProgressDialog::FileTransfer);
        view.HideDialog(ProgressDialog::MultiTransfer);
        port_.ShowMessageBox(kLineLost, kInfoCaption, MB_ICONERROR);
        link_.NotifyLineLost(0);
    } else if (block_.cConnType != hostframe::kConnSerial && block_.cConnType != hostframe::kConnTapi &&
               block_.cTextOnly == 1) {
        link_.NotifyLineLost(0);
    }
}

void TcpConnection::ClearLineBuffers() {
    received_.clear();
    filtered_.clear();
    toSend_.clear();
    escaped_.clear();
}
