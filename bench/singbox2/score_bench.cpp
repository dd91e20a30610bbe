// score_bench.cpp: the time the karaoke dialog spends on the user-interface thread for each sung
// syllable: the analysis of one 2,400-byte microphone sample (silence, and a sung vowel with its
// overtones), and the slide list built from an image folder of 300 pictures. Run:
// bin/bench_singbox2_score.
#include "controls/singbox2/sing_score.h"
#include "controls/singbox2/slide_list.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::uint8_t> Sung() {
    std::vector<std::uint8_t> bytes(singbox2::kSampleBytes);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const double phase = 2 * M_PI * 440 * static_cast<double>(i) / 8000;
        bytes[i] = static_cast<std::uint8_t>(128 + 60 * std::sin(phase) + 30 * std::sin(2 * phase) +
                                             15 * std::sin(3 * phase));
    }
    return bytes;
}

void BM_SampleAnalysis(benchmark::State& state) {
    const std::vector<std::uint8_t> sample =
        state.range(0) == 0 ? std::vector<std::uint8_t>(singbox2::kSampleBytes, 128) : Sung();
    for (auto _ : state) {
        singbox2::SingScore score;
        score.AddSample(sample.data(), sample.size());
        benchmark::DoNotOptimize(score.Score());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sample.size()));
}
BENCHMARK(BM_SampleAnalysis)->Arg(0)->Arg(1);

void BM_SlideList(benchmark::State& state) {
    char pattern[] = "/tmp/lumo-bench-slides-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    for (int i = 0; i < 300; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%02d_%03d.jpg", i % 30, i);
        std::ofstream(std::filesystem::path(folder) / name) << "x";
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(singbox2::BuildSlideList(folder, {3, 3, 7, 12, 0, 29}));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SlideList);

} // namespace

BENCHMARK_MAIN();
