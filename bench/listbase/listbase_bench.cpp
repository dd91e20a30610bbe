// listbase_bench.cpp: a 50,000-byte item (Korean and ASCII lines, a header, the marker) shown
// through CListBaseCtrl::AppendText in 1,024-byte pieces as the host sends it, beside
// QTextEdit::setPlainText of the same text converted once; after the runs it prints the ratio
// (above 1 means slower than Qt). Runs offscreen.
#include "controls/boardkit/listbase/listbase_ctrl.h"
#include "listwnd/textviewwnd.h"
#include "platform/text/cp949.h"

#include "bench/support/ratio_reporter.h"
#include <QApplication>
#include <QTextEdit>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr std::size_t kItemBytes = 50000;
constexpr std::size_t kPiece = 1024;

std::string Item() {
    std::string text = "Title: a long item\r\nWriter: lumo01\r\n&#/~$};&\r\n";
    int line = 0;
    while (text.size() < kItemBytes) {
        // "한글 본문" and a number, about 50 bytes a line.
        text += "\xC7\xD1\xB1\xDB \xBA\xBB\xB9\xAE line " + std::to_string(++line) +
                " of the body, with some more words\r\n";
    }
    text.resize(kItemBytes);
    return text;
}

void BM_AppendText(benchmark::State& state) {
    const std::string item = Item();
    CListBaseCtrl control;
    control.CreateTextView();
    for (auto _ : state) {
        control.ResetTextView(0);
        for (std::size_t at = 0; at < item.size(); at += kPiece) {
            const std::string piece = item.substr(at, kPiece);
            control.AppendText(piece.data(), static_cast<int>(piece.size()), 0);
        }
        benchmark::DoNotOptimize(control.TextPane()->document()->blockCount());
    }
}
BENCHMARK(BM_AppendText)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SetPlainText(benchmark::State& state) {
    const QString text = platform::FromCp949(Item()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QTextEdit edit;
    for (auto _ : state) {
        edit.clear();
        edit.setPlainText(text);
        benchmark::DoNotOptimize(edit.document()->blockCount());
    }
}
BENCHMARK(BM_SetPlainText)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    lumo::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const double ratio = reporter.Ratio("BM_AppendText/iterations:20", "BM_SetPlainText/iterations:20")) {
        std::printf("AppendText / setPlainText: %.2f\n", ratio);
    }
    return 0;
}
