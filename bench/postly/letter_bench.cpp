// letter_bench.cpp: a 50,000-byte letter of 1,000 lines (a four-line header, Korean and ASCII
// text) shown line by line through the letter assembler and the viewer's line adding (a letter file
// of this size goes through them in one piece), beside the
// one-call path a 50,001-byte letter takes (the header split off, the viewer's text set at once);
// after the runs it prints the ratio (above 1 means the line-by-line path is slower). Runs offscreen.
#include "controls/postly/letter_text.h"
#include "controls/postly/letter_view.h"

#include "bench/support/ratio_reporter.h"
#include <QApplication>
#include <QTextEdit>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr std::size_t kLetterBytes = 50000;
constexpr int kLines = 1000;

std::string Letter(std::size_t bytes) {
    std::string text = "From kim\nTo lumo01\nSubject a long letter\nDate 980705\n";
    const std::size_t lineBytes = (bytes - text.size()) / (kLines - 4);
    for (int line = 4; line < kLines; ++line) {
        // "한글 본문" and a number, padded to the line's share.
        std::string body = "\xC7\xD1\xB1\xDB \xBA\xBB\xB9\xAE line " + std::to_string(line) + " ";
        body.resize(lineBytes - 1, 'x');
        text += body + "\n";
    }
    text.resize(bytes, 'y');
    return text;
}

void BM_LineByLine(benchmark::State& state) {
    const std::string letter = Letter(kLetterBytes);
    QTextEdit viewer;
    const QFont font = viewer.font();
    for (auto _ : state) {
        viewer.clear();
        postly::LetterTextAssembler assembler;
        postly::AddViewerLines(viewer, assembler.Append(letter), font);
        benchmark::DoNotOptimize(viewer.document()->blockCount());
    }
}
BENCHMARK(BM_LineByLine)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_OneCall(benchmark::State& state) {
    const std::string letter = Letter(kLetterBytes + 1);
    QTextEdit viewer;
    for (auto _ : state) {
        viewer.clear();
        postly::LetterTextAssembler assembler;
        std::string head = letter.substr(0, 1024);
        assembler.SplitHeader(head);
        viewer.setPlainText(postly::ViewerString(head + letter.substr(1024)));
        benchmark::DoNotOptimize(viewer.document()->blockCount());
    }
}
BENCHMARK(BM_OneCall)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    lumo::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const double ratio = reporter.Ratio("BM_LineByLine/iterations:10", "BM_OneCall/iterations:10")) {
        std::printf("line by line (50,000 bytes) / one call (50,001 bytes): %.2f\n", ratio);
    }
    return 0;
}
