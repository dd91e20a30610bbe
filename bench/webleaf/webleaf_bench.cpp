// webleaf_bench.cpp: the host page rewrite of the browser host control on a 300 KB page that
// references 150 pictures in folders, beside GNU sed making the same replacements on the same page
// from a script of 150 substitutions (a program started for each run, as it would be used); both
// results are checked to be equal first, and the ratio (above 1 means slower than sed) is printed
// after the table.
#include "controls/webleaf/host_page.h"

#include "bench/support/ratio_reporter.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kReferences = 150;
constexpr std::size_t kPageBytes = 300 * 1024;

struct Fixture {
    std::string page;
    std::vector<std::string> entries;
    fs::path folder;
};

const Fixture& Page() {
    static const Fixture fixture = [] {
        Fixture f;
        for (int i = 0; i < kReferences; ++i) {
            f.entries.push_back("/img/set" + std::to_string(i % 7) + "/pic" + std::to_string(i) + ".gif");
        }
        for (int i = 0; f.page.size() < kPageBytes; ++i) {
            f.page += "<tr><td background=\"" + f.entries[static_cast<std::size_t>(i % kReferences)] +
                      "\">cell " + std::to_string(i) + " of the table</td><td><img src=\"" +
                      f.entries[static_cast<std::size_t>((i * 7) % kReferences)] + "\"></td></tr>\n";
        }
        f.folder = fs::temp_directory_path() / "webleaf_bench";
        fs::create_directories(f.folder);
        std::ofstream(f.folder / "page.htm", std::ios::binary) << f.page;
        std::ofstream script(f.folder / "rewrite.sed");
        for (auto entry = f.entries.rbegin(); entry != f.entries.rend(); ++entry) {
            const std::size_t k = entry->rfind('/') + 1;
            std::string pattern;
            for (const char c : *entry) {
                pattern += c == '.' ? std::string("\\.") : std::string(1, c);
            }
            script << "s|" << pattern << "|" << std::string(k, ' ') << entry->substr(k) << "|g\n";
        }
        return f;
    }();
    return fixture;
}

std::string Sed() {
    const Fixture& f = Page();
    const std::string command = "sed -f " + (f.folder / "rewrite.sed").string() + " " +
                                (f.folder / "page.htm").string() + " > " + (f.folder / "sed.htm").string();
    if (std::system(command.c_str()) != 0) {
        return {};
    }
    std::ifstream in(f.folder / "sed.htm", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void RewritePage(benchmark::State& state) {
    const Fixture& f = Page();
    if (webleaf::RewritePage(f.page, f.entries) != Sed()) {
        state.SkipWithError("the rewrite differs from sed's");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(webleaf::RewritePage(f.page, f.entries));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.page.size()));
}

void SedRewrite(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Sed());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Page().page.size()));
}

BENCHMARK(RewritePage)->Unit(benchmark::kMillisecond);
BENCHMARK(SedRewrite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    lumo::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const double ratio = reporter.Ratio("RewritePage", "SedRewrite")) {
        std::printf("rewriting a 300 KB page with 150 references: %.3f x GNU sed\n", ratio);
    }
    benchmark::Shutdown();
    fs::remove_all(Page().folder);
    return 0;
}
