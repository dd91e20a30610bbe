// bench_bufferparser.cpp: how fast CBufferParser splits host text. The input is 1 MB of records
// shaped like the host's menu and list lines: "|"-separated fields, Korean titles in CP949, numbers
// and page names, each record ended by a line break.
#include "veskutil/bufferparser.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string HostLikeText(std::size_t bytes) {
    // Titles in CP949: "게시판", "증권 시세", "메뉴".
    const char* titles[] = {"\xB0\xD4\xBD\xC3\xC6\xC7", "\xC1\xF5\xB1\xC7 \xBD\xC3\xBC\xBC",
                            "\xB8\xDE\xB4\xBA"};
    std::string text;
    text.reserve(bytes + 128);
    for (int n = 0; text.size() < bytes; ++n) {
        text += "L|";
        text += titles[n % 3];
        text += "|NEWS.MAIN." + std::to_string(n) + "|" + std::to_string(n * 7 % 1000) + "|0|jbdef.bmp||\r\n";
    }
    text.resize(bytes);
    return text;
}

void BM_DoParsing(benchmark::State& state) {
    const std::string text = HostLikeText(1 << 20);
    CBufferParser parser;
    for (auto _ : state) {
        parser.DoParsing(text.c_str(), static_cast<int>(text.size()) + 1, '|');
        benchmark::DoNotOptimize(parser.GetCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
    state.counters["fields"] = parser.GetCount();
}
BENCHMARK(BM_DoParsing)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
