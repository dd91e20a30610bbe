// chat_lists_bench.cpp: the lists a general chat's lobby receives at its start, sent as the driver
// delivers them (1 KB pieces under the letter 'L') through the chat control's RecvMsg, its list
// handler and the lobby's waiting-user and room views: one WR record of 5,000 users and 100 CR
// pages of 30 rooms. The reference is one memchr pass that splits the same bytes into records.
// Runs offscreen, with a registry of its own; after the runs it prints the ratio (above 1 means
// slower than the split).
#include "controls/chat/chat_ctrl.h"
#include "libs/panehost/service_contract.h"
#include "tests/support/service_host.h"

#include "bench/support/ratio_reporter.h"
#include <QApplication>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kPiece = 1024;

std::string WaitingRecord() {
    std::string record = "WR|";
    for (int n = 0; n < 5000; ++n) {
        record += "nick" + std::to_string(n) + " id" + std::to_string(n) + ",";
    }
    record += "|";
    record.push_back('\0');
    return record;
}

std::vector<std::string> RoomPages() {
    std::vector<std::string> pages;
    for (int page = 0; page < 100; ++page) {
        std::string data("CR|\0", 4);
        for (int row = 0; row < 30; ++row) {
            const int number = page * 30 + row + 1;
            data += std::to_string(number) + "|O|2/10|owner|room " + std::to_string(number) + "|a a1,b b2,|";
            data.push_back('\0');
        }
        pages.push_back(data);
    }
    return pages;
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

void Deliver(CChatCtrl& control, lumo::test::ServiceControlHost& host, const std::string& data) {
    for (std::size_t at = 0; at < data.size(); at += kPiece) {
        const std::size_t length = std::min(kPiece, data.size() - at);
        host.serviceRing.Push(std::string_view(data).substr(at, length));
        const bool last = at + length == data.size();
        control.RecvMsg(static_cast<LONG>(WM_HOSTEVENT), 'L',
                        static_cast<LPARAM>(length << 16) | (last ? 'G' : 'E'), 1);
    }
}

void BM_LobbyLists(benchmark::State& state) {
    const std::string waiting = WaitingRecord();
    const std::vector<std::string> pages = RoomPages();
    for (auto _ : state) {
        state.PauseTiming();
        lumo::test::ServiceControlHost host(kServiceControlId);
        HostSink sink(host);
        auto* control = new CChatCtrl;
        control->Activate(&host, QRect(0, 0, 640, 480), true, &sink);
        control->CmdLineMsg(reinterpret_cast<LPARAM>("0"));
        state.ResumeTiming();
        Deliver(*control, host, waiting);
        for (const std::string& page : pages) {
            Deliver(*control, host, page);
        }
        state.PauseTiming();
        control->Deactivate();
        delete control;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LobbyLists)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MemchrSplit(benchmark::State& state) {
    std::string data = WaitingRecord();
    for (const std::string& page : RoomPages()) {
        data += page;
    }
    for (auto _ : state) {
        std::size_t records = 0;
        const char* at = data.data();
        const char* end = data.data() + data.size();
        while (const void* found = std::memchr(at, '\0', static_cast<std::size_t>(end - at))) {
            ++records;
            at = static_cast<const char*>(found) + 1;
        }
        benchmark::DoNotOptimize(records);
    }
}
BENCHMARK(BM_MemchrSplit)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::filesystem::path registry = std::filesystem::temp_directory_path() / "chat-bench-registry";
    std::filesystem::create_directories(registry);
    setenv("LUMOWIN_REGISTRY_DIR", registry.c_str(), 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    lumo::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const double ratio = reporter.Ratio("BM_LobbyLists/iterations:5", "BM_MemchrSplit/iterations:5")) {
        std::printf("lobby lists / memchr split: %.1f\n", ratio);
    }
    std::filesystem::remove_all(registry);
    return 0;
}
