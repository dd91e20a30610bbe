// Transfers against Debian's lrzsz through a relay that corrupts, drops and cuts, on both links the
// terminal uses: its host link (fed by an idle step, as the control feeds it) and its serial link
// over a pseudo-terminal. Every fault must end in exact files, both ways; a cut line is completed by
// the next transfer.
#include "controls/term/zmodem/le_term_zmodem.h"
#include "controls/term/zmodem/tests/peer_rig.h"
#include "controls/term/zmodem/tests/peer_test.h"
#include "controls/term/zmodem/tests/relayed_line.h"
#include "tests/support/pump_until.h"

#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>

namespace term::test {
namespace {

namespace fs = std::filesystem;

enum class Way { WeSend, WeReceive };

class FaultyLine : public PeerTest {
protected:
    void MakeFiles(const std::vector<std::pair<std::string, std::string>>& files) {
        std::int64_t time = 1'200'000'000;
        for (const auto& [name, bytes] : files) {
            WriteFileBytes(src() / name, bytes);
            SetFileTime(src() / name, time += 3600);
            names_.push_back(name);
        }
    }

    // One transfer of the files made, the given way, over a relayed line; our status. The peer's
    // exit code, the relay's fault count and the milliseconds the transfer took are left in
    // peerCode_, faults_ and tookMs_.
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
        EXPECT_TRUE(line.Ready());
        int status = 0;
        const auto start = std::chrono::steady_clock::now();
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
        tookMs_ = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                .count());
        peerCode_ = line.End(&faults_, lumo::test::WaitCeiling(60000));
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

    std::vector<std::string> names_;
    int peerCode_ = -1;
    int faults_ = 0;
    int tookMs_ = 0;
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
    // A few seconds here, and ten more wherever lrzsz waits out a lost answer on its own clock; a
    // stall until either side's last time-out takes more than a minute.
    EXPECT_LT(tookMs_, lumo::test::WaitCeiling(50000));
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
