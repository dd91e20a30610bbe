// chat_roster_bench.cpp: filling the chat's waiting-room roster (dialog 3060) from one WR record of
// 5,000 users as the control does it: the entries split, sorted by ID, added to the roster list
// with the progress dialog stepping. The reference is std::sort of the same "ID\nnickname" keys,
// split beforehand. Runs offscreen, with a registry of its own; after the runs it prints the ratio
// (above 1 means slower than the sort).
#include "controls/chat/chat_ctrl.h"
#include "controls/chat/dialogs/roster_dlgs.h"
#include "libs/panehost/service_contract.h"
#include "tests/support/service_host.h"

#include "bench/support/ratio_reporter.h"
#include <QApplication>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kUsers = 5000;

// Field 1 of the WR record: the users in reverse ID order, so the fill has to sort them.
std::string WaitingUsers() {
    std::string text;
    for (int n = kUsers - 1; n >= 0; --n) {
        char entry[32];
        std::snprintf(entry, sizeof entry, "nick%04d id%04d,", n, n);
        text += entry;
    }
    return text;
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

void BM_RosterFill(benchmark::State& state) {
    const std::string users = WaitingUsers();
    lumo::test::ServiceControlHost host(kServiceControlId);
    HostSink sink(host);
    auto* control = new CChatCtrl;
    control->Activate(&host, QRect(0, 0, 640, 480), true, &sink);
    control->CmdLineMsg(reinterpret_cast<LPARAM>("0"));
    for (auto _ : state) {
        state.PauseTiming();
        auto* roster = new CChatWaitRosterDlg(*control);
        state.ResumeTiming();
        roster->Fill(users);
        benchmark::DoNotOptimize(roster->Roster()->count());
        state.PauseTiming();
        delete roster;
        state.ResumeTiming();
    }
    control->Deactivate();
    delete control;
}
BENCHMARK(BM_RosterFill)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SortKeys(benchmark::State& state) {
    std::vector<std::string> keys;
    for (int n = kUsers - 1; n >= 0; --n) {
        char key[32];
        std::snprintf(key, sizeof key, "id%04d\nnick%04d", n, n);
        keys.emplace_back(key);
    }
    for (auto _ : state) {
        std::vector<std::string> sorted = keys;
        std::sort(sorted.begin(), sorted.end());
        benchmark::DoNotOptimize(sorted.data());
    }
}
BENCHMARK(BM_SortKeys)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::filesystem::path registry =
        std::filesystem::temp_directory_path() / "chat-roster-bench-registry";
    std::filesystem::create_directories(registry);
    setenv("LUMOWIN_REGISTRY_DIR", registry.c_str(), 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    lumo::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const double ratio = reporter.Ratio("BM_RosterFill/iterations:10", "BM_SortKeys/iterations:10")) {
        std::printf("roster fill / std::sort of the keys: %.1f\n", ratio);
    }
    std::filesystem::remove_all(registry);
    return 0;
}
