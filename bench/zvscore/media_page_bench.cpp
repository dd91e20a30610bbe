// media_page_bench.cpp: the presentation engine drawing a 1024 x 768 page of 2,000 curves, polygons,
// closed curves, texts, effect texts and pictures, beside QPainter drawing the same from flat data
// (the paths, texts and pictures laid out once beforehand).
#include "zvscore/dc.h"
#include "zvscore/fx_text_obj.h"
#include "zvscore/image_obj.h"
#include "zvscore/image_resource.h"
#include "zvscore/object_mgr.h"
#include "zvscore/page_obj.h"
#include "zvscore/poly_obj.h"
#include "zvscore/text_obj.h"
#include "zvscore/zvs_mgr.h"

#include "bench/support/ratio_reporter.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Builds one page of engine objects from a fixed pseudo-random sequence, derives a flat list from
// those same objects, and times the painting of each. TheScene makes both on its first call, and
// main makes that call before the benchmarks run, which keeps the building out of the timings.
// DrawEngine hands the page a CDC, while DrawFlat walks the list with plain QPainter calls. Both
// paint into a 32-bit image that is filled white at the start of each iteration, so that fill is
// part of both times. main then prints the ratio and drops the page while the application object
// is still alive.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kObjects = 2000;

// path serves kinds 0 and 1, area serves kinds 2 and 3, and text only kind 2. The default of 0 is
// what a curve keeps, since its branch in TheScene sets only the path.
struct FlatItem {
    int kind = 0; // 0 stroked path, 1 filled path, 2 text, 3 picture
    QPainterPath path;
    QRect area;
    QString text;
};

struct Scene {
    std::unique_ptr<CPageObj> page;
    std::vector<FlatItem> flat;
    tagIMAGEHANDLE picture;
};

// The static local is built once, and later calls return the same scene. The fixed seed gives
// every run the same page. Laying out text needs fonts, so the first call has to come after the
// QGuiApplication is constructed.
Scene& TheScene() {
    static Scene scene = [] {
        Scene s;
        s.page = std::make_unique<CPageObj>();
        // The bitmap has the same 40 by 30 size as the areas given to the image objects below, so
        // DrawFlat can paint it from the top left corner without scaling.
        s.picture.bitmap = QImage(40, 30, QImage::Format_RGB32);
        s.picture.bitmap.fill(Qt::darkCyan);
        s.picture.rowsReady = 30;
        unsigned seed = 4321;
        auto next = [&seed](int range) {
            // Unsigned arithmetic wraps modulo 2^32, as this generator needs. The shift drops the
            // low eight bits, which repeat after short periods in such a generator. The range must
            // be positive, and the result lies in 0 to range - 1.
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 8) % static_cast<unsigned>(range));
        };
        CObjectMgr* factory = ZVSMgr::GetObjectMgr();
        for (int i = 0; i < kObjects; ++i) {
            // The margins of 80 and 60 keep every object inside the image: x is at most 943, and
            // the widest object ends at 943 + 80 = 1023. Larger shapes below would need larger
            // margins.
            const int x = next(kWidth - 80);
            const int y = next(kHeight - 60);
            // The effect texts are taken out of kind 0: i = 20 gives 5, while i = 25 gives 0. Of
            // the 2,000 objects 100 are effect texts, 300 are kind 0, and kinds 1 to 4 get 400
            // each.
            const int kind = i % 20 == 0 ? 5 : i % 5; // one effect text in twenty
            if (kind <= 2) {
                const WORD type = kind == 0 ? 0x0006 : kind == 1 ? 0x100C : 0x100D;
                auto* poly = dynamic_cast<CPolyObj*>(factory->CreateObject(type));
                poly->GetControlPoint()->Points() = {{x, y}, {x + 30, y + 40}, {x + 60, y}, {x + 70, y + 50}};
                s.page->AddObj(poly);
            } else if (kind == 3) {
                auto* text = dynamic_cast<CTextObj*>(factory->CreateObject(0x100F));
                const RECT area{x, y, x + 80, y + 20};
                text->SetArea(&area);
                text->SetTextData("page text");
                s.page->AddObj(text);
            } else if (kind == 4) {
                auto* image = dynamic_cast<CImageObj*>(factory->CreateObject(ZVML_IMAGE));
                const RECT area{x, y, x + 40, y + 30};
                image->SetArea(&area);
                image->GetOnLineAttr()->SetOnLineState(0, 6);
                image->GetOnLineAttr()->SetOnLineResourceHandle(0, reinterpret_cast<long>(&s.picture));
                s.page->AddObj(image);
            } else {
                auto* fx = dynamic_cast<CFxTextObj*>(factory->CreateObject(0x1010));
                fx->GetTopCtlPnt()->Points() = {{x, y}, {x + 80, y}};
                fx->GetBotCtlPnt()->Points() = {{x, y + 50}, {x + 80, y + 50}};
                s.page->AddObj(fx);
            }
        }
        // The message goes out once all objects are on the page and before the loop below reads
        // curve paths, polygons, text rectangles and mapped text from them.
        s.page->WindowProc(WM_OBJ_INITSCRIPT, 0, 0);
        // The same, laid out once as plain data.
        for (CZVMLObj* obj = s.page->GetChildObj(); obj != nullptr;) {
            FlatItem item;
            if (auto* curve = dynamic_cast<CCurveObj*>(obj)) {
                item.path = curve->CurvePath();
            } else if (auto* closed = dynamic_cast<CClosedCurveObj*>(obj)) {
                item.kind = 1;
                for (const POINT& p : closed->GetPolygon()) {
                    item.path.isEmpty() ? item.path.moveTo(p.x, p.y) : item.path.lineTo(p.x, p.y);
                }
            } else if (auto* polygon = dynamic_cast<CPolygonObj*>(obj)) {
                item.kind = 1;
                for (const POINT& p : polygon->Current()) {
                    item.path.isEmpty() ? item.path.moveTo(p.x, p.y) : item.path.lineTo(p.x, p.y);
                }
            } else if (auto* text = dynamic_cast<CTextObj*>(obj)) {
                item.kind = 2;
                // The flat text uses the rectangle the engine reports for the text, not the area
                // set above. The literal after it has to stay equal to the one passed to
                // SetTextData, or the two sides would draw different strings.
                item.area = ToQRect(text->GetTextRect());
                item.text = "page text";
            } else if (auto* image = dynamic_cast<CImageObj*>(obj)) {
                item.kind = 3;
                item.area = ToQRect(image->GetArea());
            } else if (auto* fx = dynamic_cast<CFxTextObj*>(obj)) {
                item.kind = 1;
                item.path = fx->MappedText();
            }
            s.flat.push_back(item);
            obj = obj->GetNextObj();
            // The children form a ring, so arriving at the first child again ends the walk. The
            // null test in the loop head covers an empty page.
            if (obj == s.page->GetChildObj()) {
                break;
            }
        }
        return s;
    }();
    return scene;
}

// The painter is declared before the CDC that uses it, so the CDC is destroyed first, and the
// painter has ended before the caller touches the image again.
void DrawEngine(QImage& image) {
    QPainter painter(&image);
    CDC dc(&painter, RECT{0, 0, kWidth, kHeight});
    TheScene().page->Draw(&dc);
}

void DrawFlat(QImage& image) {
    const Scene& s = TheScene();
    QPainter painter(&image);
    // The result of the cast is dereferenced directly, so number 4 must name a text object. The
    // fourth object added, i = 3, is the first text on the page; a change to the mix of kinds has
    // to keep this in mind.
    painter.setFont(*dynamic_cast<CTextObj*>(s.page->SearchObj(WORD{4}))->GetFont());
    for (const FlatItem& item : s.flat) {
        switch (item.kind) {
        case 0:
            painter.strokePath(item.path, QPen(Qt::black));
            break;
        case 1:
            painter.fillPath(item.path, Qt::white);
            painter.strokePath(item.path, QPen(Qt::black));
            break;
        case 2:
            painter.drawText(item.area, Qt::AlignHCenter | Qt::TextExpandTabs, item.text);
            break;
        default:
            painter.drawImage(item.area.topLeft(), s.picture.bitmap);
            // Stroking an empty path leaves no pixels. The picture case only pays for the call.
            painter.strokePath(QPainterPath(), QPen(Qt::black));
            break;
        }
    }
}

void DrawMediaPage(benchmark::State& state) {
    // The image is allocated outside the loop, so its allocation is not timed.
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        DrawEngine(image);
    }
}
BENCHMARK(DrawMediaPage)->Unit(benchmark::kMillisecond);

void DrawMediaFlatQPainter(benchmark::State& state) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        DrawFlat(image);
    }
}
BENCHMARK(DrawMediaFlatQPainter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Qt reads this variable while the application object is constructed, so it must be set first.
    // With the offscreen platform the benchmark runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TheScene();
    lumo::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A ratio of zero counts as false, and then nothing is printed.
    if (const double ratio = reporter.Ratio("DrawMediaPage", "DrawMediaFlatQPainter")) {
        std::printf("drawing a page of 2,000 curves, texts, effect texts and pictures: %.3f x QPainter\n",
                    ratio);
    }
    benchmark::Shutdown();
    // The static scene outlives main, but app does not. Resetting the page here destroys it while
    // the application object still exists.
    TheScene().page.reset();
    return 0;
}
