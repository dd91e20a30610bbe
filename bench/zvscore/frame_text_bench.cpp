// frame_text_bench.cpp: the engine reading a frame-definition text of 2,000 statements (places,
// titles, backs, pages and resources) into a frame, beside a plain reader that only cuts the same text
// into lines and words. The "ratio" counter is the engine's time over the plain reader's.
#include "zvscore/frame_interpreter.h"
#include "zvscore/frame_mgr.h"
#include "zvscore/frame_obj.h"
#include "zvscore/resource_mgr.h"
#include "zvscore/zvs_mgr.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <string_view>

namespace {

std::string MakeText() {
    std::string text = "TS 800 600\nVR 2 0\nWT \"Frame, with a title\"\n";
    // Each round adds five statements, so 400 rounds give 2,000 after the three opening lines. The
    // numbers after the file names are 4i+1, 4i+2 and 4i+3, so none repeats: round 1 writes 5, 6
    // and 7.
    for (int i = 0; i < 400; ++i) {
        const std::string n = std::to_string(i);
        text += "FR=1,0,0,0,600," + n + "\n";
        text += "BK B" + n + ".ZVS " + std::to_string(1 + i * 4) + " 990101000000\n";
        text += "PG P" + n + ".ZVS " + std::to_string(2 + i * 4) + "\n";
        text += "LB L" + n + ".TXT " + std::to_string(3 + i * 4) + "\n";
        text += "WS SYSMENU CAPTION\n";
    }
    return text;
}

double RunEngine(const std::string& text) {
    const auto start = std::chrono::steady_clock::now();
    {
        // The manager is declared before the frame that keeps a pointer to it, so it is destroyed
        // after the frame. The block ends all three objects before the shared resource manager is
        // reset, and that teardown counts in the measured time.
        CFrameMgr mgr;
        CFrameObj frame;
        frame.SetFrameMgr(&mgr);
        CFrameInterpreter interpreter;
        interpreter.SetTarget(&frame);
        interpreter.SetReadPos(text.c_str());
        benchmark::DoNotOptimize(interpreter.Interpret());
        frame.Reset();
    }
    ZVSMgr::GetResourceMgr()->Reset();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double RunPlain(const std::string& text) {
    const auto start = std::chrono::steady_clock::now();
    std::size_t words = 0;
    std::string_view rest(text);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        std::size_t pos = 0;
        // Quotes mean nothing here: the WT line is cut into five words, its title split at the
        // comma and the spaces.
        while ((pos = line.find_first_not_of(" \t\r=,", pos)) != std::string_view::npos) {
            const std::size_t stop = line.find_first_of(" \t\r=,", pos);
            // At the last word stop is npos; substr clamps the huge length to the line's end, and
            // the next search from npos ends the loop.
            benchmark::DoNotOptimize(std::string(line.substr(pos, stop - pos)));
            ++words;
            pos = stop;
        }
    }
    benchmark::DoNotOptimize(words);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_FrameTextAgainstPlainReader(benchmark::State& state) {
    const std::string text = MakeText();
    double engine = 0;
    double plain = 0;
    // Both readers run in every iteration, so the two sums cover the same number of runs and their
    // quotient needs no averaging. The benchmark's own time column covers both together.
    for (auto _ : state) {
        engine += RunEngine(text);
        plain += RunPlain(text);
    }
    state.counters["ratio"] = plain > 0 ? engine / plain : 0;
    state.counters["engine_ms"] = benchmark::Counter(engine * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameTextAgainstPlainReader)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
