// zvscore_bench.cpp: the presentation engine loading and drawing a page of 10,000 shapes and groups
// into a 1024 x 768 image, beside QPainter drawing the same shapes from a flat array. The "ratio"
// counter of BM_DrawAgainstQPainter is the engine's drawing time over QPainter's.
#include "zvscore/dc.h"
#include "zvscore/ellipse_obj.h"
#include "zvscore/group_obj.h"
#include "zvscore/object_mgr.h"
#include "zvscore/page_obj.h"
#include "zvscore/rect_obj.h"
#include "zvscore/zvml_archive.h"
#include "zvscore/zvs_mgr.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <vector>

namespace {

// Builds a page of groups and shapes once and keeps it in two forms: the stream the engine's
// archive writes, and a flat array with type, rectangle and fill of each shape. LoadScene turns
// the stream back into a new page, which BM_LoadPage times and the engine drawing benchmarks do
// once before their loops. DrawEngine and DrawFlat then paint the two forms, separately in two
// benchmarks and in turn in BM_DrawAgainstQPainter, which reports the quotient of the summed
// times.
constexpr int kGroups = 1000;
constexpr int kMembers = 9; // with its group, ten objects each
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// DrawFlat has a case for each of these codes except 0x100E, which its default case draws as a
// pie. A code added here needs its own case there, and the count passed to next in TheScene has to
// follow.
constexpr WORD kTypes[] = {0x1008, 0x1009, 0x100A, 0x0007, 0x100B, 0x100E};

// fill is an index from 0 to 7 into the brush table in DrawFlat.
struct FlatShape {
    WORD type;
    QRect area;
    int fill;
};

// Only these two forms survive the building; the page they come from is a local of the builder and
// is destroyed when it returns.
struct Scene {
    std::string stream;
    std::vector<FlatShape> flat;
};

const Scene& TheScene() {
    static const Scene scene = [] {
        Scene s;
        unsigned seed = 12345;
        auto next = [&seed](int range) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 8) % static_cast<unsigned>(range));
        };
        CPageObj page;
        for (int g = 0; g < kGroups; ++g) {
            auto* group = dynamic_cast<CGroupObj*>(ZVSMgr::GetObjectMgr()->CreateObject(0x9004));
            page.AddObj(group);
            for (int m = 0; m < kMembers; ++m) {
                const WORD type = kTypes[next(6)];
                auto* shape = dynamic_cast<CContentObj*>(ZVSMgr::GetObjectMgr()->CreateObject(type));
                const int x = next(kWidth - 60);
                const int y = next(kHeight - 40);
                // Braces evaluate from left to right, so the width is always drawn from the
                // generator before the height. Widths are 20 to 59 and heights 10 to 39. With x at
                // most 963 and y at most 727, no shape goes past 1022 or 766, inside the image.
                const RECT area{x, y, x + 20 + next(40), y + 10 + next(30)};
                shape->SetArea(&area);
                const int fill = next(8);
                shape->SetFillType(fill);
                shape->SetForeColor(RGB(BYTE(next(256)), BYTE(next(256)), BYTE(next(256))));
                group->AddObj(shape);
                s.flat.push_back(
                    {type, QRect(area.left, area.top, area.right - area.left, area.bottom - area.top), fill});
            }
            // The group's area is recalculated only after its nine members are in and have their
            // own areas.
            group->RecalcArea();
        }
        std::stringstream out;
        // Without kLoading the archive stores the page; LoadScene passes kLoading to read the same
        // bytes back.
        CZVMLArchive ar(&out, 0);
        ar.Serialize(&page);
        s.stream = out.str();
        return s;
    }();
    return scene;
}

// Each call reads its own copy of the stream, so calls don't disturb each other, and the caller
// owns the new page.
std::unique_ptr<CPageObj> LoadScene() {
    auto page = std::make_unique<CPageObj>();
    std::stringstream in(TheScene().stream);
    CZVMLArchive ar(&in, CZVMLArchive::kLoading);
    ar.Serialize(page.get());
    return page;
}

void DrawEngine(CPageObj* page, QImage& image) {
    QPainter painter(&image);
    CDC dc(&painter, RECT{0, 0, kWidth, kHeight});
    page->Draw(&dc);
}

void DrawFlat(const std::vector<FlatShape>& shapes, QImage& image) {
    static constexpr Qt::BrushStyle kBrushes[] = {Qt::NoBrush,          Qt::BDiagPattern, Qt::CrossPattern,
                                                  Qt::DiagCrossPattern, Qt::FDiagPattern, Qt::HorPattern,
                                                  Qt::VerPattern,       Qt::SolidPattern};
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    for (const FlatShape& s : shapes) {
        // Fill 0 leaves the inside open, 1 to 6 are black patterns, and 7 is solid white, which
        // covers shapes drawn earlier. The array order therefore matters for the picture.
        painter.setBrush(QBrush(s.fill == 7 ? Qt::white : Qt::black, kBrushes[s.fill]));
        switch (s.type) {
        case 0x1008:
            painter.drawRect(s.area);
            break;
        case 0x1009:
            painter.drawRoundedRect(s.area, 5, 5);
            break;
        case 0x100A:
            painter.drawEllipse(s.area);
            break;
        case 0x0007:
            // Moving the left edge out by the width and the bottom by the height doubles the
            // rectangle, so its top right quarter is the area itself. An area at (100, 50) of 30 x
            // 20 becomes (70, 50) of 60 x 40, with its centre at (100, 70). Qt counts angles in
            // sixteenths of a degree anticlockwise from three o'clock, so 0 to 90 * 16 covers just
            // that quarter.
            painter.drawArc(s.area.adjusted(-s.area.width(), 0, 0, s.area.height()), 0, 90 * 16);
            break;
        case 0x100B:
            painter.drawChord(s.area.adjusted(-s.area.width(), 0, 0, s.area.height()), 0, 90 * 16);
            break;
        default:
            painter.drawPie(s.area.adjusted(-s.area.width(), 0, 0, s.area.height()), 0, 90 * 16);
            break;
        }
    }
}

void BM_LoadPage(benchmark::State& state) {
    // The first call builds the scene, so calling it here keeps that out of the loading time.
    TheScene();
    for (auto _ : state) {
        // The page is a temporary and is destroyed at the end of this statement, so the time
        // includes destroying it.
        benchmark::DoNotOptimize(LoadScene());
    }
}
BENCHMARK(BM_LoadPage)->Unit(benchmark::kMillisecond);

void BM_DrawPage(benchmark::State& state) {
    auto page = LoadScene();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        DrawEngine(page.get(), image);
    }
}
BENCHMARK(BM_DrawPage)->Unit(benchmark::kMillisecond);

void BM_DrawFlatQPainter(benchmark::State& state) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        DrawFlat(TheScene().flat, image);
    }
}
BENCHMARK(BM_DrawFlatQPainter)->Unit(benchmark::kMillisecond);

// Both painters run in each iteration, so slow changes in the machine's speed affect both sums
// alike. t1 ends the engine's span and begins the flat one. The ratio comes from the totals and is
// not an average of ratios per iteration.
void BM_DrawAgainstQPainter(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    auto page = LoadScene();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    Clock::duration engine{};
    Clock::duration flat{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        DrawEngine(page.get(), image);
        const auto t1 = Clock::now();
        DrawFlat(TheScene().flat, image);
        engine += t1 - t0;
        flat += Clock::now() - t1;
    }
    state.counters["ratio"] =
        std::chrono::duration<double>(engine).count() / std::chrono::duration<double>(flat).count();
}
BENCHMARK(BM_DrawAgainstQPainter)->Unit(benchmark::kMillisecond);

} // namespace

// The macro supplies main, so no Qt application object is created for these benchmarks.
BENCHMARK_MAIN();
