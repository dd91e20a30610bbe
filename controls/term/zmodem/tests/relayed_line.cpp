// relayed_line.cpp: our end of a relayed line and the peer behind it (relayed_line.h).
#include "controls/term/zmodem/tests/relayed_line.h"

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

namespace term::test {

// Joins one of the terminal's links to a peer program, with a fault relay carrying the bytes
// between them. The link's write sink leads to Write, which blocks until the pipe has taken
// everything, while its idle step leads to Pull, which must not block, so only the reading
// descriptor is made non-blocking. Both callbacks hold this object's address, so it has to stay in
// place. RelayedLine builds the link, the peer and then the relay, and End takes them down in an
// order of its own.
HostLine::HostLine(int readFd, int writeFd) : readFd_(readFd), writeFd_(writeFd) {
    ::fcntl(readFd_, F_SETFL, ::fcntl(readFd_, F_GETFL) | O_NONBLOCK);
    link_.SetWriteSink([this](const char* bytes, int count) { Write(bytes, count); });
    link_.SetIdleStep([this] { Pull(); });
}

HostLine::~HostLine() {
    ::close(readFd_);
    ::close(writeFd_);
}

void HostLine::Write(const char* bytes, int count) {
    while (count > 0) {
        const ssize_t n = ::write(writeFd_, bytes, static_cast<std::size_t>(count));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return; // the line is gone; the host link reports no write failures
        }
        bytes += n;
        count -= static_cast<int>(n);
    }
}

void HostLine::Pull() {
    GFQueueStatus status;
    link_.GetQueueStatus(status);
    // Only what the ring can still hold is read; the rest waits in the pipe.
    const int room = SRHostLink::kRingSize - 1 - status.inputCount;
    char buffer[SRHostLink::kRingSize];
    // A full ring gives -1 without reading, so that it is not taken for the 0 that marks the
    // line's end.
    const ssize_t n = room > 0 ? ::read(readFd_, buffer, static_cast<std::size_t>(room)) : -1;
    if (n > 0) {
        link_.PutHostData(buffer, static_cast<int>(n));
    } else if (n == 0) {
        ended_ = true;
    }
    // The count dates from before the read, but a read that found the end added nothing. If bytes
    // are still unread, ended_ stays set and a later pull closes the link.
    if (ended_ && status.inputCount == 0) {
        link_.Close();
    }
}

RelayedLine::RelayedLine(Link kind, const std::vector<std::string>& peerArgs,
                         const std::filesystem::path& peerFolder, const LineFaults& toPeer,
                         const LineFaults& toUs) {
    int toPeerPipe[2];
    int fromPeerPipe[2];
    // Close-on-exec keeps the peer from inheriting the far ends. With a copy of its own input's
    // writing end, it would never see that input end.
    if (::pipe2(toPeerPipe, O_CLOEXEC) != 0 || ::pipe2(fromPeerPipe, O_CLOEXEC) != 0) {
        // No port or relay exists after this return, so Ready() has to be checked before Port() is
        // used.
        ready_ = false;
        return;
    }
    int ourRead = -1;
    int ourWrite = -1;
    if (kind == Link::Host) {
        int up[2];
        int down[2];
        ready_ = ::pipe2(up, O_CLOEXEC) == 0 && ::pipe2(down, O_CLOEXEC) == 0;
        // The link reads from down and writes to up, and HostLine closes these two ends; the other
        // two go to the relay.
        host_ = std::make_unique<HostLine>(down[0], up[1]);
        ourRead = up[0];
        ourWrite = down[1];
        port_ = std::make_unique<GFSerial>(&host_->Link());
    } else {
        int master = -1;
        int slave = -1;
        char name[128];
        ready_ = ::openpty(&master, &slave, name, nullptr, nullptr) == 0;
        ::fcntl(master, F_SETFD, FD_CLOEXEC);
        // The link finds port 9 through the registry, so the pseudo-terminal's name must be there
        // before the link is constructed.
        RegisterCom9(name);
        serial_ = std::make_unique<SRComWin32>(9, 1 << 20, 1 << 16);
        ready_ = ready_ && serial_->Status() == 0;
        ::close(slave); // the link opened the device itself
        // The master side carries both directions, so the relay gets the same descriptor twice.
        ourRead = ourWrite = master;
        port_ = std::make_unique<GFSerial>(serial_.get());
    }
    // The peer gets duplicates of these two ends, and ours are closed afterwards. A writing end
    // left open here would hide the end of the peer's output from the relay.
    peer_ = StartPeer(peerArgs, peerFolder, toPeerPipe[0], fromPeerPipe[1]);
    ready_ = ready_ && peer_.pid > 0;
    ::close(toPeerPipe[0]);
    ::close(fromPeerPipe[1]);
    relay_ = std::make_unique<FaultRelay>(ourRead, ourWrite, fromPeerPipe[0], toPeerPipe[1], toPeer, toUs);
}

int RelayedLine::End(int* faults, int peerWaitMs) {
    // The port uses the link beneath it, so it goes first. The relay stays until the peer has
    // ended, so it can still carry bytes during the wait, and its fault count is read before it is
    // destroyed.
    port_.reset();
    host_.reset();
    serial_.reset();
    const int code = peer_.Wait(peerWaitMs);
    if (faults != nullptr) {
        *faults = relay_->Faults();
    }
    relay_.reset();
    return code;
}

} // namespace term::test
