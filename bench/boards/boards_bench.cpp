// boards_bench.cpp: a 600-line item (Korean and ASCII lines) printed to a PDF through the list
// base's PrintText (device units at 300 dots per inch, a footer on every page) beside
// QTextDocument::print of the same text to a PDF printer at the same resolution; after the runs it
// prints the ratio (above 1 means slower than Qt). Runs offscreen.
#include "controls/boardkit/listbase/listbase_ctrl.h"
#include "platform/print/print_document.h"
#include "platform/text/cp949.h"

#include "bench/support/ratio_reporter.h"
#include <QApplication>
#include <QPrinter>
#include <QTextDocument>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int kLines = 600;

std::string Item() {
    std::string text;
    for (int line = 1; line <= kLines; ++line) {
        // "한글 본문" and a number.
        text +=
            " \xC7\xD1\xB1\xDB \xBA\xBB\xB9\xAE line " + std::to_string(line) + " of the printed item\r\n";
    }
    return text;
}

std::string PdfPath(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

void BM_PrintText(benchmark::State& state) {
    CListBaseCtrl control;
    control.CreateTextView();
    control.ShowText(Item());
    platform::PrintSetup setup;
    setup.outputFile = PdfPath("bench_boards_print.pdf");
    QFont font(QStringLiteral("NanumGothicCoding"));
    font.setPointSize(12);
    for (auto _ : state) {
        platform::PrintDocument document;
        document.Open(setup, "bench", 300);
        document.Begin();
        bool error = false;
        control.PrintText(document, error, font);
        benchmark::DoNotOptimize(document.End());
    }
    std::filesystem::remove(setup.outputFile);
}
BENCHMARK(BM_PrintText)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_QTextDocumentPrint(benchmark::State& state) {
    QTextDocument text(platform::FromCp949(Item()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QFont font(QStringLiteral("NanumGothicCoding"));
    font.setPointSize(12);
    text.setDefaultFont(font);
    const QString path = QString::fromStdString(PdfPath("bench_boards_qt.pdf"));
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setResolution(300);
        text.print(&printer);
    }
    std::filesystem::remove(path.toStdString());
}
BENCHMARK(BM_QTextDocumentPrint)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    lumo::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const double ratio =
            reporter.Ratio("BM_PrintText/iterations:5", "BM_QTextDocumentPrint/iterations:5")) {
        std::printf("PrintText / QTextDocument::print: %.2f\n", ratio);
    }
    return 0;
}
