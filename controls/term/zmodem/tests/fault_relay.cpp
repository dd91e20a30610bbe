// fault_relay.cpp: the relay's loop and its faults (fault_relay.h).
#include "controls/term/zmodem/tests/fault_relay.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <random>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace term::test {
namespace {

// Reading stops while this much waits for a slow reader on the other side.
constexpr std::size_t kHighWater = 1 << 16;

// One way through the relay. Bytes read from one descriptor pass the faults into pending, and
// those from sent onwards still wait to be written. Once reading is false no more input comes;
// once done is true nothing more is written.
struct Direction {
    int from = -1;
    int to = -1;
    LineFaults faults;
    std::string pending;
    std::size_t sent = 0; // of pending, already written on
    std::size_t count = 0;
    bool reading = true;
    bool done = false;
    std::mt19937 random;
    int headers = 0;
    int headerState = 0; // 1 after a pad, 2 after a pad and ZDLE
    int spoilIn = -1;

    std::uint32_t Next() { return static_cast<std::uint32_t>(random()); }
    std::size_t Waiting() const { return pending.size() - sent; }

    // The byte as it goes on, or -1 when it is lost; counts what it spoils in faults.
    int Pass(unsigned char byte, std::atomic<int>& spoilt) {
        // Lost bytes are counted too, so dropAt and cutAt are offsets in the stream as it was
        // sent, not as it arrives.
        const std::size_t at = count++;
        // With dropAt 150,000 and dropCount 3,000, bytes 150,000 to 152,999 are lost. The whole
        // burst counts as one fault, at its first byte.
        if (faults.dropCount > 0 && at >= faults.dropAt && at < faults.dropAt + faults.dropCount) {
            if (at == faults.dropAt) {
                ++spoilt;
            }
            return -1;
        }
        // A second pad keeps the state at 1, so both "**" before a hex header and the single "*"
        // of a binary one lead on to the ZDLE.
        if (byte == '*') {
            headerState = 1;
        } else if (headerState == 1 && byte == 0x18) {
            headerState = 2;
        } else {
            if (headerState == 2 && byte >= 'A' && byte <= 'C' && ++headers == faults.spoilHeader) {
                spoilIn = 2; // the frame type's second byte: the header's check must fail
            }
            headerState = 0;
        }
        int out = byte;
        // The countdown starts on the format byte itself: 2 becomes 1 there, 1 becomes 0 on the
        // next byte, and the byte after that is flipped. It then rests at -1.
        if (spoilIn >= 0 && spoilIn-- == 0) {
            out ^= 0x01;
            ++spoilt;
        }
        // One draw is made per byte that gets here, so the bytes hit depend on the seed and the
        // stream and not on how reads split it.
        if (faults.corruptOneIn > 0 && Next() % static_cast<std::uint32_t>(faults.corruptOneIn) == 0) {
            // The mask runs from 1 to 255; a zero would leave the byte as it was and still count a
            // fault.
            out ^= static_cast<int>(1 + Next() % 255);
            ++spoilt;
        }
        return out;
    }
};

void SetNonBlocking(int fd) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

} // namespace

FaultRelay::FaultRelay(int ourRead, int ourWrite, int peerRead, int peerWrite, LineFaults toPeer,
                       LineFaults toUs) {
    // Applies to the whole process. Writing to an end that has closed then returns an error, which
    // Run handles, instead of killing the test. The pipe below must exist before the thread
    // starts, as Run polls it.
    std::signal(SIGPIPE, SIG_IGN);
    (void)::pipe2(wake_, O_CLOEXEC);
    thread_ = std::thread([=, this] { Run(ourRead, ourWrite, peerRead, peerWrite, toPeer, toUs); });
}

// The byte wakes Run from a poll that has no time-out. The pipe is closed only after the join,
// since the thread uses it until then.
FaultRelay::~FaultRelay() {
    const char stop = 1;
    (void)::write(wake_[1], &stop, 1);
    thread_.join();
    ::close(wake_[0]);
    ::close(wake_[1]);
}

void FaultRelay::Run(int ourRead, int ourWrite, int peerRead, int peerWrite, LineFaults toPeer,
                     LineFaults toUs) {
    // A set, because a pseudo-terminal's master is passed as both read and write end. The erase in
    // the close helper then makes sure that each descriptor is closed once.
    std::set<int> open = {ourRead, ourWrite, peerRead, peerWrite};
    for (const int fd : open) {
        SetNonBlocking(fd);
    }
    auto close = [&open](int fd) {
        if (open.erase(fd) > 0) {
            ::close(fd);
        }
    };
    std::array<Direction, 2> directions;
    directions[0].from = ourRead;
    directions[0].to = peerWrite;
    directions[0].faults = toPeer;
    directions[1].from = peerRead;
    directions[1].to = ourWrite;
    directions[1].faults = toUs;
    for (Direction& d : directions) {
        d.random.seed(d.faults.seed);
    }
    std::vector<char> buffer(kHighWater);
    for (;;) {
        // At most a read and a write for each direction, plus the wake pipe.
        std::array<pollfd, 5> fds{};
        std::array<std::pair<Direction*, bool>, 5> roles{}; // which direction, and whether to read
        int n = 0;
        for (Direction& d : directions) {
            // The limit is tested before a read, which can itself add 65,536 bytes, so at most
            // 131,071 bytes wait.
            if (d.reading && d.Waiting() < kHighWater) {
                fds[n] = {d.from, POLLIN, 0};
                roles[n++] = {&d, true};
            }
            if (d.Waiting() > 0 && !d.done) {
                fds[n] = {d.to, POLLOUT, 0};
                roles[n++] = {&d, false};
            }
        }
        if (n == 0) {
            break;
        }
        fds[n] = {wake_[0], POLLIN, 0};
        if (::poll(fds.data(), static_cast<nfds_t>(n + 1), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        if (fds[n].revents != 0) {
            break;
        }
        for (int i = 0; i < n && !cut_; ++i) {
            if (fds[i].revents == 0) {
                continue;
            }
            Direction& d = *roles[i].first;
            if (roles[i].second) {
                const ssize_t got = ::read(d.from, buffer.data(), buffer.size());
                if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
                    continue;
                }
                // Besides the end of the stream this takes in errors, such as the EIO that Linux
                // gives on a master whose terminal side has closed. What is pending is still
                // delivered.
                if (got <= 0) {
                    d.reading = false;
                    continue;
                }
                for (ssize_t k = 0; k < got && !cut_; ++k) {
                    if (d.faults.cutAt > 0 && d.count >= d.faults.cutAt) {
                        cut_ = true;
                        break;
                    }
                    const int out = d.Pass(static_cast<unsigned char>(buffer[k]), faults_);
                    // After a failed write the input is still read and counted but thrown away, so
                    // the sender doesn't block on a full line.
                    if (out >= 0 && !d.done) {
                        d.pending.push_back(static_cast<char>(out));
                    }
                }
            } else {
                const ssize_t put = ::write(d.to, d.pending.data() + d.sent, d.Waiting());
                if (put < 0 && (errno == EAGAIN || errno == EINTR)) {
                    continue;
                }
                if (put <= 0) {
                    d.pending.clear();
                    d.sent = 0;
                    d.done = true;
                    continue;
                }
                // Written bytes are dropped from the front only now and then: moving the rest down
                // after every write would cost the relay more than the transfers it carries.
                d.sent += static_cast<std::size_t>(put);
                if (d.sent == d.pending.size() || d.sent >= kHighWater) {
                    d.pending.erase(0, d.sent);
                    d.sent = 0;
                }
            }
        }
        // The cut counts as one fault. Leaving here drops what is still pending and closes every
        // descriptor below, so both sides see the line end.
        if (cut_) {
            ++faults_;
            break;
        }
        for (Direction& d : directions) {
            // The source has ended and everything was delivered, so closing the far descriptor
            // passes the end on.
            if (!d.reading && d.Waiting() == 0 && !d.done) {
                d.done = true;
                // A descriptor both directions use (a pseudo-terminal's master) waits for the end.
                if (d.to != directions[0].from && d.to != directions[1].from) {
                    close(d.to);
                }
            }
        }
    }
    // Walks a copy, because close erases from open while the loop runs.
    for (const int fd : std::set<int>(open)) {
        close(fd);
    }
}

} // namespace term::test
