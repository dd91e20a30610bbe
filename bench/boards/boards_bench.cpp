// boards_bench.cpp: a 600-line item (Korean and ASCII lines) printed to a PDF through the list
// base's PrintText (device units at 300 dots per inch, a footer on every page) beside
// QTextDocument::print of the same text to a PDF printer at the same resolution; after the runs it
// prints the ratio (above 1 means slower than Qt). Runs offscreen.
#include "controls/boardkit/listbase/listbase_ctrl.h"
#include "platform/print/print_document.h"
#include "platform/text/cp949.h"

#include <QApplication>
#include <QPrinter>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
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

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            times_[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double ours = times_["BM_PrintText/iterations:5"];
        const double qt = times_["BM_QTextDocumentPrint/iterations:5"];
        if (qt > 0) {
            std::printf("PrintText / QTextDocument::print: %.2f\n", ours / qt);
        }
    }

private:
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
