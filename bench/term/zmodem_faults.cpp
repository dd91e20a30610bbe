// zmodem_faults.cpp: ZMODEM through a relay that spoils the line, ours against lrzsz's own pair.
// For each fault (one corrupted byte in 2,000 and in 20,000 both ways, a dropped burst, one spoilt
// header of the receiver) and each way, it runs our receiver fed by sz and our sender feeding rz on
// the host link and on the serial link, and lrzsz's sz into rz seated alike through the same relay,
// each `runs` times with a new random seed, and prints the median and the slowest time, the number
// of runs that ended exact, and both of our times as ratios to lrzsz's (the target is at most 2).
// The speed mode moves a file through the same relay without faults and prints the median rates,
// ours as ratios to lrzsz's (the target is at least 1).
//   bench_zmodem_faults [runs, default 10] [size in KiB, default 1024] [one fault's name]
//   bench_zmodem_faults speed [runs, default 5] [size in MiB, default 16]
#include "controls/term/zmodem/le_term_zmodem.h"
#include "controls/term/zmodem/tests/fault_relay.h"
#include "controls/term/zmodem/tests/peer_rig.h"
#include "controls/term/zmodem/tests/relayed_line.h"
#include "platform/registry/registry.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <pty.h>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace term;
using namespace term::test;

struct Fault {
    const char* name;
    LineFaults toReceiver;
    LineFaults toSender;
};

LineFaults Corrupt(int oneIn) {
    LineFaults f;
    f.corruptOneIn = oneIn;
    return f;
}

std::vector<Fault> Faults(std::size_t size) {
    LineFaults drop;
    drop.dropAt = size / 3;
    drop.dropCount = 3000;
    LineFaults spoil;
    spoil.spoilHeader = 2;
    return {{"1 in 2000", Corrupt(2000), Corrupt(2000)},
            {"1 in 20000", Corrupt(20000), Corrupt(20000)},
            {"dropped burst", drop, {}},
            {"spoilt answer", {}, spoil}};
}

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Run {
    double seconds = 0;
    bool exact = false;
};

bool Same(const fs::path& a, const fs::path& b) {
    return fs::exists(b) && ReadFileBytes(a) == ReadFileBytes(b);
}

// Where a program of lrzsz's pair sits: on pipes, or on a pseudo-terminal as our serial link does.
enum class Seat { Pipes, Terminal };

// One side of the relay: what the program reads and writes, and the relay's descriptors for it.
struct Side {
    int programIn = -1;
    int programOut = -1;
    int relayRead = -1;
    int relayWrite = -1;
};

bool MakeSide(Seat seat, Side& side) {
    if (seat == Seat::Terminal) {
        int master = -1;
        int slave = -1;
        if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
            return false;
        }
        termios raw{};
        ::tcgetattr(slave, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(slave, TCSANOW, &raw);
        ::fcntl(master, F_SETFD, FD_CLOEXEC);
        ::fcntl(slave, F_SETFD, FD_CLOEXEC);
        side = {slave, slave, master, master};
        return true;
    }
    int in[2];
    int out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
        return false;
    }
    side = {in[0], out[1], out[0], in[1]};
    return true;
}

void CloseProgramEnds(const Side& side) {
    ::close(side.programIn);
    if (side.programOut != side.programIn) {
        ::close(side.programOut);
    }
}

// How lrzsz's pair sits beside ours: both on pipes beside the host link; beside the serial link the
// program in our seat on a pseudo-terminal. Sender's seat first.
std::pair<Seat, Seat> SeatsLike(Link link, bool weSend) {
    const bool pty = link == Link::Serial;
    return {pty && weSend ? Seat::Terminal : Seat::Pipes, pty && !weSend ? Seat::Terminal : Seat::Pipes};
}

// sz into rz, both through the relay, each seated as given.
Run Lrzsz(const fs::path& src, const fs::path& dst, const Fault& fault, std::uint32_t seed,
          Seat senderSeat = Seat::Pipes, Seat receiverSeat = Seat::Pipes) {
    Side sender;
    Side receiver;
    if (!MakeSide(senderSeat, sender) || !MakeSide(receiverSeat, receiver)) {
        return {};
    }
    LineFaults down = fault.toReceiver;
    LineFaults up = fault.toSender;
    down.seed = seed;
    up.seed = seed + 1;
    const double start = Now();
    Peer rz = StartPeer({"rz", "-q", "-y"}, dst, receiver.programIn, receiver.programOut);
    Peer sz = StartPeer({"sz", "-q", "file.bin"}, src, sender.programIn, sender.programOut);
    CloseProgramEnds(sender);
    CloseProgramEnds(receiver);
    Run run;
    {
        FaultRelay relay(sender.relayRead, sender.relayWrite, receiver.relayRead, receiver.relayWrite, down,
                         up);
        const int rzCode = rz.Wait(600000);
        const int szCode = sz.Wait(600000);
        run.seconds = Now() - start;
        run.exact = rzCode == 0 && szCode == 0;
    }
    run.exact = run.exact && Same(src / "file.bin", dst / "file.bin");
    fs::remove(dst / "file.bin");
    return run;
}

Run Ours(Link link, bool weSend, const fs::path& src, const fs::path& dst, const Fault& fault,
         std::uint32_t seed) {
    LineFaults toReceiver = fault.toReceiver;
    LineFaults toSender = fault.toSender;
    toReceiver.seed = seed;
    toSender.seed = seed + 1;
    const double start = Now();
    Run run;
    {
        RelayedLine line(link,
                         weSend ? std::vector<std::string>{"rz", "-q", "-y"}
                                : std::vector<std::string>{"sz", "-q", "file.bin"},
                         weSend ? dst : src, weSend ? toReceiver : toSender, weSend ? toSender : toReceiver);
        RecordingMonitor monitor;
        monitor.SetFolder(dst.string());
        int status = 0;
        {
            LETermZmodem z(HWND(), &line.Port(), &monitor);
            z.SetUseWindow(0); // as the terminal view sends
            status = weSend ? z.SendFile((src / "file.bin").string()) : z.ReceiveFile("");
        }
        const int code = line.End();
        run.seconds = Now() - start;
        run.exact = status == 0 && code == 0;
        if (!run.exact) {
            std::fprintf(stderr, "  %s %s: status %d, peer %d\n", link == Link::Host ? "host" : "serial",
                         weSend ? "send" : "receive", status, code);
            // The end of the transfer's log tells where it went wrong.
            const std::size_t from = monitor.messages.size() > 40 ? monitor.messages.size() - 40 : 0;
            for (std::size_t m = from; m < monitor.messages.size(); ++m) {
                std::fprintf(stderr, "    %s\n", monitor.messages[m].c_str());
            }
        }
    }
    run.exact = run.exact && Same(src / "file.bin", dst / "file.bin");
    fs::remove(dst / "file.bin");
    return run;
}

struct Summary {
    double median = 0;
    double slowest = 0;
    int exact = 0;
};

Summary Summarize(std::vector<Run> runs) {
    Summary s;
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.seconds < b.seconds; });
    s.median = runs[runs.size() / 2].seconds;
    s.slowest = runs.back().seconds;
    for (const Run& r : runs) {
        s.exact += r.exact ? 1 : 0;
    }
    return s;
}

// Median rates in MB/s of lrzsz's pair and of ours both ways on both links, on a clean line. Each
// of our runs follows a run of lrzsz's pair seated alike, so that a changing load on the machine
// falls on both.
int Speed(const fs::path& src, const fs::path& dst, int runs, std::size_t size) {
    const Fault clean{"clean", {}, {}};
    auto rate = [&](std::vector<Run> all) {
        const Summary s = Summarize(std::move(all));
        return s.exact == runs ? static_cast<double>(size) / s.median / 1e6 : 0.0;
    };
    bool fast = true;
    for (const Link link : {Link::Host, Link::Serial}) {
        for (const bool weSend : {false, true}) {
            const auto [senderSeat, receiverSeat] = SeatsLike(link, weSend);
            std::vector<Run> theirs;
            std::vector<Run> ours;
            for (int i = 0; i < runs; ++i) {
                theirs.push_back(Lrzsz(src, dst, clean, 1, senderSeat, receiverSeat));
                ours.push_back(Ours(link, weSend, src, dst, clean, 1));
            }
            const double base = rate(std::move(theirs));
            const double mine = rate(std::move(ours));
            const std::string what = std::string(weSend ? "ours -> rz" : "sz -> ours") +
                                     (link == Link::Host ? " (host)" : " (serial)");
            std::printf("%-22s %8.1f MB/s   sz -> rz alike %8.1f MB/s   ratio %.2f\n", what.c_str(), mine,
                        base, base > 0 ? mine / base : 0.0);
            std::fflush(stdout);
            fast = fast && base > 0 && mine >= base;
        }
    }
    std::printf("%s\n", fast ? "every transfer at least as fast as lrzsz's"
                             : "NOT every transfer as fast as lrzsz's");
    return fast ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool speed = argc > 1 && std::string(argv[1]) == "speed";
    if (speed) {
        --argc;
        ++argv;
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : speed ? 5 : 10;
    const std::size_t size = (argc > 2 ? static_cast<std::size_t>(std::atoi(argv[2]))
                              : speed  ? 16
                                       : 1024) *
                             (speed ? 1 << 20 : 1024);
    const fs::path work = fs::temp_directory_path() / ("zmodem-faults-" + std::to_string(::getpid()));
    const fs::path src = work / "src";
    const fs::path dst = work / "dst";
    fs::create_directories(src);
    fs::create_directories(dst);
    fs::create_directories(work / "registry");
    setenv("LUMOWIN_REGISTRY_DIR", (work / "registry").c_str(), 1);
    platform::ResetRegistryForTests();
    WriteFileBytes(src / "file.bin", Patterned(size, 7));
    if (speed) {
        const int code = Speed(src, dst, runs, size);
        fs::remove_all(work);
        return code;
    }

    bool allExact = true;
    bool allInTime = true;
    std::printf("%-14s %-22s %8s %8s %6s %6s %6s\n", "fault", "transfer", "median", "slowest", "exact",
                "ratio", "ratio");
    const std::string only = argc > 3 ? argv[3] : "";
    for (const Fault& fault : Faults(size)) {
        if (!only.empty() && only != fault.name) {
            continue;
        }
        // Each seating of lrzsz's pair is timed once per fault.
        std::map<std::pair<Seat, Seat>, Summary> bases;
        auto base = [&](const std::pair<Seat, Seat>& key) {
            const auto [senderSeat, receiverSeat] = key;
            if (bases.count(key) == 0) {
                std::vector<Run> theirs;
                for (int i = 0; i < runs; ++i) {
                    theirs.push_back(Lrzsz(src, dst, fault, static_cast<std::uint32_t>(100 + 2 * i),
                                           senderSeat, receiverSeat));
                }
                const Summary b = Summarize(theirs);
                const char* what = senderSeat == Seat::Terminal     ? "sz (pty) -> rz"
                                   : receiverSeat == Seat::Terminal ? "sz -> rz (pty)"
                                                                    : "sz -> rz";
                std::printf("%-14s %-22s %7.2fs %7.2fs %3d/%-2d\n", bases.empty() ? fault.name : "", what,
                            b.median, b.slowest, b.exact, runs);
                bases[key] = b;
            }
            return bases[key];
        };
        for (const Link link : {Link::Host, Link::Serial}) {
            for (const bool weSend : {false, true}) {
                const Summary b = base(SeatsLike(link, weSend));
                std::vector<Run> ours;
                for (int i = 0; i < runs; ++i) {
                    ours.push_back(
                        Ours(link, weSend, src, dst, fault, static_cast<std::uint32_t>(100 + 2 * i)));
                }
                const Summary o = Summarize(ours);
                const double medianRatio = o.median / b.median;
                const double slowestRatio = o.slowest / b.slowest;
                allExact = allExact && o.exact == runs;
                allInTime = allInTime && medianRatio <= 2.0 && slowestRatio <= 2.0;
                const std::string what = std::string(weSend ? "ours -> rz" : "sz -> ours") +
                                         (link == Link::Host ? " (host)" : " (serial)");
                std::printf("%-14s %-22s %7.2fs %7.2fs %3d/%-2d %6.2f %6.2f\n", "", what.c_str(), o.median,
                            o.slowest, o.exact, runs, medianRatio, slowestRatio);
                std::fflush(stdout);
            }
        }
    }
    fs::remove_all(work);
    std::printf("%s\n", allExact && allInTime ? "all exact within twice lrzsz's time"
                                              : "NOT all exact within twice lrzsz's time");
    return allExact ? 0 : 1;
}
