// reriv_room_chat_bench.cpp: chat lines of a Go room sent to the lobby one record each, as the host
// sends them, through the control's RecvMsg, the lobby's text intake and the chat output view
// (speaker, room mark, shown text), beside the same lines appended to a bare two-column tree
// widget. Runs of 2,000 and 8,000 lines show whether a line costs more as the view fills; after
// the runs it prints the ratios. Runs offscreen, with a registry of its own.
#include "controls/reriv/reriv_ctrl.h"
#include "controls/reriv/waitroom/room_panes.h"
#include "controls/reriv/waitroom/wait_room_wnd.h"
#include "libs/panehost/service_contract.h"
#include "tests/support/service_host.h"

#include "bench/support/ratio_reporter.h"
#include <QApplication>
#include <QTreeWidget>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class HostSink : public IDispatch {
public:
    explicit HostSink(lumo::test::ServiceControlHost& host) : host_(host) {}
    HRESULT Invoke(DISPID id, WORD, std::span<Variant> args, Variant*) override {
        return host_.OnControlEvent(kServiceControlId, id, args);
    }

private:
    lumo::test::ServiceControlHost& host_;
};

// A chat line record of a member of the room ("C|nick>text\n|" with its NUL).
std::string ChatRecord(int n) {
    std::string record =
        "C|\xB9\xCE\xBC\xF6>line " + std::to_string(n) + " \xBE\xC8\xB3\xE7\xC7\xCF\xBC\xBC\xBF\xE4\n|";
    record.push_back('\0');
    return record;
}

// Records, each with its NUL.
std::string Records(std::initializer_list<std::string_view> records) {
    std::string bytes;
    for (std::string_view record : records) {
        bytes.append(record);
        bytes.push_back('\0');
    }
    return bytes;
}

void Deliver(reriv::CVozedAtrl& control, lumo::test::ServiceControlHost& host, char letter,
             const std::string& bytes) {
    host.serviceRing.Push(bytes);
    control.RecvMsg(static_cast<LONG>(WM_HOSTEVENT), static_cast<WPARAM>(letter),
                    static_cast<LPARAM>(bytes.size() << 16) | 'G', 1);
    QCoreApplication::processEvents();
}

void BM_RoomChat(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    lumo::test::ServiceControlHost host(kServiceControlId);
    HostSink sink(host);
    for (auto _ : state) {
        state.PauseTiming();
        auto* control = new reriv::CVozedAtrl;
        control->Activate(&host, QRect(0, 0, 640, 480), true, &sink);
        control->CmdLineMsg(reinterpret_cast<LPARAM>("-p"));
        Deliver(*control, host, 'A', Records({"S|"}));
        Deliver(*control, host, 'K', Records({"BID|lumo01|1|"}));
        control->WaitRoom()->SetRequestTag(11);
        Deliver(*control, host, 'A', Records({"C|7|"}));
        Deliver(*control, host, 'L',
                Records({"W|", "CR|", "7|\xB0\xF8\xB0\xB3|1|5K|x|\xB9\xCE\xBC\xF6 minsu A,|"}));
        if (!control->WaitRoom()->OutputView()) {
            state.SkipWithError("the lobby did not take its room face");
            break;
        }
        state.ResumeTiming();
        for (int n = 0; n < lines; ++n) {
            Deliver(*control, host, 'O', ChatRecord(n));
        }
        state.PauseTiming();
        benchmark::DoNotOptimize(control->WaitRoom()->OutputView()->LineCount());
        host.events.clear();
        host.sent.clear();
        host.requests.clear();
        control->Deactivate();
        delete control;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * lines);
}
BENCHMARK(BM_RoomChat)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BareTree(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Hidden, as the lobby's view is under the hidden test site.
        QTreeWidget tree;
        tree.setColumnCount(2);
        tree.resize(640, 400);
        for (int n = 0; n < lines; ++n) {
            auto* item = new QTreeWidgetItem;
            item->setText(0, QStringLiteral("minsu"));
            item->setText(1, QStringLiteral("line %1").arg(n));
            tree.addTopLevelItem(item);
            tree.scrollToItem(item);
            QCoreApplication::processEvents();
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * lines);
}
BENCHMARK(BM_BareTree)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::filesystem::path registry =
        std::filesystem::temp_directory_path() / "reriv-chat-bench-registry";
    std::filesystem::create_directories(registry);
    setenv("LUMOWIN_REGISTRY_DIR", registry.c_str(), 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    lumo::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* lines : {"2000", "8000"}) {
        if (const double ratio = reporter.Ratio(std::string("BM_RoomChat/") + lines + "/iterations:3",
                                                std::string("BM_BareTree/") + lines + "/iterations:3")) {
            std::printf("%s lines: lobby / bare tree: %.2f\n", lines, ratio);
        }
    }
    if (const double ratio =
            reporter.Ratio("BM_RoomChat/8000/iterations:3", "BM_RoomChat/2000/iterations:3")) {
        std::printf("lobby 8000 / 2000 lines: %.2f (4.00 when a line costs the same in a fuller view)\n",
                    ratio);
    }
    std::filesystem::remove_all(registry);
    return 0;
}
