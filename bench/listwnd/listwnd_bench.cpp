// listwnd_bench.cpp: the report list's sort of 5,000 rows by a Korean title column, beside
// QTableWidget::sortItems on the same rows, and the shortening of 30 rows of 200-byte Korean titles
// beside QFontMetrics::elidedText; after the runs it prints each as a ratio to its Qt peer (above 1
// means slower than Qt). Runs offscreen.
#include "listwnd/fit_text.h"
#include "listwnd/sortlistctrl.h"
#include "platform/text/cp949.h"

#include "bench/support/ratio_reporter.h"
#include <QApplication>
#include <QFontMetrics>
#include <QTableWidget>
#include <QWidget>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int kRows = 5000;
constexpr int kFitRows = 30;
constexpr int kFitWidth = 300;

// A Korean text of about `bytes` bytes, from the syllables 가 (B0 A1) onwards, with blanks.
std::string KoreanText(std::mt19937& random, std::size_t bytes) {
    // Both bytes of a syllable lie above 0x7F, so a title can never contain the '|' that separates
    // the fields of a record. A blank is drawn with a chance of one in six.
    std::uniform_int_distribution<int> lead(0xB0, 0xC8), trail(0xA1, 0xFE), blank(0, 5);
    std::string text;
    while (text.size() + 2 <= bytes) {
        // A blank goes in only if a whole syllable still fits behind it, so a text neither starts
        // nor ends with one. With 40 bytes asked for, a text of 38 gets no blank (38 + 3 > 40) and
        // its last syllable fills it to 40; a text of 39 stops there, one byte short.
        if (blank(random) == 0 && !text.empty() && text.back() != ' ' && text.size() + 3 <= bytes) {
            text += ' ';
        }
        text += static_cast<char>(lead(random));
        text += static_cast<char>(trail(random));
    }
    return text;
}

std::vector<std::string> Records() {
    // The fixed seed gives both sort benchmarks the same rows in the same order; without it their
    // ratio would compare different work.
    std::mt19937 random(11);
    std::uniform_int_distribution<int> reads(0, 20000);
    std::vector<std::string> records;
    for (int i = 0; i < kRows; ++i) {
        records.push_back(std::to_string(i) + "|" + KoreanText(random, 40) + "|" +
                          std::to_string(reads(random)) + "|");
    }
    return records;
}

void SortListCtrl(benchmark::State& state) {
    QWidget owner;
    auto* list = new CSortListCtrl;
    list->Create(&owner, 110, LVS_SHOWSELALWAYS, nullptr);
    // The columns follow the field order of Records(): number, title, reads. The title is
    // therefore column 1, the one both benchmarks sort by.
    list->InsertColumn(0, 0, "N", 60);
    list->InsertColumn(1, 0, "\xC1\xA6\xB8\xF1", 200); // "제목"
    list->InsertColumn(2, 0, "\xC1\xB6\xC8\xB8", 60);  // "조회"
    const std::vector<std::string> records = Records();
    for (int i = 0; i < kRows; ++i) {
        list->SetRow(i, records[i], 0);
    }
    for (auto _ : state) {
        list->SortByColumn(1); // each click reverses the order
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void SortQTableWidget(benchmark::State& state) {
    QTableWidget table(kRows, 3);
    const std::vector<std::string> records = Records();
    for (int i = 0; i < kRows; ++i) {
        // The text is converted and split before the timed loop, so the Qt side is timed on
        // sorting alone. The closing '|' of a record leaves an empty fourth part, which the loop
        // below skips.
        const QStringList cells = platform::FromCp949(records[i]).split(QLatin1Char('|'));
        for (int c = 0; c < 3; ++c) {
            table.setItem(i, c, new QTableWidgetItem(cells[c]));
        }
    }
    // Flipping the order after each pass mirrors the list control's reversal. With a fixed order,
    // every pass after the first would find the rows already sorted.
    Qt::SortOrder order = Qt::AscendingOrder;
    for (auto _ : state) {
        table.sortItems(1, order);
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

std::vector<std::string> Titles() {
    std::mt19937 random(5);
    std::vector<std::string> titles;
    for (int i = 0; i < kFitRows; ++i) {
        titles.push_back(KoreanText(random, 200));
    }
    return titles;
}

QFont ListFont() {
    QFont font(QStringLiteral("NanumGothic"));
    font.setPointSize(9);
    return font;
}

void FitTextRows(benchmark::State& state) {
    const QFont font = ListFont();
    const std::vector<std::string> titles = Titles();
    for (auto _ : state) {
        for (const std::string& title : titles) {
            // FitText starts from the CP949 bytes and the font on each call, whereas the Qt peer
            // gets titles converted beforehand and metrics built once.
            benchmark::DoNotOptimize(listwnd::FitText(font, title, kFitWidth, 0));
        }
    }
    state.SetItemsProcessed(state.iterations() * kFitRows);
}

void ElidedTextRows(benchmark::State& state) {
    const QFontMetrics metrics(ListFont());
    std::vector<QString> titles;
    for (const std::string& title : Titles()) {
        titles.push_back(platform::FromCp949(title));
    }
    for (auto _ : state) {
        for (const QString& title : titles) {
            benchmark::DoNotOptimize(metrics.elidedText(title, Qt::ElideRight, kFitWidth));
        }
    }
    state.SetItemsProcessed(state.iterations() * kFitRows);
}

// main looks the runs up by these names. Options such as Iterations or MinTime add a suffix to the
// reported name, and the lookup would then need it too.
BENCHMARK(SortListCtrl)->Unit(benchmark::kMillisecond);
BENCHMARK(SortQTableWidget)->Unit(benchmark::kMillisecond);
BENCHMARK(FitTextRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(ElidedTextRows)->Unit(benchmark::kMicrosecond);

// Keeps each run's time per iteration, to print the ratios after the table.
} // namespace

int main(int argc, char** argv) {
    // A platform already set in the environment wins. This has to come before QApplication, which
    // picks its platform plugin when constructed.
    if (!std::getenv("QT_QPA_PLATFORM")) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    lumo::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [label, ours, theirs] :
         {std::tuple{"sorting 5000 rows", "SortListCtrl", "SortQTableWidget"},
          std::tuple{"fitting 30 Korean titles", "FitTextRows", "ElidedTextRows"}}) {
        // A ratio of zero prints nothing; 1.5 for the first pair prints "sorting 5000 rows: 1.50 x
        // SortQTableWidget".
        if (const double ratio = reporter.Ratio(ours, theirs)) {
            std::printf("%s: %.2f x %s\n", label, ratio, theirs);
        }
    }
    benchmark::Shutdown();
    return 0;
}
