// navigator_bench.cpp: a full menu ('F') of 3,000 lines read by the navigator into its tree view,
// one pass of the message loop per line as in the client, beside a bare QTreeWidget filled with the
// same items already split (titles already converted); after the runs it prints the ratio (above 1
// means slower than the bare tree). Runs offscreen.
#include "controls/navigator/navi_tree.h"
#include "controls/navigator/tests/navigator_fakes.h"
#include "platform/core/nested_loop.h"
#include "platform/text/cp949.h"

#include "bench/support/ratio_reporter.h"
#include <QApplication>
#include <QTreeWidget>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kItems = 2996; // with header, child count, end and the blank after it: 3,000 lines

struct MenuItemFields {
    std::string type;
    std::string suffix;
    std::string title;
};

std::vector<MenuItemFields> Items() {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> lead(0xB0, 0xC8), trail(0xA1, 0xFE), length(2, 8), kind(0, 8);
    static const char* kTypes[] = {"M", "L", "A", "B", "D", "H", "N", "P", "L"};
    std::vector<MenuItemFields> items;
    for (int i = 0; i < kItems; ++i) {
        std::string title;
        for (int n = length(random); n > 0; --n) {
            title += static_cast<char>(lead(random));
            title += static_cast<char>(trail(random));
        }
        items.push_back({kTypes[kind(random)], "S" + std::to_string(i), title});
    }
    return items;
}

std::string MenuText(const std::vector<MenuItemFields>& items) {
    std::string text = "<HD>TOP|TOP|TOP.|TOP.ZVS|\r\n<ML>" + std::to_string(items.size()) + "|0|1|\r\n";
    for (const MenuItemFields& item : items) {
        text += item.type + "|" + item.suffix + "|" + item.title + "|X.LST|0|0|||\r\n";
    }
    return text + "<END>\r\n";
}

// The recording host with the client's message loop.
class PumpingHost : public navtest::FakeHost {
public:
    void PumpOnce() override { platform::PumpPendingMessages(); }
    void WaitForMore() override { platform::WaitForMessages(10); }
};

void NavigatorFullMenu(benchmark::State& state) {
    const std::string text = MenuText(Items());
    for (auto _ : state) {
        auto navigator = std::make_shared<navigator::Navigator>();
        QWidget owner;
        auto* tree = new CNaviTree(&owner, navigator, QString());
        PumpingHost host;
        navigator->Attach(host, *tree);
        host.ring = text;
        navigator->OnHostEvent('F', 0);
        if (tree->topLevelItemCount() != kItems) {
            state.SkipWithError("the menu was not read whole");
        }
        navigator->Detach();
    }
}

void BareTreeFill(benchmark::State& state) {
    std::vector<std::pair<QString, quintptr>> rows;
    for (const MenuItemFields& item : Items()) {
        rows.emplace_back(platform::FromCp949(item.title), rows.size());
    }
    for (auto _ : state) {
        QWidget owner;
        auto* tree = new QTreeWidget(&owner);
        for (const auto& [title, data] : rows) {
            auto* row = new QTreeWidgetItem(tree);
            row->setText(0, title);
            row->setData(0, Qt::UserRole, QVariant::fromValue(data));
        }
        benchmark::DoNotOptimize(tree->topLevelItemCount());
    }
}

BENCHMARK(NavigatorFullMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(BareTreeFill)->Unit(benchmark::kMillisecond);

// Keeps each run's time per iteration, to print the ratio after the table.
} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    lumo::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const double ratio = reporter.Ratio("NavigatorFullMenu", "BareTreeFill")) {
        std::printf("reading a %d-line full menu into the tree: %.2f x BareTreeFill\n", kItems + 4, ratio);
    }
    benchmark::Shutdown();
    return 0;
}
