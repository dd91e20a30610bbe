// buddy_records_bench.cpp: a member's local groups at their item bound (2,000 IDs in nested
// groups) read from the stored text and written back, beside a bare split of the same text at '|'
// with std::getline; and a full buddy list reply taken apart. After the runs it prints the ratio of
// the local text's read and write to the bare split (above 1 means slower).
#include "bench/support/ratio_reporter.h"
#include "controls/memo/buddy/buddy_records.h"
#include "controls/memo/buddy/local_groups.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string LocalText() {
    std::string text = "$friends|";
    for (int group = 0; group < 40; ++group) {
        text += "$group" + std::to_string(group) + "|";
        for (int id = 0; id < 48; ++id) {
            text += "id" + std::to_string(group * 48 + id) + "|";
        }
        text += "#|";
    }
    return text + "#|";
}

void LocalGroupsReadAndWrite(benchmark::State& state) {
    const std::string text = LocalText();
    for (auto _ : state) {
        const std::vector<buddy::LocalItem> roots = buddy::ParseLocalGroups(text);
        const std::string written = buddy::WriteLocalGroups(roots.front());
        benchmark::DoNotOptimize(written.data());
    }
}

void BareSplit(benchmark::State& state) {
    const std::string text = LocalText();
    for (auto _ : state) {
        std::istringstream in(text);
        std::vector<std::string> fields;
        std::string field;
        while (std::getline(in, field, '|')) {
            fields.push_back(field);
        }
        benchmark::DoNotOptimize(fields.data());
    }
}

void BuddyListReply(benchmark::State& state) {
    std::string body = "10|";
    for (int i = 0; i < 10; ++i) {
        body += "member" + std::to_string(i) + (i % 2 ? "/O|" : "/X|");
    }
    for (auto _ : state) {
        const buddy::BuddyListReply reply = buddy::ParseBuddyListReply(body);
        benchmark::DoNotOptimize(reply.entries.data());
    }
}

BENCHMARK(LocalGroupsReadAndWrite)->MinTime(0.5);
BENCHMARK(BareSplit)->MinTime(0.5);
BENCHMARK(BuddyListReply)->MinTime(0.2);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    lumo::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double ratio = reporter.Ratio("LocalGroupsReadAndWrite/min_time:0.500", "BareSplit/min_time:0.500");
    if (ratio > 0) {
        std::printf("local groups read and written / bare split, time per text: %.2f\n", ratio);
    }
    return 0;
}
