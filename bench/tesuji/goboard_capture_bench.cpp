// goboard_capture_bench.cpp: a white group of 40, 80 or 160 stones laid as a snake, surrounded by
// black except one liberty; Black's stone there captures it, and the group comes back for the next
// iteration. The board's flood fill (a visited set) is measured beside the reference fill that tests
// each neighbour against the list found so far (its list tests grow with the square of the group).
// After the runs it prints the ratios (below 1 means faster than the reference).
#include "goboard/go_board.h"

#include "bench/support/ratio_reporter.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

namespace {

using goboard::GoBoard;
using goboard::GoPoint;

// The snake's points: rows 1, 3, 5, ... left to right and back, joined at the ends.
std::vector<GoPoint> Snake(int stones) {
    std::vector<GoPoint> points;
    for (int row = 1; row < goboard::kBoardSize - 1 && static_cast<int>(points.size()) < stones; row += 2) {
        const bool forward = (row / 2) % 2 == 0;
        for (int i = 1; i < goboard::kBoardSize - 1 && static_cast<int>(points.size()) < stones; ++i) {
            points.push_back({forward ? i : goboard::kBoardSize - 1 - i, row});
        }
        if (static_cast<int>(points.size()) < stones && row + 1 < goboard::kBoardSize - 1) {
            points.push_back({forward ? goboard::kBoardSize - 2 : 1, row + 1});
        }
    }
    return points;
}

// Black everywhere but the snake and one liberty at its first point's left.
GoBoard Position(const std::vector<GoPoint>& snake, GoPoint& liberty) {
    GoBoard board;
    for (int c = 0; c < goboard::kBoardSize; ++c) {
        for (int r = 0; r < goboard::kBoardSize; ++r) {
            board.SetStone(c, r, goboard::kBlack);
        }
    }
    for (const GoPoint& p : snake) {
        board.SetStone(p.column, p.row, goboard::kWhite);
    }
    liberty = {snake.front().column - 1, snake.front().row};
    board.SetStone(liberty.column, liberty.row, goboard::kEmpty);
    return board;
}

// The reference: breadth first, each neighbour tested against the list found so far.
std::vector<GoPoint> ListOnlyGroup(const GoBoard& board, GoPoint start) {
    std::vector<GoPoint> list;
    std::deque<GoPoint> queue{start};
    const int colour = board.GetStoneColor(start.column, start.row);
    while (!queue.empty()) {
        const GoPoint p = queue.front();
        queue.pop_front();
        if (std::find(list.begin(), list.end(), p) != list.end()) {
            continue;
        }
        list.push_back(p);
        for (int d = 0; d < 4; ++d) {
            int c = 0;
            int r = 0;
            if (goboard::NeighbourOf(p.column, p.row, d, c, r) && board.GetStoneColor(c, r) == colour &&
                std::find(list.begin(), list.end(), GoPoint{c, r}) == list.end()) {
                queue.push_back({c, r});
            }
        }
    }
    return list;
}

void BM_CaptureByBoard(benchmark::State& state) {
    const std::vector<GoPoint> snake = Snake(static_cast<int>(state.range(0)));
    GoPoint liberty;
    const GoBoard start = Position(snake, liberty);
    for (auto _ : state) {
        GoBoard board = start;
        benchmark::DoNotOptimize(board.PlayStone(liberty.column, liberty.row, goboard::kBlack));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CaptureByListFill(benchmark::State& state) {
    const std::vector<GoPoint> snake = Snake(static_cast<int>(state.range(0)));
    GoPoint liberty;
    const GoBoard start = Position(snake, liberty);
    for (auto _ : state) {
        GoBoard board = start;
        board.PlaceStone(liberty.column, liberty.row, goboard::kBlack);
        const std::vector<GoPoint> group = ListOnlyGroup(board, snake.front());
        if (board.GroupHasNoLiberty(group)) {
            for (const GoPoint& p : group) {
                board.RemoveStone(p.column, p.row);
            }
        }
        benchmark::DoNotOptimize(board);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_CaptureByBoard)->Arg(40)->Arg(80)->Arg(160);
BENCHMARK(BM_CaptureByListFill)->Arg(40)->Arg(80)->Arg(160);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    lumo::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* size : {"40", "80", "160"}) {
        std::printf("capture of %s stones: board / list fill = %.2f\n", size,
                    reporter.Ratio(std::string("BM_CaptureByBoard/") + size,
                                   std::string("BM_CaptureByListFill/") + size));
    }
    benchmark::Shutdown();
    return 0;
}
