// relayed_line.h: one transfer's line for the tests and benchmarks against lrzsz: our end on one of
// the terminal's links (its host link, fed by an idle step as the control feeds it, or its serial
// link over a pseudo-terminal), a fault relay, and the peer behind it on pipes.
#pragma once

#include "controls/term/core/gf_serial.h"
#include "controls/term/core/sr_com_win32.h"
#include "controls/term/core/sr_host_link.h"
#include "controls/term/zmodem/tests/fault_relay.h"
#include "controls/term/zmodem/tests/peer_rig.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace term::test {

enum class Link { Host, Serial };

// The terminal's host link over a pair of descriptors: its idle step pulls what the ring has room
// for, as the control's idle pump does, and closes the link at the line's end once all is read.
class HostLine {
public:
    HostLine(int readFd, int writeFd);
    ~HostLine();
    HostLine(const HostLine&) = delete;
    HostLine& operator=(const HostLine&) = delete;
    SRHostLink& Link() { return link_; }

private:
    void Write(const char* bytes, int count);
    void Pull();

    SRHostLink link_;
    int readFd_;
    int writeFd_;
    bool ended_ = false;
};

class RelayedLine {
public:
    // The serial link takes the port COM9 of the registry the caller has set up.
    RelayedLine(Link kind, const std::vector<std::string>& peerArgs, const std::filesystem::path& peerFolder,
                const LineFaults& toPeer, const LineFaults& toUs);
    RelayedLine(const RelayedLine&) = delete;
    RelayedLine& operator=(const RelayedLine&) = delete;

    // Whether the line, the relay and the peer all started.
    bool Ready() const { return ready_; }
    GFSerial& Port() { return *port_; }
    // Closes our end and waits for the peer at most peerWaitMs; its exit code. The relay's count of
    // faults it made.
    int End(int* faults = nullptr, int peerWaitMs = 120000);

private:
    bool ready_ = true;
    std::unique_ptr<HostLine> host_;
    std::unique_ptr<SRComWin32> serial_;
    std::unique_ptr<GFSerial> port_;
    std::unique_ptr<FaultRelay> relay_;
    Peer peer_;
};

} // namespace term::test
