// wndobj_bench.cpp: the engine's list box filled with 20,000 items from a list text, drawn and clicked,
// beside a QListWidget given the same items; and the engine's field given a 1 MiB text of 10,000 lines,
// drawn, scrolled to the far end of its long first line and clicked there, beside a QPlainTextEdit given the
// same text. The printed ratios are the engine's time over Qt's.
#include "bench/support/ratio_reporter.h"

#include "zvscore/dc.h"
#include "zvscore/edit_box_obj.h"
#include "zvscore/list_box_obj.h"
#include "zvscore/object_mgr.h"
#include "zvscore/zvs_mgr.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Times two engine controls against their Qt counterparts over the same sequence: create, fill,
// scroll, paint into a new image and click. Each iteration starts with a new control, so
// construction and destruction belong to the measured time. The input texts are built on first use
// and then shared, Started prepares an engine control through the object factory, and Draw paints
// it. main pairs the benchmarks by their names to print the two ratios.
constexpr int kItems = 20000;
constexpr int kLines = 10000;
constexpr int kWidth = 400;
constexpr int kHeight = 300;

// After the heading line comes one line for each item, such as "ITEM|item number 7|NP|7" for i =
// 7. The second column must match the strings built in QListWidgetFillDrawClick, or the two lists
// would hold different texts.
const std::string& ListText() {
    static const std::string text = [] {
        std::string t = "LB\n";
        for (int i = 0; i < kItems; ++i) {
            t += "ITEM|item number " + std::to_string(i) + "|NP|" + std::to_string(i) + "\n";
        }
        return t;
    }();
    return text;
}

// 1 MiB in 10,000 lines: a first line of 64 KiB, then lines of equal length.
const std::string& FieldText() {
    static const std::string text = [] {
        std::string t(64 * 1024, 'w');
        // Every eighth byte becomes a space, so the first line is made of words of seven letters
        // and has no line break in its 65,536 bytes.
        for (std::size_t i = 7; i < t.size(); i += 8) {
            t[i] = ' ';
        }
        // The subtracted 2 makes room for the "\r\n" in front of each line. Here (1,048,576 -
        // 65,536) / 9,999 is 98 in whole numbers, so each line has 96 letters. The division rounds
        // down, which leaves the text 3,138 bytes short of a full MiB.
        const std::size_t rest = (1024 * 1024 - t.size()) / (kLines - 1) - 2;
        for (int i = 1; i < kLines; ++i) {
            t += "\r\n" + std::string(rest, static_cast<char>('a' + i % 26));
        }
        return t;
    }();
    return text;
}

// The caller owns the returned object. T must be a class that the type code really creates,
// because a failed cast gives null and the next call goes through the pointer. The area is set
// before the initialising message, so the object already has its size when it handles it.
template <typename T> std::unique_ptr<T> Started(WORD type) {
    std::unique_ptr<T> obj(dynamic_cast<T*>(ZVSMgr::GetObjectMgr()->CreateObject(type)));
    const RECT area{0, 0, kWidth, kHeight};
    obj->SetArea(&area);
    obj->WindowProcA(WM_OBJ_INITSCRIPT, 0, 0);
    return obj;
}

// The image is not cleared, and its pixels are not read afterwards; only the drawing work counts.
void Draw(CZVMLObj* obj) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    CDC dc(&painter, RECT{0, 0, kWidth, kHeight});
    obj->Draw(&dc);
}

void ListBoxFillDrawClick(benchmark::State& state) {
    for (auto _ : state) {
        auto list = Started<CListBoxObj>(ZVML_LISTBOX);
        list->SetListBoxItem(ListText().c_str(), 1);
        list->RecalcArea();
        // Item 10,000 becomes the top one, so drawing and clicking happen in the middle of the
        // list.
        list->LBX_SetTopItem(kItems / 2);
        Draw(list.get());
        // MAKELONG packs x into the low word and y into the high word, so this presses at (20,
        // 40), the point the Qt side uses too.
        list->WindowProcA(WM_LBUTTONDOWN, 0, MAKELONG(20, 40));
        benchmark::DoNotOptimize(list->LBX_GetSelCount());
    }
}
BENCHMARK(ListBoxFillDrawClick)->Unit(benchmark::kMillisecond);

void QListWidgetFillDrawClick(benchmark::State& state) {
    // The strings are made before the loop, so the Qt time covers adding them but not formatting
    // them.
    QStringList items;
    for (int i = 0; i < kItems; ++i) {
        items << QStringLiteral("item number %1").arg(i);
    }
    for (auto _ : state) {
        QListWidget list;
        list.resize(kWidth, kHeight);
        list.setSelectionMode(QAbstractItemView::ExtendedSelection);
        list.addItems(items);
        list.scrollToItem(list.item(kItems / 2), QAbstractItemView::PositionAtTop);
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        list.render(&image);
        // In this selection mode setCurrentItem also selects the item, which stands in for the
        // click. itemAt expects viewport coordinates.
        list.setCurrentItem(list.itemAt(20, 40));
        benchmark::DoNotOptimize(list.selectedItems().size());
    }
}
BENCHMARK(QListWidgetFillDrawClick)->Unit(benchmark::kMillisecond);

void FieldFillDrawClick(benchmark::State& state) {
    for (auto _ : state) {
        auto field = Started<CFieldObj>(ZVML_FIELD);
        field->SetHorz(1);
        field->SetTextData(FieldText().c_str());
        field->RecalcArea();
        field->OnHScroll(SB_BOTTOM, 0); // to the long line's far end
        Draw(field.get());
        field->WindowProcA(WM_SETFOCUS, 0, 0);
        // Press and release come at the same point, (380, 5), so this is a click and not a drag.
        // That is near the right edge in the top line, and it follows the focus message.
        field->WindowProcA(WM_LBUTTONDOWN, 0, MAKELONG(kWidth - 20, 5));
        field->WindowProcA(WM_LBUTTONUP, 0, MAKELONG(kWidth - 20, 5));
        benchmark::DoNotOptimize(field->GetCaretXPos());
    }
}
BENCHMARK(FieldFillDrawClick)->Unit(benchmark::kMillisecond);

void QPlainTextEditFillDrawClick(benchmark::State& state) {
    // Latin-1 maps each byte to one character, and the explicit length avoids a search for the
    // terminator. The conversion happens once, outside the timed loop.
    const QString text = QString::fromLatin1(FieldText().data(), static_cast<int>(FieldText().size()));
    for (auto _ : state) {
        QPlainTextEdit edit;
        edit.resize(kWidth, kHeight);
        // Without wrapping the long first line stays on one row, which gives the horizontal bar a
        // range to scroll to its maximum below.
        edit.setLineWrapMode(QPlainTextEdit::NoWrap);
        edit.setPlainText(text);
        edit.horizontalScrollBar()->setValue(edit.horizontalScrollBar()->maximum());
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        edit.render(&image);
        edit.setTextCursor(edit.cursorForPosition(QPoint(kWidth - 20, 5)));
        benchmark::DoNotOptimize(edit.textCursor().position());
    }
}
BENCHMARK(QPlainTextEditFillDrawClick)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The Qt side uses widgets, so this has to be a QApplication; a QGuiApplication would not do.
    // The platform variable must be set before it is constructed.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    lumo::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const double ratio = reporter.Ratio("ListBoxFillDrawClick", "QListWidgetFillDrawClick")) {
        std::printf("a list box of 20,000 items filled, drawn and clicked: %.3f x QListWidget\n", ratio);
    }
    if (const double ratio = reporter.Ratio("FieldFillDrawClick", "QPlainTextEditFillDrawClick")) {
        std::printf("a field of 1 MiB in 10,000 lines filled, drawn and clicked: %.3f x QPlainTextEdit\n",
                    ratio);
    }
    benchmark::Shutdown();
    return 0;
}
