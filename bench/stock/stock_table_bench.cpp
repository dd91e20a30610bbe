// stock_table_bench.cpp: reading a full table record of view B. A screen-59 record whose table fills
// its 2,000-byte field (40 rows of nine cells) goes through ParseTableScreen into a counting sink,
// beside one pass that splits the same table at its bars and underscores into the same cells. After
// the runs it prints the ratio of the two, the price of reading every row and cell within its bounds.
#include "controls/stock/screens/stock_table_screens.h"
#include "controls/stock/stock_util.h"

#include "bench/support/ratio_reporter.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

std::string Table() {
    std::string table = "40|";
    for (int i = 0; i < 40; ++i) {
        table += "Name" + std::to_string(i) + "_1,000_+10_990_1,010_980_1,005_995_12,345|";
    }
    return table;
}

std::string Record() {
    const std::string body = "0\x0B"
                             "KOSPI\x0B"
                             "19981021153000\x0B" +
                             Table() + "\x0B";
    return "S-T59" + CStockUtil::FormatLength(static_cast<long>(body.size())) + body + '\r';
}

// Counts what the screen writes and reads back nothing.
class CountingSink : public CStockScreenSink {
public:
    void SetMorePages(bool) override {}
    void ResetScreen() override {}
    void SetHeader(const std::vector<std::string>& texts) override {
        cells += static_cast<long>(texts.size());
    }
    void ReplaceHeaderLine(int, const std::string&) override {}
    void ResetList(int) override {}
    void AddRow(int, const StockRow& row) override { cells += static_cast<long>(row.size()); }
    void EnsureRowsVisible(int) override {}
    void SelectCurrentRow(int) override {}
    void SetCurrentRow(int, int) override {}
    void HideHorizontalScrollBar(int) override {}
    void SetSortable(bool) override {}
    void SetHighlight(int) override {}
    std::string HeaderLine(int) const override { return {}; }
    int RowCount(int) const override { return 0; }
    std::string ItemText(int, int, int) const override { return {}; }
    long cells = 0;
};

void BM_ParseTable(benchmark::State& state) {
    const std::string record = Record();
    StockTableInput input;
    input.screen = 59;
    for (auto _ : state) {
        CountingSink sink;
        ParseTableScreen(input, record, sink);
        benchmark::DoNotOptimize(sink.cells);
    }
}
BENCHMARK(BM_ParseTable);

void BM_SplitOnce(benchmark::State& state) {
    const std::string table = Table();
    for (auto _ : state) {
        CountingSink sink;
        StockRow row;
        std::string_view rest(table);
        rest.remove_prefix(rest.find('|') + 1);
        for (std::size_t bar; (bar = rest.find('|')) != std::string_view::npos; rest.remove_prefix(bar + 1)) {
            std::string_view line = rest.substr(0, bar);
            row.clear();
            for (std::size_t cut; (cut = line.find('_')) != std::string_view::npos;
                 line.remove_prefix(cut + 1)) {
                row.emplace_back(line.substr(0, cut));
            }
            row.emplace_back(line);
            sink.AddRow(0, row);
        }
        benchmark::DoNotOptimize(sink.cells);
    }
}
BENCHMARK(BM_SplitOnce);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    lumo::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ratio = reporter.Ratio("BM_ParseTable", "BM_SplitOnce");
    if (ratio > 0) {
        std::printf("full table record: ParseTableScreen / one split pass: %.2f\n", ratio);
    }
    return 0;
}
