// modem_peer.cpp: the byte sink and the TCP peer of the scripted modem.
#include "tests/modem/modem_peer.h"

#include <cerrno>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace lumotest {

void ByteSinkPeer::Send(std::string_view bytes) {
    std::lock_guard lock(mutex_);
    sent_ += bytes;
}

// Swapping under the lock empties the queue in the same step, so a byte pushed meanwhile is
// neither lost nor handed out twice.
std::string ByteSinkPeer::Receive() {
    std::lock_guard lock(mutex_);
    std::string bytes;
    bytes.swap(toComputer_);
    return bytes;
}

bool ByteSinkPeer::Closed() {
    std::lock_guard lock(mutex_);
    return closed_;
}

std::string ByteSinkPeer::Sent() const {
    std::lock_guard lock(mutex_);
    return sent_;
}

void ByteSinkPeer::Push(std::string_view bytes) {
    std::lock_guard lock(mutex_);
    toComputer_ += bytes;
}

// Queued bytes stay readable through Receive after this.
void ByteSinkPeer::Close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
}

TcpPeer::TcpPeer(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A refused connection ends with fd_ at -1, just as a failed socket() does, and Closed()
    // reports both.
    if (fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        Drop();
    }
}

TcpPeer::~TcpPeer() {
    Drop();
}

void TcpPeer::Send(std::string_view bytes) {
    std::size_t sent = 0;
    while (fd_ >= 0 && sent < bytes.size()) {
        // send() may take just a part, hence the loop. MSG_NOSIGNAL turns a write to a closed
        // connection into an error instead of a SIGPIPE that would kill the test process.
        const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            Drop();
            return;
        }
        sent += static_cast<std::size_t>(n);
    }
}

std::string TcpPeer::Receive() {
    std::string bytes;
    char buffer[4096];
    while (fd_ >= 0) {
        // MSG_DONTWAIT keeps the modem's thread from stalling here while it holds the modem's
        // mutex.
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) {
            bytes.append(buffer, static_cast<std::size_t>(n));
        } else {
            // 0 means the far end closed. An empty socket or an interrupted call is no failure and
            // leaves the connection open; bytes already collected are returned in every case.
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
                Drop();
            }
            break;
        }
    }
    return bytes;
}

void TcpPeer::Drop() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

} // namespace lumotest
