// Transfers against Debian's lrzsz through a relay that corrupts, drops and cuts, on both links the
// terminal uses: its host link (fed by an idle step, as the control feeds it) and its serial link
// over a pseudo-terminal. Every fault must end in exact files, both ways; a cut line is completed by
// the next transfer.
#include "controls/term/core/gf_serial.h"
#include "controls/term/core/sr_com_win32.h"
#include "controls/term/core/sr_host_link.h"
#include "controls/term/zmodem/le_term_zmodem.h"
#include "controls/term/zmodem/tests/fault_relay.h"
#include "controls/term/zmodem/tests/peer_rig.h"

#include "platform/registry/registry.h"
#include "platform/serial/port_names.h"
#include "tests/support/temp_folder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

namespace term::test {
namespace {

namespace fs = std::filesystem;

enum class Link { Host, Serial };
enum class Way { WeSend, WeReceive };

// The terminal's host link over a pair of descriptors: its idle step pulls what the ring has room
// for, as the control's idle pump does, and closes the link at the line's end once all is read.
class HostLine {
public:
    HostLine(int readFd, int writeFd) : readFd_(readFd), writeFd_(writeFd) {
        ::fcntl(readFd_, F_SETFL, ::fcntl(readFd_, F_GETFL) | O_NONBLOCK);
        link_.SetWriteSink([this](const char* bytes, int count) { Write(bytes, count); });
        link_.SetIdleStep([this] { Pull(); });
    }
    ~HostLine() {
        ::close(readFd_);
        ::close(writeFd_);
    }
    SRHostLink& Link() { return link_; }

private:
    void Write(const char* bytes, int count) {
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
    void Pull() {
        GFQueueStatus status;
        link_.GetQueueStatus(status);
        const int room = SRHostLink::kRingSize - 1 - status.inputCount;
        char buffer[SRHostLink::kRingSize];
        const ssize_t n = room > 0 ? ::read(readFd_, buffer, static_cast<std::size_t>(room)) : -1;
        if (n > 0) {
            link_.PutHostData(buffer, static_cast<int>(n));
        } else if (n == 0) {
            ended_ = true;
        }
        if (ended_ && status.inputCount == 0) {
            link_.Close();
        }
    }

    SRHostLink link_;
    int readFd_;
    int writeFd_;
    bool ended_ = false;
};

// One transfer's line: our link, the relay and the peer behind it.
class RelayedLine {
public:
    RelayedLine(Link kind, const std::vector<std::string>& peerArgs, const fs::path& peerFolder,
                const LineFaults& toPeer, const LineFaults& toUs) {
        int toPeerPipe[2];
        int fromPeerPipe[2];
        EXPECT_EQ(::pipe2(toPeerPipe, O_CLOEXEC), 0);
        EXPECT_EQ(::pipe2(fromPeerPipe, O_CLOEXEC), 0);
        int ourRead = -1;
        int ourWrite = -1;
        if (kind == Link::Host) {
            int up[2];
            int down[2];
            EXPECT_EQ(::pipe2(up, O_CLOEXEC), 0);
            EXPECT_EQ(::pipe2(down, O_CLOEXEC), 0);
            host_ = std::make_unique<HostLine>(down[0], up[1]);
            ourRead = up[0];
            ourWrite = down[1];
            port_ = std::make_unique<GFSerial>(&host_->Link());
        } else {
            int master = -1;
            int slave = -1;
            char name[128];
            EXPECT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
            ::fcntl(master, F_SETFD, FD_CLOEXEC);
            HKEY key = nullptr;
            RegCreateKey(HKEY_LOCAL_MACHINE, platform::kSerialCommKey, &key);
            RegSetValueEx(key, "COM9", 0, REG_SZ, reinterpret_cast<const BYTE*>(name),
                          static_cast<DWORD>(std::strlen(name) + 1));
            RegCloseKey(key);
            serial_ = std::make_unique<SRComWin32>(9, 1 << 20, 1 << 16);
            EXPECT_EQ(serial_->Status(), 0);
            ::close(slave); // the link opened the device itself
            ourRead = ourWrite = master;
            port_ = std::make_unique<GFSerial>(serial_.get());
        }
        peer_ = StartPeer(peerArgs, peerFolder, toPeerPipe[0], fromPeerPipe[1]);
        ::close(toPeerPipe[0]);
        ::close(fromPeerPipe[1]);
        relay_ = std::make_unique<FaultRelay>(ourRead, ourWrite, fromPeerPipe[0], toPeerPipe[1], toPeer, toUs);
    }

    GFSerial& Port() { return *port_; }

    // Closes our end and waits for the peer; its exit code. The relay's count of faults it made.
    int End(int* faults = nullptr) {
        port_.reset();
        host_.reset();
        serial_.reset();
        const int code = peer_.Wait(120000);
        if (faults != nullptr) {
            *faults = relay_->Faults();
        }
        relay_.reset();
        return code;
    }

private:
    std::unique_ptr<HostLine> host_;
    std::unique_ptr<SRComWin32> serial_;
    std::unique_ptr<GFSerial> port_;
    std::unique_ptr<FaultRelay> relay_;
    Peer peer_;
};

class FaultyLine : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("LUMOWIN_REGISTRY_DIR", registry_.path().c_str(), 1);
        platform::ResetRegistryForTests();
        fs::create_directory(src());
        fs::create_directory(dst());
        monitor_.SetFolder(dst().string());
    }
    void TearDown() override {
        if (HasFailure()) {
            for (const auto& m : monitor_.messages) {
                std::fprintf(stderr, "  monitor: %s\n", m.c_str());
            }
        }
        platform::ResetRegistryForTests();
        unsetenv("LUMOWIN_REGISTRY_DIR");
    }
    fs::path src() const { return work_.path() / "src"; }
    fs::path dst() const { return work_.path() / "dst"; }

    void MakeFiles(const std::vector<std::pair<std::string, std::string>>& files) {
        std::int64_t time = 1'200'000'000;
        for (const auto& [name, bytes] : files) {
            WriteFileBytes(src() / name, bytes);
            SetFileTime(src() / name, time += 3600);
            names_.push_back(name);
        }
    }

    // One transfer of the files made, the given way, over a relayed line; our status. The peer's
    // exit code and the relay's fault count are left in peerCode_ and faults_.
    int Transfer(Link link, Way way, const LineFaults& toReceiver, const LineFaults& toSender,
                 const char* peerOption = nullptr) {
        const bool weSend = way == Way::WeSend;
        std::vector<std::string> args = {weSend ? "rz" : "sz", "-q"};
        if (peerOption != nullptr) {
            args.emplace_back(peerOption);
        }
        if (!weSend) {
            args.insert(args.end(), names_.begin(), names_.end());
        }
        RelayedLine line(link, args, weSend ? dst() : src(), weSend ? toReceiver : toSender,
                         weSend ? toSender : toReceiver);
        int status = 0;
        {
            // The member's time-outs: recovering from a lost answer waits for lrzsz's own timers,
            // which shorter ones here would count as errors.
            LETermZmodem z(HWND(), &line.Port(), &monitor_);
            z.SetUseWindow(0); // as the terminal view sends
            std::string spec;
            for (const std::string& name : names_) {
                spec += (spec.empty() ? "" : ";") + (src() / name).string();
            }
            status = weSend ? z.SendFile(spec) : z.ReceiveFile("");
        }
        peerCode_ = line.End(&faults_);
        return status;
    }

    void ExpectAllArrived() {
        for (const std::string& name : names_) {
            const std::string got = ReadFileBytes(dst() / name);
            const std::string sent = ReadFileBytes(src() / name);
            EXPECT_TRUE(got == sent) << name << ": " << got.size() << " of " << sent.size() << " bytes, "
                                     << (got == sent.substr(0, got.size()) ? "a good start" : "other bytes");
            EXPECT_EQ(FileTime(dst() / name), FileTime(src() / name)) << name;
        }
    }

    // A batch with an empty file in the middle and files thick with bytes that need escapes.
    void MakeBatch(std::size_t size) {
        std::string escapes;
        for (int i = 0; i < 2000; ++i) {
            escapes += std::string("\x18\x11\x13\x0D\x00\xFF*", 7);
        }
        MakeFiles({{"first.bin", Patterned(size, 3)}, {"empty.dat", ""}, {"escapes.bin", escapes}});
    }

    TempFolder registry_;
    TempFolder work_;
    RecordingMonitor monitor_;
    std::vector<std::string> names_;
    int peerCode_ = -1;
    int faults_ = 0;
};

struct FaultCase {
    const char* name;
    LineFaults toReceiver;
    LineFaults toSender;
};

LineFaults Corrupt(int oneIn, std::uint32_t seed) {
    LineFaults f;
    f.corruptOneIn = oneIn;
    f.seed = seed;
    return f;
}

LineFaults Drop(std::size_t at, std::size_t count) {
    LineFaults f;
    f.dropAt = at;
    f.dropCount = count;
    return f;
}

LineFaults SpoilHeader(int n) {
    LineFaults f;
    f.spoilHeader = n;
    return f;
}

const FaultCase kFaults[] = {
    {"OneIn2000", Corrupt(2000, 11), Corrupt(2000, 12)},
    {"OneIn20000", Corrupt(20000, 21), Corrupt(20000, 22)},
    {"DroppedBurst", Drop(150'000, 3000), {}},
    // The receiver's ZRINIT, then its first ZRPOS, then its answer to the first file's end.
    {"SpoiltFirstAnswer", {}, SpoilHeader(2)},
    {"SpoiltLaterAnswer", {}, SpoilHeader(3)},
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

using FaultParam = std::tuple<Link, Way, FaultCase>;

class LineFaultsTest : public FaultyLine, public ::testing::WithParamInterface<FaultParam> {};

TEST_P(LineFaultsTest, BatchArrivesExact) {
    const auto& [link, way, fault] = GetParam();
    MakeBatch(400'000);
    EXPECT_EQ(Transfer(link, way, fault.toReceiver, fault.toSender), 0);
    EXPECT_EQ(peerCode_, 0);
    EXPECT_GT(faults_, 0);
    ExpectAllArrived();
}

std::string FaultName(const ::testing::TestParamInfo<FaultParam>& info) {
    const auto& [link, way, fault] = info.param;
    return std::string(link == Link::Host ? "Host" : "Serial") + (way == Way::WeSend ? "Send" : "Receive") +
           fault.name;
}

INSTANTIATE_TEST_SUITE_P(Table, LineFaultsTest,
                         ::testing::Combine(::testing::Values(Link::Host, Link::Serial),
                                            ::testing::Values(Way::WeSend, Way::WeReceive),
                                            ::testing::ValuesIn(kFaults)),
                         FaultName);

using LinkWay = std::tuple<Link, Way>;

class CleanLine : public FaultyLine, public ::testing::WithParamInterface<LinkWay> {};

TEST_P(CleanLine, EmptyFileAloneGoes) {
    const auto& [link, way] = GetParam();
    MakeFiles({{"nothing.dat", ""}});
    EXPECT_EQ(Transfer(link, way, {}, {}), 0);
    EXPECT_EQ(peerCode_, 0);
    ExpectAllArrived();
}

// A line cut in the middle of the data fails the transfer; the next one completes the files.
TEST_P(CleanLine, CutLineIsCompletedByTheNextTransfer) {
    const auto& [link, way] = GetParam();
    MakeBatch(600'000);
    LineFaults cut;
    cut.cutAt = 250'000;
    EXPECT_LT(Transfer(link, way, cut, {}), 0);
    EXPECT_GT(faults_, 0);
    // rz resumes only when asked to; our receiver always does.
    EXPECT_EQ(Transfer(link, way, {}, {}, way == Way::WeSend ? "-r" : nullptr), 0);
    EXPECT_EQ(peerCode_, 0);
    ExpectAllArrived();
}

std::string LinkWayName(const ::testing::TestParamInfo<LinkWay>& info) {
    const auto& [link, way] = info.param;
    return std::string(link == Link::Host ? "Host" : "Serial") + (way == Way::WeSend ? "Send" : "Receive");
}

INSTANTIATE_TEST_SUITE_P(Links, CleanLine,
                         ::testing::Combine(::testing::Values(Link::Host, Link::Serial),
                                            ::testing::Values(Way::WeSend, Way::WeReceive)),
                         LinkWayName);

} // namespace
} // namespace term::test
