// telnet_filter.h: the telnet side of a TCP/IP line whose port is a telnet port (23, 2000 to 2999).
// Received bytes lose the host's option negotiation, which is answered (echo and suppress-go-ahead
// accepted from the host; terminal type "VT220" and an 80 x 24 window offered by the driver, every
// other option refused), CR NUL becomes CR and IAC IAC one 0xFF; bytes to send have every 0xFF
// doubled. One filter lives for a whole connection, so an option agreed once is not asked again.
#pragma once

#include "platform/core/wintypes.h"

#include <array>
#include <span>
#include <vector>

class TelnetFilter {
public:
    static constexpr std::size_t kReplyBufferSize = 3072;
    static constexpr std::size_t kSubnegotiationSize = 80;

    static bool IsTelnetPort(int port) { return port == 23 || (port >= 2000 && port <= 2999); }

    // Filters one batch of received bytes: the data is appended to `data`; the answers to be sent
    // at once (window size, terminal type) to `now`; the other answers collect in Replies(), to be
    // sent after the batch.
    void Receive(std::span<const BYTE> bytes, std::vector<BYTE>& data, std::vector<BYTE>& now);
    // Answers waiting to be sent; the caller erases what went out.
    std::vector<BYTE>& Replies() { return replies_; }

    // Appends the bytes with every 0xFF doubled.
    static void Escape(std::span<const BYTE> bytes, std::vector<BYTE>& out);

private:
    enum State {
        kData = 0,
        kCommand = 1,
        kWill = 2,
        kWont = 3,
        kDo = 4,
        kDont = 5,
        kSub = 7,
        kSubIac = 8,
        kAfterCr = 10
    };

    void Data(BYTE c, std::vector<BYTE>& data);
    void Reply(BYTE verb, BYTE option);
    void StoreSub(BYTE c);
    void EndSubnegotiation(std::vector<BYTE>& now);

    int state_ = kData;
    std::array<bool, 256> hostWill_{}; // options we asked the host to do (DO sent)
    std::array<bool, 256> weDo_{};     // options we offered (WILL sent)
    std::vector<BYTE> replies_;
    std::vector<BYTE> sub_;
};
