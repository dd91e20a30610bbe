// forum_bench.cpp: the forum's answer reading on the largest picture list the host can name (256
// names in an "IMG" record, each checked as a bare name) beside splitting the same record alone
// with the list rule; after the runs it prints the ratio (the cost of reading and checking the
// answer over the split it starts from).
#include "controls/boardkit/forum/forum_records.h"
#include "controls/boardkit/listbase/list_records.h"

#include "bench/support/ratio_reporter.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

namespace {

std::string PictureRecord() {
    std::string record = "IMG|Y|256|";
    for (int i = 0; i < 256; ++i) {
        record += "picture_" + std::to_string(i) + ".jpg|";
    }
    return record;
}

void BM_ReadPictureAnswer(benchmark::State& state) {
    const std::string record = PictureRecord();
    for (auto _ : state) {
        const forum::ForumAnswer answer = forum::ParseForumAnswer(listbase::SplitFields(record), false);
        benchmark::DoNotOptimize(answer.pictures.data());
    }
}
BENCHMARK(BM_ReadPictureAnswer);

void BM_SplitOnly(benchmark::State& state) {
    const std::string record = PictureRecord();
    for (auto _ : state) {
        const std::vector<std::string> fields = listbase::SplitFields(record);
        benchmark::DoNotOptimize(fields.data());
    }
}
BENCHMARK(BM_SplitOnly);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    lumo::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("forum picture answer / split alone: %.2f\n",
                reporter.Ratio("BM_ReadPictureAnswer", "BM_SplitOnly"));
    benchmark::Shutdown();
    return 0;
}
