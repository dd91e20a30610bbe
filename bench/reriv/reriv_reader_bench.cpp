// reriv_reader_bench.cpp: 1 MB of game-room traffic (stones drawn point by point, the fields of
// every move, move reports, text lines and a full-board dump every 40 moves) through the game room's
// screen reader in chunks of 1, 64, 512 and 4,096 bytes, beside a plain copy of the same bytes in
// the same chunks; then the reader's work for one point against a full-board dump. After the runs
// it prints each ratio to the copy (above 1 means slower than memcpy) and the throughput.
#include "controls/reriv/gameroom/game_reader.h"
#include "controls/reriv/gameroom/reader_sink.h"

#include "bench/support/ratio_reporter.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Counts the notices; a play view's windows would act on them.
class CountingSink : public reriv::CReaderSink {
public:
    void PointSet(int, int, int) override { ++notices; }
    void BoardDumped() override { ++notices; }
    void PanelUpdate() override { ++notices; }
    void PanelClock() override { ++notices; }
    bool OutputReady() const override { return true; }
    // The length is added rather than one, so notices mixes calls with bytes: a 5-byte text raises
    // it by 5, a PanelClock by 1.
    void ShowText(std::string_view text) override { notices += static_cast<long>(text.size()); }
    void ShowMessage(std::string_view) override {}
    void WriteLine(std::string_view) override {}
    void RoomEnded() override {}
    void PlayWave(int, bool) override {}
    long notices = 0;
};

// Rows and columns count from 1, as the terminal's cursor-position sequence has them: At(3, 50)
// gives ESC, then "[3;50H".
std::string At(int row, int column) {
    return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

// Takes no board state, so each dump holds the same 19 x 19 pattern whatever stones Traffic drew
// before it.
std::string Dump() {
    std::string data = At(1, 1) + "   A B C D E F G H I J K L M N O P Q R S";
    for (int y = 0; y < 19; ++y) {
        data += "\x1b[K\r\n" + std::to_string(y + 1);
        for (int x = 0; x < 19; ++x) {
            // The first test that holds picks the two-byte code. x = 0, y = 0 passes both and gets
            // the first code; x = 0, y = 7 gives 21 % 5 = 1 but 7 % 7 = 0 and gets the second; x =
            // 1, y = 0 passes neither and gets the third.
            data += (x * 7 + y * 3) % 5 == 0 ? "\xA1\xDC" : (x + y) % 7 == 0 ? "\xA1\xDB" : "\xA6\xAB";
        }
    }
    return data + "\x1b[K\r\n   A B C D E F G H I J K L M N O P Q R S\x1b[0m";
}

// The size is tested only before a move is added, so the last move is written whole and the text
// ends at or a little past bytes. The fixed seed makes the text the same in each run.
std::string Traffic(std::size_t bytes) {
    std::string data = "\x1b%82\x1b[2J";
    unsigned seed = 7;
    for (int move = 1; data.size() < bytes; ++move) {
        // Unsigned arithmetic wraps at 32 bits by rule, and the shifted values fit a non-negative
        // int, so both coordinates fall in 0 to 18. For move 1 the seed becomes 3429651764, which
        // gives x = 6 and y = 6.
        seed = seed * 1103515245u + 12345u;
        const int x = static_cast<int>(seed >> 16) % 19;
        const int y = static_cast<int>(seed >> 8) % 19;
        // Point (x, y) is on screen row y + 2, under the letter line, and at column 4 + 2x. The
        // second stone mirrors the first through the centre: x = 6, y = 6 goes to row 8, column
        // 16, its partner to row 14, column 28. At x = 9, y = 9 both land on one point.
        data += "\x1b[1m" + At(y + 2, 4 + 2 * x) + "\xA1\xDC" + "\x1b[0m" + At(18 - y + 2, 4 + 2 * (18 - x)) +
                "\xA1\xDB";
        data += At(3, 50) + "(\xC8\xE6 \xC2\xF7\xB7\xCA)\x1b[0m";
        data += At(13, 50) + "\xC8\xE6 \xBD\xC3\xB0\xA3 : 0\xBD\xC3\xB0\xA3 12\xBA\xD0 " +
                std::to_string(move % 60) + "\xC3\xCA\x1b[0m";
        data += At(24, 1) + ">> \xC8\xE6 (kim)\xBF\xA1 D4 \xB3\xF5\xBE\xD2\xBD\xC0\xB4\xCF\xB4\xD9. (" +
                std::to_string(move) + "\xBC\xF6)\x1b[0m";
        data +=
            At(23, 1) + "kim> \xC1\xC1\xC0\xBA \xBC\xF6\xB3\xD7\xBF\xE4 " + std::to_string(move) + "\x1b[0m";
        if (move % 40 == 0) {
            data += Dump();
        }
    }
    return data;
}

// Built on the first call and then shared, so the reader and the copy get identical bytes. Both
// benchmarks call it before their timed loops.
const std::string& OneMegabyte() {
    static const std::string data = Traffic(std::size_t{1} << 20);
    return data;
}

void BM_Reader(benchmark::State& state) {
    const std::string& data = OneMegabyte();
    const auto chunk = static_cast<std::size_t>(state.range(0));
    CountingSink sink;
    for (auto _ : state) {
        // A new reader for each pass keeps the last pass's screen out of this one; building it
        // counts in the time. Small chunks split escape sequences and two-byte characters over
        // several calls.
        reriv::CGameReader reader(sink, 0);
        for (std::size_t at = 0; at < data.size(); at += chunk) {
            reader.FeedStream(data.data() + at, std::min(chunk, data.size() - at));
        }
        benchmark::DoNotOptimize(reader.Cells().data());
    }
    benchmark::DoNotOptimize(sink.notices);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(data.size()));
}
BENCHMARK(BM_Reader)->Arg(1)->Arg(64)->Arg(512)->Arg(4096)->Unit(benchmark::kMillisecond);

void BM_Memcpy(benchmark::State& state) {
    const std::string& data = OneMegabyte();
    const auto chunk = static_cast<std::size_t>(state.range(0));
    std::vector<char> target(data.size());
    for (auto _ : state) {
        for (std::size_t at = 0; at < data.size(); at += chunk) {
            std::memcpy(target.data() + at, data.data() + at, std::min(chunk, data.size() - at));
            // Makes the compiler treat the copied bytes as used; nothing else reads target, so it
            // could otherwise drop the copies.
            benchmark::ClobberMemory();
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(data.size()));
}
BENCHMARK(BM_Memcpy)->Arg(1)->Arg(64)->Arg(512)->Arg(4096)->Unit(benchmark::kMillisecond);

// One stone drawn at its cursor position, against the whole board as a dump.
void BM_SinglePoint(benchmark::State& state) {
    // Row 11 and column 22 are the centre point: 11 - 2 = 9 and (22 - 4) / 2 = 9.
    const std::string point = "\x1b[0m" + At(11, 22) + "\xA1\xDB";
    CountingSink sink;
    reriv::CGameReader reader(sink, 0);
    reader.FeedStream("\x1b%82\x1b[2J", 7);
    for (auto _ : state) {
        reader.FeedStream(point.data(), point.size());
    }
}
BENCHMARK(BM_SinglePoint);

void BM_FullBoard(benchmark::State& state) {
    const std::string dump = Dump();
    CountingSink sink;
    reriv::CGameReader reader(sink, 0);
    reader.FeedStream("\x1b%82\x1b[2J", 7);
    for (auto _ : state) {
        reader.FeedStream(dump.data(), dump.size());
    }
}
BENCHMARK(BM_FullBoard);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    lumo::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Taken from the data itself, since Traffic may run past the size asked for.
    const double megabytes = static_cast<double>(OneMegabyte().size()) / (1 << 20);
    for (const char* chunk : {"1", "64", "512", "4096"}) {
        // The name must match the registered one with its Arg, such as "BM_Reader/512".
        const double reader = reporter.Seconds(std::string("BM_Reader/") + chunk);
        const double copy = reporter.Seconds(std::string("BM_Memcpy/") + chunk);
        if (reader > 0 && copy > 0) {
            std::printf("chunk %5s: reader %.1f MB/s, copy %.1f MB/s, reader/memcpy %.1f\n", chunk,
                        megabytes / reader, megabytes / copy, reader / copy);
        }
    }
    const double point = reporter.Seconds("BM_SinglePoint");
    const double board = reporter.Seconds("BM_FullBoard");
    if (point > 0 && board > 0) {
        std::printf("single point %.0f ns, full-board dump %.0f ns, ratio %.1f\n", point * 1e9, board * 1e9,
                    board / point);
    }
    benchmark::Shutdown();
    return 0;
}
