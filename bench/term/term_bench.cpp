// term_bench.cpp: the ANSI emulator alone (host link, emulator, screen driver and buffer, with an
// observer that only gathers damage) fed generated host streams in 4 KB deliveries, as the view
// reads them. Reports MB/s per kind of stream and overall (the mixed stream), and target_ratio, the
// rate divided by the target of 50 MB/s (at least 1.0 wanted). Before timing, each stream is fed
// once in 1-byte and once in 4 KB deliveries, and the two screens must be equal.
#include "controls/term/core/tests/host_stream.h"
#include "controls/term/core/tests/term_rig.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>

namespace {

using term::SRScreenBuffer;
using term::test::HostStream;
using term::test::StreamKind;
using term::test::TermRig;

constexpr std::size_t kStreamSize = 4 * 1024 * 1024;
constexpr std::size_t kPiece = 4096;
constexpr double kTargetBytesPerSecond = 50e6;

// As the view runs it: each delivery into the link, then ReadChar(0) until nothing is left, then
// one window update. A private sequence's wait pulls the next delivery through the idle step.
void FeedAll(TermRig& rig, const std::string& stream, std::size_t piece) {
    rig.closeWhenDry = true;
    for (std::size_t at = 0; at < stream.size(); at += piece) {
        rig.pending.push_back(stream.substr(at, piece));
    }
    while (!rig.pending.empty()) {
        const std::string next = std::move(rig.pending.front());
        rig.pending.pop_front();
        rig.Put(next);
        int result = 0;
        do {
            result = rig.terminal.ReadChar(0);
        } while (result != term::kNoData && result != term::kLinkError);
        rig.buffer.UpdateWindow();
    }
}

bool SameScreen(const TermRig& a, const TermRig& b) {
    for (int line = 0; line < SRScreenBuffer::kLines; ++line) {
        if (std::memcmp(a.buffer.LineChars(line), b.buffer.LineChars(line), 80) != 0 ||
            std::memcmp(a.buffer.LineAttrs(line), b.buffer.LineAttrs(line), 80) != 0) {
            return false;
        }
    }
    return a.buffer.CursorRow() == b.buffer.CursorRow() && a.buffer.CursorCol() == b.buffer.CursorCol() &&
           a.buffer.ScreenOrigin() == b.buffer.ScreenOrigin() && a.written == b.written;
}

void BM_Emulator(benchmark::State& state, StreamKind kind) {
    const std::string stream = HostStream(2026).Make(kind, kStreamSize);
    {
        TermRig bytewise;
        TermRig blockwise;
        FeedAll(bytewise, stream, 1);
        FeedAll(blockwise, stream, kPiece);
        if (!SameScreen(bytewise, blockwise)) {
            state.SkipWithError("1-byte and 4 KB deliveries left different screens");
            return;
        }
    }
    std::unique_ptr<TermRig> rig;
    for (auto _ : state) {
        state.PauseTiming();
        rig = std::make_unique<TermRig>();
        state.ResumeTiming();
        FeedAll(*rig, stream, kPiece);
        benchmark::DoNotOptimize(rig->buffer.CursorRow());
    }
    const auto bytes = static_cast<double>(stream.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(stream.size()));
    state.counters["MB/s"] = benchmark::Counter(bytes / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["target_ratio"] =
        benchmark::Counter(bytes / kTargetBytesPerSecond, benchmark::Counter::kIsIterationInvariantRate);
    state.SetLabel(term::test::StreamKindName(kind));
}

BENCHMARK_CAPTURE(BM_Emulator, colour, StreamKind::Colour)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Emulator, addressing, StreamKind::Addressing)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Emulator, regions, StreamKind::Regions)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Emulator, korean, StreamKind::Korean)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Emulator, plain, StreamKind::Plain)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Emulator, overall, StreamKind::Mixed)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
