// fault_relay.h: a relay between our end of a line and a peer that spoils the bytes on their way:
// it corrupts bytes at random with a given rate, drops a burst, spoils the n-th header one side
// sends, or cuts the line. It runs on a thread of its own, moving bytes each way through buffers so
// that neither side can block the other, and ends when both sides have closed (or on a cut).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>

namespace term::test {

// What happens to the bytes of one direction.
struct LineFaults {
    int corruptOneIn = 0;      // each byte is corrupted with chance 1 in this (0: never)
    std::size_t dropAt = 0;    // a burst of dropCount bytes from this byte on is lost
    std::size_t dropCount = 0; //
    int spoilHeader = 0;       // the n-th header (counted from 1) arrives with a bad byte (0: none)
    std::size_t cutAt = 0;     // after this many bytes the line is cut both ways (0: never)
    std::uint32_t seed = 1;
};

class FaultRelay {
public:
    // Our side reads ourRead and writes ourWrite (the same descriptor for a pseudo-terminal's
    // master); the peer's side likewise. The relay owns the four descriptors.
    FaultRelay(int ourRead, int ourWrite, int peerRead, int peerWrite, LineFaults toPeer, LineFaults toUs);
    ~FaultRelay();
    FaultRelay(const FaultRelay&) = delete;
    FaultRelay& operator=(const FaultRelay&) = delete;

    // Bytes corrupted or dropped, and headers spoilt, so far (both directions).
    int Faults() const { return faults_; }
    bool WasCut() const { return cut_; }

private:
    void Run(int ourRead, int ourWrite, int peerRead, int peerWrite, LineFaults toPeer, LineFaults toUs);

    int wake_[2] = {-1, -1};
    std::atomic<int> faults_{0};
    std::atomic<bool> cut_{false};
    std::thread thread_;
};

} // namespace term::test
