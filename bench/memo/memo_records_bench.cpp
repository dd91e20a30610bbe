// memo_records_bench.cpp: a block of kept memos that fills the 4 KB receive buffer, arriving in
// 256-byte pieces, gathered and taken apart into senders and texts by the memo record layer; beside
// it a bare split of the same text into lines and words with std::getline. After the runs it prints
// the ratio (above 1 means slower than the bare split).
#include "controls/memo/core/memo_records.h"
#include "controls/memo/core/memo_recv_buffer.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Block() {
    std::string block;
    for (int i = 0; block.size() < CMemoRecvBuffer::kSize - 64; ++i) {
        block += "member" + std::to_string(i % 50) + "  memo number " + std::to_string(i) +
                 " of the kept block\r\n";
    }
    return block;
}

// Seconds per block of each run.
double gRecords = 0;
double gBare = 0;

double PerIteration(std::chrono::steady_clock::time_point start, const benchmark::State& state) {
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return state.iterations() ? elapsed.count() / static_cast<double>(state.iterations()) : 0;
}

void RecordLayer(benchmark::State& state) {
    const std::string block = Block();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        CMemoRecvBuffer buffer;
        for (std::size_t at = 0; at < block.size(); at += 256) {
            buffer.Append(std::string_view(block).substr(at, 256));
        }
        const std::vector<memo::ReceivedMemo> memos = memo::ParseMemoBlock(buffer.Take());
        benchmark::DoNotOptimize(memos.data());
    }
    gRecords = PerIteration(start, state);
}

void BareSplit(benchmark::State& state) {
    const std::string block = Block();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::string gathered;
        for (std::size_t at = 0; at < block.size(); at += 256) {
            gathered.append(block, at, 256);
        }
        std::istringstream in(gathered);
        std::vector<std::pair<std::string, std::string>> memos;
        std::string line;
        while (std::getline(in, line)) {
            const std::size_t blank = line.find(' ');
            memos.emplace_back(line.substr(0, blank),
                               blank == std::string::npos ? "" : line.substr(blank + 1));
        }
        benchmark::DoNotOptimize(memos.data());
    }
    gBare = PerIteration(start, state);
}

BENCHMARK(RecordLayer)->MinTime(0.5);
BENCHMARK(BareSplit)->MinTime(0.5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (gRecords > 0 && gBare > 0) {
        std::printf("record layer / bare split, time per block: %.2f\n", gRecords / gBare);
    }
    return 0;
}
