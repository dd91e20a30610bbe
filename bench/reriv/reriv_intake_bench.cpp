// reriv_intake_bench.cpp: a room list of 100-byte records sent to the Go lobby in 512-byte pieces,
// as the driver delivers them, through the control's RecvMsg and the lobby's list intake (the
// reassembly buffer, the record loop and the list stream), beside CBufferParser::DoParsing of the
// same bytes. Sizes of 1 MB and 2 MB show whether the time grows with the size alone; after the
// runs it prints the ratios (above 1 means slower than the parser). Runs offscreen, with a registry
// of its own.
#include "controls/reriv/reriv_ctrl.h"
#include "libs/panehost/service_contract.h"
#include "tests/support/service_host.h"
#include "veskutil/bufferparser.h"

#include "bench/support/ratio_reporter.h"
#include <QApplication>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr std::size_t kPiece = 512;
constexpr std::size_t kRecord = 100;

// "W|", "CR|" and room rows of kRecord bytes each (with their NUL) up to about bytes.
std::string RoomList(std::size_t bytes) {
    std::string data("W|\0CR|\0", 7);
    for (int n = 1; data.size() < bytes; ++n) {
        std::string row = std::to_string(n) + "|O|2|18K|" + "\xC8\xDE\xBD\xC4" + "|a b,c d,|";
        row.resize(kRecord - 1, ' ');
        data += row;
        data.push_back('\0');
    }
    return data;
}

class HostSink : public IDispatch {
public:
    explicit HostSink(lumo::test::ServiceControlHost& host) : host_(host) {}
    HRESULT Invoke(DISPID id, WORD, std::span<Variant> args, Variant*) override {
        return host_.OnControlEvent(kServiceControlId, id, args);
    }

private:
    lumo::test::ServiceControlHost& host_;
};

void BM_LobbyIntake(benchmark::State& state) {
    const std::string data = RoomList(static_cast<std::size_t>(state.range(0)) << 20);
    lumo::test::ServiceControlHost host(kServiceControlId);
    HostSink sink(host);
    auto* control = new reriv::CVozedAtrl;
    control->Activate(&host, QRect(0, 0, 640, 480), true, &sink);
    control->CmdLineMsg(reinterpret_cast<LPARAM>("-p"));
    for (auto _ : state) {
        for (std::size_t at = 0; at < data.size(); at += kPiece) {
            const std::size_t length = std::min(kPiece, data.size() - at);
            host.serviceRing.Push(std::string_view(data).substr(at, length));
            const bool last = at + length == data.size();
            control->RecvMsg(static_cast<LONG>(WM_HOSTEVENT), 'L',
                             static_cast<LPARAM>(length << 16) | (last ? 'G' : 'E'), 1);
        }
        host.events.clear();
        host.sent.clear();
        host.requests.clear();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(data.size()));
    control->Deactivate();
    delete control;
}
BENCHMARK(BM_LobbyIntake)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_DoParsing(benchmark::State& state) {
    const std::string data = RoomList(static_cast<std::size_t>(state.range(0)) << 20);
    CBufferParser parser;
    for (auto _ : state) {
        parser.DoParsing(data.c_str(), static_cast<int>(data.size()), '|');
        benchmark::DoNotOptimize(parser.GetCount());
    }
}
BENCHMARK(BM_DoParsing)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::filesystem::path registry = std::filesystem::temp_directory_path() / "reriv-bench-registry";
    std::filesystem::create_directories(registry);
    setenv("LUMOWIN_REGISTRY_DIR", registry.c_str(), 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    lumo::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* size : {"1", "2"}) {
        if (const double ratio = reporter.Ratio(std::string("BM_LobbyIntake/") + size + "/iterations:10",
                                                std::string("BM_DoParsing/") + size + "/iterations:10")) {
            std::printf("%s MB: intake / DoParsing: %.2f\n", size, ratio);
        }
    }
    if (const double ratio =
            reporter.Ratio("BM_LobbyIntake/2/iterations:10", "BM_LobbyIntake/1/iterations:10")) {
        std::printf("intake 2 MB / 1 MB: %.2f\n", ratio);
    }
    std::filesystem::remove_all(registry);
    return 0;
}
