// mouse_bench.cpp: the smart mouse's work for one pointer move (line preparation, tokens, item
// finding) on the lines of a Korean host menu screen, against the budget of 50 microseconds a move.
// Reports the time per move and budget_ratio, the budget divided by that time (at least 1.0 wanted).
#include "controls/term/core/mouse_item.h"
#include "platform/text/cp949.h"

#include <array>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr double kBudgetNs = 50'000;

const char* const kScreen[] = {
    "┌────────────────── 메인 메뉴 ──────────────────┐",
    "  1. 전자우편     2. 게시판     3. 자료실     4. 동호회",
    "  5. 뉴스/날씨    6. 증권 시세  7. 여행 정보  8. 쇼핑",
    "  [1] 공지사항  [2] 새소식  (3) 이벤트  ① 안내  ② 도움말",
    "  A. 전체 보기   B. 찾기   M1 받은 편지   GO NEWS 뉴스",
    "  계속하려면 [ENTER]를 누르세요   저장할까요(Y/N)   선택 (1:예, 2:아니오)",
    "  7 다음 화면으로 가려면 번호를 누르세요",
    "  삭제하려면 'Y'를 입력하세요 (DEL*/Q)",
};

void BM_MouseMove(benchmark::State& state) {
    std::vector<std::array<unsigned char, term::kMouseLineBytes>> lines;
    for (const char* text : kScreen) {
        std::array<unsigned char, term::kMouseLineBytes> line;
        line.fill(' ');
        const std::string bytes = platform::Utf8ToCp949(text);
        std::copy_n(bytes.begin(), std::min(bytes.size(), line.size()), line.begin());
        lines.push_back(line);
    }
    int widest = 0;
    std::size_t move = 0;
    for (auto _ : state) {
        const auto& line = lines[move % lines.size()];
        const term::MouseItem item =
            term::FindMouseItem(line.data(), static_cast<int>(move * 7 % 80), widest);
        widest = item.widestEnd;
        benchmark::DoNotOptimize(item);
        ++move;
    }
    state.counters["time_per_move"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["budget_ratio"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 1e-9 * kBudgetNs, benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_MouseMove)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
