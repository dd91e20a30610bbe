// modem_peer.h: the far end of a call of the scripted modem: where the bytes go once the modem is
// online. A byte sink kept by the test, or a TCP connection to a peer on the loopback (the Python
// test host). Send and Receive run on the modem's thread; the sink's test-side calls on any thread.
#pragma once

#include <mutex>
#include <string>
#include <string_view>

namespace lumotest {

class ModemPeer {
public:
    virtual ~ModemPeer() = default;
    virtual void Send(std::string_view bytes) = 0;
    // What the far end has sent since the last call, without waiting.
    virtual std::string Receive() = 0;
    // Whether the far end has ended the call.
    virtual bool Closed() = 0;
};

class ByteSinkPeer : public ModemPeer {
public:
    void Send(std::string_view bytes) override;
    std::string Receive() override;
    bool Closed() override;

    // Test side: everything the computer sent over the call so far; bytes for the computer; the
    // far end hanging up.
    std::string Sent() const;
    void Push(std::string_view bytes);
    void Close();

private:
    mutable std::mutex mutex_;
    std::string sent_;
    std::string toComputer_;
    bool closed_ = false;
};

class TcpPeer : public ModemPeer {
public:
    // Connects to 127.0.0.1:port; a failed connection is a closed peer.
    explicit TcpPeer(int port);
    ~TcpPeer() override;
    TcpPeer(const TcpPeer&) = delete;
    TcpPeer& operator=(const TcpPeer&) = delete;

    void Send(std::string_view bytes) override;
    std::string Receive() override;
    bool Closed() override { return fd_ < 0; }

private:
    void Drop();

    int fd_ = -1;
};

} // namespace lumotest
