// winsock_test.cpp: the socket layer against plain POSIX peers on loopback: connect notices (made
// and refused), FD_READ only again after recv, FD_WRITE after a send that would block, FD_CLOSE
// when the peer goes, the error numbers of calls that cannot work, and the address helpers.
#include "platform/core/tests/test_window.h"
#include "platform/line/winsock.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

using platform::closesocket;
using platform::FD_CLOSE;
using platform::FD_CONNECT;
using platform::FD_READ;
using platform::FD_WRITE;
using platform::INVALID_SOCKET;
using platform::LookUpHostAddress;
using platform::SOCKET;
using platform::SOCKET_ERROR;
using platform::WSAAsyncSelect;
using platform::WSACleanup;
using platform::WSADATA;
using platform::WSAECONNREFUSED;
using platform::WSAENOTSOCK;
using platform::WSAEWOULDBLOCK;
using platform::WSAGetLastError;
using platform::WSAHOST_NOT_FOUND;
using platform::WSANOTINITIALISED;
using platform::WSASetLastError;
using platform::WSAStartup;
using platform::WSAVERNOTSUPPORTED;

// Drives the socket layer from both ends: the fixture holds one Winsock handle whose notices
// arrive at a test window, and a Listener plays the peer with plain POSIX calls. A test selects
// notices, connects, lets the peer act, pumps the message queue and compares the notices taken
// with the exact list expected. Waiting comes first and draining the queue second, so that a
// surplus notice is caught as well as a lacking one. The last test needs no fixture, as the
// address helpers work without WSAStartup.
constexpr UINT kNotice = WM_USER + 61;

// A loopback listener with a small receive buffer, so that a peer that does not read fills up fast.
class Listener {
public:
    // Binds to port 0, so the kernel picks a free port, and reads it back with getsockname. The
    // receive buffer is set before listen because accepted connections take their size from the
    // listening socket.
    Listener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int small = 4096;
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd_, 1);
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    // A test that closes the peer itself must set it to -1, or the descriptor would be closed
    // twice.
    ~Listener() {
        if (peer >= 0) {
            ::close(peer);
        }
        ::close(fd_);
    }
    // Blocks until a connection is there, so it is called after the connect has been started.
    void Accept() { peer = ::accept(fd_, nullptr, nullptr); }
    // Closes the listener's port, so that a connect to it is refused.
    void Stop() {
        ::close(fd_);
        // A fresh, unbound socket takes the place of the closed one, which leaves the destructor a
        // descriptor to close.
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    }

    int port = 0;
    int peer = -1;

private:
    int fd_ = -1;
};

// The port is turned into network order here; inet_addr already returns its address that way.
sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = platform::inet_addr("127.0.0.1");
    return address;
}

class Winsock : public ::testing::Test {
protected:
    void SetUp() override {
        WSADATA data{};
        ASSERT_EQ(WSAStartup(MAKEWORD(1, 1), &data), 0);
        EXPECT_EQ(data.wVersion, MAKEWORD(1, 1));
        s_ = platform::socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_NE(s_, INVALID_SOCKET);
        EXPECT_GT(s_, SOCKET{1}) << "0 and 1 mean the driver's own requests";
    }
    // The last WSACleanup closes the sockets still open, so s_ needs no closesocket.
    void TearDown() override { WSACleanup(); }

    // Starts a connect with every notice selected, as the driver does after FD_CONNECT.
    void ConnectSelected(int port, LONG events) {
        ASSERT_EQ(WSAAsyncSelect(s_, window_.GetSafeHwnd(), kNotice, events), 0);
        const sockaddr_in address = Loopback(port);
        // With notices selected the socket does not block, and connect reports WSAEWOULDBLOCK even
        // when the kernel settles the connection at once. The outcome comes only as FD_CONNECT.
        EXPECT_EQ(platform::connect(s_, reinterpret_cast<const sockaddr*>(&address), sizeof address),
                  SOCKET_ERROR);
        EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
    }

    // The notices received so far as event | error << 16, and forgets them.
    std::vector<LPARAM> Take() {
        std::vector<LPARAM> events;
        for (const Received& r : window_.received) {
            EXPECT_EQ(r.msg, kNotice);
            EXPECT_EQ(r.wParam, s_);
            events.push_back(r.lParam);
        }
        window_.received.clear();
        return events;
    }

    // Counts the notices since the last Take, not since the start of the test.
    bool WaitFor(std::size_t count) {
        return PumpUntil([&] { return window_.received.size() >= count; });
    }

    TestWindow window_;
    SOCKET s_ = INVALID_SOCKET;
};

TEST_F(Winsock, ConnectNoticeThenWriteOnce) {
    Listener listener;
    ConnectSelected(listener.port, FD_CONNECT | FD_WRITE | FD_READ | FD_CLOSE);
    listener.Accept();
    // One successful connect posts both notices, FD_CONNECT before FD_WRITE.
    ASSERT_TRUE(WaitFor(2));
    DrainQueue();
    EXPECT_EQ(Take(), (std::vector<LPARAM>{FD_CONNECT, FD_WRITE}));
    EXPECT_EQ(platform::send(s_, "abc", 3, 0), 3);
    DrainQueue();
    EXPECT_TRUE(Take().empty()) << "a send that went through brings no FD_WRITE";
}

TEST_F(Winsock, RefusedConnectCarriesItsErrorAndNothingElse) {
    Listener listener;
    const int port = listener.port;
    listener.Stop();
    ConnectSelected(port, FD_CONNECT | FD_WRITE | FD_READ | FD_CLOSE);
    ASSERT_TRUE(WaitFor(1));
    DrainQueue();
    // The low word holds the event and the high word the error. A failed connect must not bring
    // FD_WRITE or FD_CLOSE, though both are selected.
    EXPECT_EQ(Take(), (std::vector<LPARAM>{FD_CONNECT | (WSAECONNREFUSED << 16)}));
}

TEST_F(Winsock, ReadNoticeOnlyAgainAfterRecv) {
    Listener listener;
    ConnectSelected(listener.port, FD_CONNECT | FD_READ | FD_CLOSE);
    listener.Accept();
    ASSERT_TRUE(WaitFor(1));
    Take();
    ASSERT_EQ(::send(listener.peer, "0123456789", 10, 0), 10);
    ASSERT_TRUE(WaitFor(1));
    ::send(listener.peer, "ABCDEFGHIJ", 10, 0);
    // The second ten bytes arrive while FD_READ is still unanswered, so they must not cause a
    // notice of their own.
    DrainQueue();
    EXPECT_EQ(Take(), (std::vector<LPARAM>{FD_READ})) << "no second FD_READ before recv";
    char buffer[64];
    // Takes 4 of the 20 bytes sent. The 16 left make the socket readable as soon as this recv arms
    // the notice again.
    EXPECT_EQ(platform::recv(s_, buffer, 4, 0), 4);
    ASSERT_TRUE(WaitFor(1)) << "data remains: another FD_READ";
    EXPECT_EQ(Take(), (std::vector<LPARAM>{FD_READ}));
    EXPECT_EQ(platform::recv(s_, buffer, sizeof buffer, 0), 16);
    DrainQueue();
    EXPECT_TRUE(Take().empty());
    // The connection is open but empty, which is an error from recv; the 0 at the end of the test
    // means that the peer has finished sending.
    EXPECT_EQ(platform::recv(s_, buffer, sizeof buffer, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
    ::shutdown(listener.peer, SHUT_WR);
    ASSERT_TRUE(WaitFor(1));
    DrainQueue();
    EXPECT_EQ(Take(), (std::vector<LPARAM>{FD_CLOSE}));
    EXPECT_EQ(platform::recv(s_, buffer, sizeof buffer, 0), 0);
}

TEST_F(Winsock, CloseComesAfterTheDataThePeerSent) {
    Listener listener;
    ConnectSelected(listener.port, FD_CONNECT | FD_READ | FD_CLOSE);
    listener.Accept();
    ASSERT_TRUE(WaitFor(1));
    Take();
    ::send(listener.peer, "bye", 3, 0);
    ::close(listener.peer);
    listener.peer = -1;
    // Data and end of stream are both waiting, yet only FD_READ may come: the close is found when
    // the socket is looked at again after recv.
    ASSERT_TRUE(WaitFor(1));
    DrainQueue();
    EXPECT_EQ(Take(), (std::vector<LPARAM>{FD_READ}));
    char buffer[8];
    EXPECT_EQ(platform::recv(s_, buffer, sizeof buffer, 0), 3);
    ASSERT_TRUE(WaitFor(1));
    EXPECT_EQ(Take(), (std::vector<LPARAM>{FD_CLOSE}));
}

TEST_F(Winsock, WriteNoticeAfterABlockedSendOnceThePeerReads) {
    Listener listener;
    ConnectSelected(listener.port, FD_CONNECT | FD_WRITE | FD_READ | FD_CLOSE);
    listener.Accept();
    ASSERT_TRUE(WaitFor(2));
    Take();
    const std::string chunk(65536, 'x');
    std::size_t sent = 0;
    int result = 0;
    // Sends until the peer's small receive buffer and the local send buffer are full. The limit of
    // 64 MiB ends the test if the send never blocks.
    while ((result = platform::send(s_, chunk.data(), static_cast<int>(chunk.size()), 0)) > 0) {
        sent += static_cast<std::size_t>(result);
        ASSERT_LT(sent, 64u << 20) << "the send never blocked";
    }
    EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
    DrainQueue();
    EXPECT_TRUE(Take().empty()) << "no FD_WRITE while the peer reads nothing";
    std::size_t drained = 0;
    char buffer[65536];
    // Reads for the peer between rounds of the message queue. MSG_DONTWAIT keeps an empty peer
    // from stopping the pump, which has to run for the FD_WRITE to arrive.
    ASSERT_TRUE(PumpUntil([&] {
        const ssize_t n = ::recv(listener.peer, buffer, sizeof buffer, MSG_DONTWAIT);
        drained += n > 0 ? static_cast<std::size_t>(n) : 0;
        return !window_.received.empty();
    }));
    DrainQueue();
    EXPECT_EQ(Take(), (std::vector<LPARAM>{FD_WRITE}));
    EXPECT_GT(platform::send(s_, "y", 1, 0), 0);
}

TEST_F(Winsock, CallsThatCannotWorkSayWhy) {
    char byte = 0;
    // The table holds only s_ at this point, so any other number is unknown.
    const SOCKET unknown = s_ + 1000;
    EXPECT_EQ(platform::recv(unknown, &byte, 1, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
    EXPECT_EQ(platform::send(unknown, &byte, 1, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
    EXPECT_EQ(closesocket(s_), 0);
    EXPECT_EQ(closesocket(s_), SOCKET_ERROR) << "a handle is never reused";
    EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);

    WSADATA data{};
    // Major version 0 is refused and does not count as a startup, so it needs no WSACleanup.
    EXPECT_EQ(WSAStartup(MAKEWORD(0, 9), &data), WSAVERNOTSUPPORTED);
    // A version above the highest is accepted and answered with 2.2. This is the second startup
    // after the one in SetUp, so the first WSACleanup leaves the layer running and the second
    // shuts it down.
    EXPECT_EQ(WSAStartup(MAKEWORD(3, 0), &data), 0);
    EXPECT_EQ(data.wVersion, MAKEWORD(2, 2));
    EXPECT_EQ(WSACleanup(), 0);
    EXPECT_EQ(WSACleanup(), 0);
    EXPECT_EQ(platform::socket(AF_INET, SOCK_STREAM, 0), INVALID_SOCKET);
    EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
    EXPECT_EQ(WSACleanup(), SOCKET_ERROR);
    WSAStartup(MAKEWORD(1, 1), &data); // for TearDown
}

TEST(WinsockAddresses, DottedAddressesAndNames) {
    EXPECT_EQ(platform::inet_addr("127.0.0.1"), htonl(0x7F000001));
    EXPECT_EQ(platform::inet_addr("10.1.2.3"), htonl(0x0A010203));
    for (const char* notAnAddress : {"", "host.example", "1.2.3.4.5", "300.1.1.1"}) {
        EXPECT_EQ(platform::inet_addr(notAnAddress), INADDR_NONE) << notAnAddress;
    }
    EXPECT_EQ(LookUpHostAddress("localhost"), htonl(0x7F000001));
    // Clears the error, so that the value checked below must come from the failed lookup.
    WSASetLastError(0);
    EXPECT_FALSE(LookUpHostAddress(""));
    EXPECT_EQ(WSAGetLastError(), WSAHOST_NOT_FOUND);
}

} // namespace
