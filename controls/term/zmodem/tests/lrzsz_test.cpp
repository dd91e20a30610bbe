// Transfers against Debian's lrzsz (sz and rz) as the peer, over pipes and over a raw
// pseudo-terminal pair whose our end is the terminal's serial link: batches with and without
// escaped control bytes, resumption both ways, cancels from either end and from closing the
// terminal, and a line that corrupts one byte in every 100 KiB.
#include "controls/term/core/gf_serial.h"
#include "controls/term/core/sr_com_win32.h"
#include "controls/term/zmodem/le_term_zmodem.h"
#include "controls/term/zmodem/tests/peer_rig.h"
#include "controls/term/zmodem/tests/peer_test.h"
#include "controls/term/zmodem/transfer_codes.h"
#include "controls/term/zmodem/transfer_dlg.h"

#include <QPushButton>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <pty.h>
#include <thread>
#include <unistd.h>

namespace term::test {
namespace {

namespace fs = std::filesystem;

enum class Line { Pipes, Pty };

// One connection to a peer: our link and the descriptors the peer gets.
class Connection {
public:
    explicit Connection(Line line) {
        if (line == Line::Pipes) {
            int toUs[2];
            int toPeer[2];
            EXPECT_EQ(::pipe2(toUs, O_CLOEXEC), 0);
            EXPECT_EQ(::pipe2(toPeer, O_CLOEXEC), 0);
            link_ = std::make_unique<FdLink>(toUs[0], toPeer[1]);
            peerIn_ = toPeer[0];
            peerOut_ = toUs[1];
        } else {
            int master = -1;
            int slave = -1;
            char name[128];
            EXPECT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
            ::fcntl(master, F_SETFD, FD_CLOEXEC);
            RegisterCom9(name);
            auto link = std::make_unique<SRComWin32>(9, 1 << 20, 1 << 16);
            EXPECT_EQ(link->Status(), 0);
            link_ = std::move(link);
            ::close(slave); // the link opened the device itself
            peerIn_ = peerOut_ = master;
            // Held until the end: a pseudo-terminal whose master closes drops what its slave has not
            // read yet, and the peer closes it as soon as it exits.
            heldMaster_ = ::fcntl(master, F_DUPFD_CLOEXEC, 3);
        }
        port_ = std::make_unique<GFSerial>(link_.get());
    }
    ~Connection() {
        ClosePeerEnds();
        if (heldMaster_ >= 0) {
            ::close(heldMaster_);
        }
    }

    Peer Start(const std::vector<std::string>& args, const fs::path& folder) {
        Peer peer = StartPeer(args, folder, peerIn_, peerOut_);
        ClosePeerEnds();
        return peer;
    }
    GFSerial& Port() { return *port_; }
    // A second descriptor on the peer's output, to put bytes on the line as if the peer sent them.
    int PeerOutputCopy() const { return ::fcntl(peerOut_, F_DUPFD_CLOEXEC, 3); }

private:
    void ClosePeerEnds() {
        if (peerIn_ >= 0) {
            ::close(peerIn_);
        }
        if (peerOut_ >= 0 && peerOut_ != peerIn_) {
            ::close(peerOut_);
        }
        peerIn_ = peerOut_ = -1;
    }

    std::unique_ptr<GFComLink> link_;
    std::unique_ptr<GFSerial> port_;
    int peerIn_ = -1;
    int peerOut_ = -1;
    int heldMaster_ = -1;
};

class Lrzsz : public PeerTest {
protected:
    std::unique_ptr<LETermZmodem> Zmodem(Connection& c) {
        auto z = std::make_unique<LETermZmodem>(HWND(), &c.Port(), &monitor_);
        z->SetTimeouts(3000, 500);
        return z;
    }

    // The three files of a batch, written into src with known times; their names.
    std::vector<std::string> MakeBatch() {
        std::string special;
        for (int i = 0; i < 300; ++i) {
            special += std::string("\x00\xFF\x18\x11\x13\x0D\x0A", 7);
        }
        WriteFileBytes(src() / "empty.dat", "");
        WriteFileBytes(src() / "name with spaces.dat", special);
        WriteFileBytes(src() / "pattern.bin", Patterned(256 * 301, 1));
        const std::vector<std::string> names = {"empty.dat", "name with spaces.dat", "pattern.bin"};
        for (std::size_t i = 0; i < names.size(); ++i) {
            SetFileTime(src() / names[i], 1'000'000'000 + static_cast<std::int64_t>(i) * 3601);
        }
        return names;
    }
    void ExpectSame(const std::string& name) {
        EXPECT_EQ(ReadFileBytes(dst() / name), ReadFileBytes(src() / name)) << name;
        EXPECT_EQ(FileTime(dst() / name), FileTime(src() / name)) << name;
    }
};

struct ReceiveCase {
    Line line;
    bool escape;
};

class LrzszReceive : public Lrzsz, public ::testing::WithParamInterface<ReceiveCase> {};

TEST_P(LrzszReceive, BatchOfThreeArrivesWhole) {
    const auto names = MakeBatch();
    Connection c(GetParam().line);
    std::vector<std::string> args = {"sz", "-q"};
    if (GetParam().escape) {
        args.push_back("-e");
    }
    args.insert(args.end(), names.begin(), names.end());
    Peer sz = c.Start(args, src());
    auto z = Zmodem(c);
    EXPECT_EQ(z->ReceiveFile(""), 0);
    EXPECT_EQ(sz.Wait(), 0);
    for (const auto& name : names) {
        ExpectSame(name);
    }
    EXPECT_EQ(monitor_.captions, (std::vector<std::string>{"1/3", "2/3", "3/3"}));
    EXPECT_EQ(monitor_.LastReceivedPath(), (dst() / "pattern.bin").string());
}

INSTANTIATE_TEST_SUITE_P(Lines, LrzszReceive,
                         ::testing::Values(ReceiveCase{Line::Pipes, false}, ReceiveCase{Line::Pipes, true},
                                           ReceiveCase{Line::Pty, false}, ReceiveCase{Line::Pty, true}));

class LrzszResume : public Lrzsz, public ::testing::WithParamInterface<bool> {};

// Half a file is completed from its end, an identical one skipped with the sender's time, and a
// longer one rewritten; with the default crash recovery and with the sender asking for it.
TEST_P(LrzszResume, ExistingFilesDecideWhatMoves) {
    const std::string whole = Patterned(40000, 7);
    WriteFileBytes(src() / "half.bin", whole);
    WriteFileBytes(src() / "same.bin", whole);
    WriteFileBytes(src() / "long.bin", whole.substr(0, 30000));
    for (const char* name : {"half.bin", "same.bin", "long.bin"}) {
        SetFileTime(src() / name, 1'100'000'000);
    }
    // The half file's first part is marked so that a rewrite from 0 would show.
    std::string half = whole.substr(0, 20000);
    half[0] = static_cast<char>(half[0] ^ 0x55);
    WriteFileBytes(dst() / "half.bin", half);
    WriteFileBytes(dst() / "same.bin", whole);
    SetFileTime(dst() / "same.bin", 1'000);
    WriteFileBytes(dst() / "long.bin", whole);

    Connection c(Line::Pipes);
    std::vector<std::string> args = {"sz", "-q"};
    if (GetParam()) {
        args.push_back("-r");
    }
    args.insert(args.end(), {"half.bin", "same.bin", "long.bin"});
    Peer sz = c.Start(args, src());
    auto z = Zmodem(c);
    z->SetCrashRecovery(GetParam() ? 0 : 1);
    EXPECT_EQ(z->ReceiveFile(""), 0);
    EXPECT_EQ(sz.Wait(), 0);
    EXPECT_EQ(ReadFileBytes(dst() / "half.bin"), half + whole.substr(20000));
    EXPECT_EQ(ReadFileBytes(dst() / "same.bin"), whole);
    EXPECT_EQ(FileTime(dst() / "same.bin"), 1'100'000'000);
    EXPECT_EQ(ReadFileBytes(dst() / "long.bin"), whole.substr(0, 30000));
}

INSTANTIATE_TEST_SUITE_P(Recovery, LrzszResume, ::testing::Bool());

struct SendCase {
    Line line;
    bool escape;            // the receiver escapes control bytes
    bool ourEscape = false; // we are set to escape them
};

class LrzszSend : public Lrzsz, public ::testing::WithParamInterface<SendCase> {};

TEST_P(LrzszSend, FileAndWildcardListReachRz) {
    const auto names = MakeBatch();
    WriteFileBytes(src() / "a1.txt", Patterned(5000, 3));
    WriteFileBytes(src() / "a2.txt", "second");
    SetFileTime(src() / "a1.txt", 1'200'000'000);
    SetFileTime(src() / "a2.txt", 1'200'000'100);
    Connection c(GetParam().line);
    std::vector<std::string> args = {"rz", "-q"};
    if (GetParam().escape) {
        args.push_back("-e");
    }
    Peer rz = c.Start(args, dst());
    auto z = Zmodem(c);
    z->SetUseWindow(0);
    z->SetEscapeControl(GetParam().ourEscape ? 1 : 0);
    const std::string spec = (src() / "pattern.bin").string() + ";" + (src() / "a*.txt").string() + "," +
                             (src() / "name with spaces.dat").string();
    EXPECT_EQ(z->SendFile(spec), 0);
    EXPECT_EQ(rz.Wait(), 0);
    for (const char* name : {"pattern.bin", "a1.txt", "a2.txt", "name with spaces.dat"}) {
        ExpectSame(name);
    }
    EXPECT_EQ(z->EscapeControl(), GetParam().escape || GetParam().ourEscape);
    EXPECT_EQ(monitor_.crcKind, LETransferMonitor::kCrc32Kind);
    // Only a receiver that does not escape by itself is told to with a ZSINIT.
    const auto& m = monitor_.messages;
    EXPECT_EQ(std::count(m.begin(), m.end(), "ZSINIT: Got ZACK"), GetParam().ourEscape && !GetParam().escape);
}

INSTANTIATE_TEST_SUITE_P(Lines, LrzszSend,
                         ::testing::Values(SendCase{Line::Pipes, false}, SendCase{Line::Pipes, true},
                                           SendCase{Line::Pty, false}, SendCase{Line::Pty, true},
                                           SendCase{Line::Pipes, false, true},
                                           SendCase{Line::Pipes, true, true}));

TEST_F(Lrzsz, WindowedSendReachesRz) {
    WriteFileBytes(src() / "big.bin", Patterned(300000, 9));
    Connection c(Line::Pipes);
    Peer rz = c.Start({"rz", "-q"}, dst());
    auto z = Zmodem(c);
    EXPECT_EQ(z->SendFile((src() / "big.bin").string()), 0);
    EXPECT_EQ(rz.Wait(), 0);
    ExpectSame("big.bin");
}

TEST_F(Lrzsz, SpecificationMatchingNothingEndsNothingSent) {
    Connection c(Line::Pipes);
    Peer rz = c.Start({"rz", "-q"}, dst());
    auto z = Zmodem(c);
    EXPECT_EQ(z->SendFile((src() / "nothing*.bin").string()), kXferNothingSent);
    rz.Wait();
    EXPECT_TRUE(fs::is_empty(dst()));
}

TEST_F(Lrzsz, ResumeSendCompletesPartialFileAtRz) {
    const std::string whole = Patterned(60000, 5);
    WriteFileBytes(src() / "part.bin", whole);
    std::string partial = whole.substr(0, 25000);
    partial[10] = static_cast<char>(partial[10] ^ 0x33); // shows that the start was not sent again
    WriteFileBytes(dst() / "part.bin", partial);
    Connection c(Line::Pipes);
    Peer rz = c.Start({"rz", "-q", "-r"}, dst());
    auto z = Zmodem(c);
    z->SetUseWindow(0);
    z->SetResumeSend(1);
    EXPECT_EQ(z->SendFile((src() / "part.bin").string()), 0);
    EXPECT_EQ(rz.Wait(), 0);
    EXPECT_EQ(ReadFileBytes(dst() / "part.bin"), partial + whole.substr(25000));
}

// Ends each way: our Cancel, the terminal closing, the peer cancelling.
TEST_F(Lrzsz, CancelDuringReceiveKeepsPartialFile) {
    WriteFileBytes(src() / "big.bin", Patterned(3'000'000, 2));
    Connection c(Line::Pipes);
    Peer sz = c.Start({"sz", "-q", "big.bin"}, src());
    monitor_.onCheck = [](LETransferMonitor& m) {
        if (m.position > 100'000) {
            m.cancelStatus = kXferCancelled;
        }
    };
    auto z = Zmodem(c);
    EXPECT_EQ(z->ReceiveFile(""), kXferCancelled);
    EXPECT_NE(sz.Wait(), 0);
    ASSERT_TRUE(fs::exists(dst() / "big.bin"));
    const auto size = fs::file_size(dst() / "big.bin");
    EXPECT_GT(size, 100'000u);
    EXPECT_LT(size, 3'000'000u);
}

// The dialog's Cancel button, pressed by a window timer that runs inside the transfer's waits.
TEST_F(Lrzsz, DialogCancelDuringReceive) {
    class Presser : public MessageWindow {
    public:
        explicit Presser(CTransferDlg& dlg) : dlg_(dlg) { SetTimer(1, 300); }
        LRESULT WindowProc(UINT msg, WPARAM, LPARAM) override {
            if (msg == WM_TIMER) {
                KillTimer(1);
                dlg_.findChild<QPushButton*>("2")->click();
            }
            return 0;
        }

    private:
        CTransferDlg& dlg_;
    };
    // Large enough that the transfer is still running when the timer fires on a fast, idle machine.
    WriteFileBytes(src() / "big.bin", Patterned(200'000'000, 4));
    Connection c(Line::Pipes);
    Peer sz = c.Start({"sz", "-q", "big.bin"}, src());
    CTransferDlg dlg;
    dlg.SetFolder(dst().string());
    dlg.show();
    Presser presser(dlg);
    LETermZmodem z(HWND(), &c.Port(), &dlg);
    z.SetTimeouts(3000, 500);
    EXPECT_EQ(z.ReceiveFile(""), kXferCancelled);
    EXPECT_NE(sz.Wait(), 0);
    EXPECT_LT(fs::file_size(dst() / "big.bin"), 200'000'000u);
}

TEST_F(Lrzsz, CancelDuringSendStopsRz) {
    WriteFileBytes(src() / "big.bin", Patterned(3'000'000, 2));
    Connection c(Line::Pipes);
    Peer rz = c.Start({"rz", "-q"}, dst());
    monitor_.onCheck = [](LETransferMonitor& m) {
        if (m.position > 100'000) {
            m.cancelStatus = kXferCancelled;
        }
    };
    auto z = Zmodem(c);
    z->SetUseWindow(0);
    EXPECT_EQ(z->SendFile((src() / "big.bin").string()), kXferCancelled);
    EXPECT_NE(rz.Wait(), 0);
    EXPECT_FALSE(fs::exists(dst() / "big.bin")); // rz removes its own partial file
}

TEST_F(Lrzsz, TerminalClosingEndsWithLinkError) {
    WriteFileBytes(src() / "big.bin", Patterned(3'000'000, 2));
    Connection c(Line::Pipes);
    Peer sz = c.Start({"sz", "-q", "big.bin"}, src());
    monitor_.onCheck = [](LETransferMonitor& m) {
        if (m.position > 100'000) {
            LETermZmodem::SetTerminalClosing(true);
        }
    };
    auto z = Zmodem(c);
    EXPECT_EQ(z->ReceiveFile(""), kXferLinkError);
    LETermZmodem::SetTerminalClosing(false);
    sz.Signal(SIGKILL);
    sz.Wait();
}

// The peer's cancel sequence in the middle of its data ends the receive, and nothing is sent back.
TEST_F(Lrzsz, PeerCancelEndsReceive) {
    WriteFileBytes(src() / "big.bin", Patterned(3'000'000, 2));
    Connection c(Line::Pipes);
    const int line = c.PeerOutputCopy();
    Peer sz = c.Start({"sz", "-q", "big.bin"}, src());
    bool cancelled = false;
    monitor_.onCheck = [&](LETransferMonitor& m) {
        if (m.position > 100'000 && !cancelled) {
            cancelled = true;
            const std::string cancel(10, '\x18');
            EXPECT_EQ(::write(line, cancel.data(), cancel.size()), 10);
        }
    };
    auto z = Zmodem(c);
    EXPECT_EQ(z->ReceiveFile(""), kXferRemoteCancel);
    ::close(line);
    sz.Signal(SIGKILL);
    sz.Wait();
}

// A relay between us and the peer that flips one byte in every 100 KiB each way.
class FlippingRelay {
public:
    FlippingRelay(int ourRead, int ourWrite, int peerRead, int peerWrite)
        : up_([=, this] { Pump(ourRead, peerWrite); }), down_([=, this] { Pump(peerRead, ourWrite); }) {}
    ~FlippingRelay() {
        up_.join();
        down_.join();
    }
    int Flips() const { return flips_; }

private:
    void Pump(int from, int to) {
        std::size_t count = 0;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(from, buffer, sizeof buffer);
            if (n <= 0) {
                break;
            }
            for (ssize_t i = 0; i < n; ++i) {
                if (++count % (100 * 1024) == 0) {
                    buffer[i] = static_cast<char>(buffer[i] ^ 0x21);
                    ++flips_;
                }
            }
            if (::write(to, buffer, static_cast<std::size_t>(n)) != n) {
                break;
            }
        }
        ::close(from);
        ::close(to);
    }
    std::atomic<int> flips_{0};
    std::thread up_;
    std::thread down_;
};

class LrzszNoisy : public Lrzsz, public ::testing::WithParamInterface<bool> {};

TEST_P(LrzszNoisy, CorruptedBytesAreSentAgain) {
    const bool weSend = GetParam();
    WriteFileBytes(src() / "noisy.bin", Patterned(450'000, 11));
    SetFileTime(src() / "noisy.bin", 1'300'000'000);
    int usToRelay[2];
    int relayToUs[2];
    int relayToPeer[2];
    int peerToRelay[2];
    ASSERT_EQ(::pipe2(usToRelay, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(relayToUs, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(relayToPeer, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(peerToRelay, O_CLOEXEC), 0);
    Peer peer = StartPeer(weSend ? std::vector<std::string>{"rz", "-q"}
                                 : std::vector<std::string>{"sz", "-q", "noisy.bin"},
                          weSend ? dst() : src(), relayToPeer[0], peerToRelay[1]);
    ::close(relayToPeer[0]);
    ::close(peerToRelay[1]);
    {
        FlippingRelay relay(usToRelay[0], relayToUs[1], peerToRelay[0], relayToPeer[1]);
        {
            FdLink link(relayToUs[0], usToRelay[1]);
            GFSerial port(&link);
            LETermZmodem z(HWND(), &port, &monitor_);
            z.SetTimeouts(3000, 500);
            z.SetUseWindow(0);
            EXPECT_EQ(weSend ? z.SendFile((src() / "noisy.bin").string()) : z.ReceiveFile(""), 0);
            EXPECT_EQ(peer.Wait(), 0);
        }
        EXPECT_GT(relay.Flips(), 0);
    }
    ExpectSame("noisy.bin");
    if (weSend) {
        const auto& m = monitor_.messages;
        EXPECT_TRUE(
            std::any_of(m.begin(), m.end(), [](const std::string& t) { return t.find("ZRPOS") != t.npos; }));
    } else {
        EXPECT_GT(monitor_.errorTotal, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, LrzszNoisy, ::testing::Bool());

} // namespace
} // namespace term::test
