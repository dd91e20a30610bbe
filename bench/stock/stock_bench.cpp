// stock_bench.cpp: cutting and dispatching the stock record stream. A block of 600 records of about
// 110 bytes (64 KB) goes through CStockUtil::CutRecords to a sink that reads each record's length
// and more flag, beside a bare memchr scan of the same block for its CRs; the same with a block four
// times larger. After the runs it prints the ratio to memchr and how much the larger block costs
// (it should cost at most 4.5 times the smaller).
#include "controls/stock/stock_util.h"

#include "bench/support/ratio_reporter.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string Block(int records) {
    std::string block;
    for (int i = 0; i < records; ++i) {
        std::string body = "1\x0B"
                           "A005930 header\x0B"
                           "19981021153000\x0B"
                           "0|1|";
        body += std::to_string(i) + "_62,000_+500_1,234,567_";
        body.resize(87, 'x');
        body += "|\x0B";
        block += "S-T21" + CStockUtil::FormatLength(static_cast<long>(body.size())) + body + '\r';
    }
    return block;
}

struct CountingSink : CStockRecordSink {
    void OnDateRecord(std::string_view, long length) override { total += length; }
    void OnScreenRecord(StockView, const char* record, long length) override { total += length + record[15]; }
    long total = 0;
};

void BM_CutRecords(benchmark::State& state) {
    const std::string block = Block(static_cast<int>(state.range(0)));
    CStockUtil util;
    for (auto _ : state) {
        CountingSink sink;
        util.AppendData(block.data(), block.size());
        util.CutRecords(true, sink);
        benchmark::DoNotOptimize(sink.total);
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * block.size()));
}
BENCHMARK(BM_CutRecords)->Arg(600)->Arg(2400);

void BM_Memchr(benchmark::State& state) {
    const std::string block = Block(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        long found = 0;
        const char* at = block.data();
        const char* end = at + block.size();
        while (const void* cr = std::memchr(at, '\r', static_cast<std::size_t>(end - at))) {
            ++found;
            at = static_cast<const char*>(cr) + 1;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * block.size()));
}
BENCHMARK(BM_Memchr)->Arg(600)->Arg(2400);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    lumo::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double cut = reporter.Ratio("BM_CutRecords/600", "BM_Memchr/600");
    if (cut > 0) {
        std::printf("64 KB block: CutRecords / memchr: %.2f\n", cut);
        std::printf("4x block / 1x block: %.2f (at most 4.5)\n",
                    reporter.Ratio("BM_CutRecords/2400", "BM_CutRecords/600"));
    }
    return 0;
}
