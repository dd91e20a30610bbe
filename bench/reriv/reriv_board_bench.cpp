// reriv_board_bench.cpp: the game room's board view offscreen with a full board of stones: one
// point repainted (its cell redrawn into the kept image and shown) against the whole board
// repainted, at the size a maximised play dialog gives it. After the runs it prints both times and
// their ratio.
#include "controls/reriv/gameroom/board_view.h"

#include "bench/support/ratio_reporter.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

class StandInView : public QWidget, public reriv::CBoardOwner {
public:
    int PlayMode() const override { return 0; }
    void WriteLine(std::string_view) override {}
    void SetPoint(int, int, int) override {}
    void DividerPress(QPoint) override {}
    void KeyToInput(int, const QString&) override {}
    bool DialogMaximized() const override { return true; }
    void SetTurnPictures(int, int, int, int) override {}
};

// A board filled in a pattern of black, white and empty points, shown at 600 x 600.
struct Board {
    Board() {
        for (int i = 0; i < reriv::CBoardView::kLines * reriv::CBoardView::kLines; ++i) {
            cells[static_cast<std::size_t>(i)] = i % 3;
        }
        // The folder the "Path"/"ImageDir" value names in the client.
        const char* images = std::getenv("LUMOWIN_BENCH_IMAGE_DIR");
        view = std::make_unique<reriv::CBoardView>(&owner, owner, images ? images : "", 1024);
        view->SetCells(&cells);
        view->resize(600, 600);
        owner.show();
        view->show();
        view->RepaintBoard();
    }
    StandInView owner;
    reriv::CBoardView::Cells cells{};
    std::unique_ptr<reriv::CBoardView> view;
};

void BM_SinglePoint(benchmark::State& state) {
    Board board;
    for (auto _ : state) {
        board.view->RepaintPoint(9, 9);
    }
}
BENCHMARK(BM_SinglePoint);

void BM_FullBoard(benchmark::State& state) {
    Board board;
    for (auto _ : state) {
        board.view->RepaintBoard();
    }
}
BENCHMARK(BM_FullBoard);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    lumo::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double point = reporter.Seconds("BM_SinglePoint");
    const double board = reporter.Seconds("BM_FullBoard");
    if (point > 0 && board > 0) {
        std::printf("board repaint: single point %.1f us, full board %.1f us, ratio %.1f\n", point * 1e6,
                    board * 1e6, board / point);
    }
    benchmark::Shutdown();
    return 0;
}
