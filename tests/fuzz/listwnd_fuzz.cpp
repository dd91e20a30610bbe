// listwnd_fuzz.cpp: host bytes through the report list and the tip window. The input is lines:
// the first gives the column titles (so any title may mark a numeric column), the rest are row
// records set with SetRow; then every row is read back, every cell is shortened at widths taken
// from the input, every column is sorted both ways, the cursor rests on cells for the hover tip's
// measure, and the lines go into the tip window as the pieces of tips.
#include "listwnd/cell_text.h"
#include "listwnd/fit_text.h"
#include "listwnd/listwnd_messages.h"
#include "listwnd/sortlistctrl.h"
#include "listwnd/tipdlg.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = 4;
constexpr std::size_t kMaxRows = 64;

class Owner : public QWidget, public MessageWindow {
public:
    LRESULT WindowProc(UINT, WPARAM, LPARAM) override { return 0; }
};

struct World {
    Owner owner;
    CSortListCtrl* list = new CSortListCtrl;
    CTipDlg* tip = nullptr;
    World() {
        list->Create(&owner, 110, LVS_SHOWSELALWAYS, nullptr);
        for (int c = 0; c < kColumns; ++c) {
            list->InsertColumn(c, c == 2 ? 1 : 0, "c", 80);
        }
        list->setGeometry(0, 0, 400, 300);
        owner.resize(400, 300);
        owner.show();
        tip = new CTipDlg(&owner);
        tip->Create();
    }
};

World& TheWorld() {
    static World* world = new World;
    return *world;
}

std::vector<std::string> Lines(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += static_cast<char>(data[i]);
        }
    }
    return lines;
}

} // namespace

// The font library keeps its pattern cache for the life of the process; that is not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication* app = new QApplication(*argc, *argv);
    (void)app;
    TheWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& world = TheWorld();
    CSortListCtrl& list = *world.list;
    const std::vector<std::string> lines = Lines(data, size);
    std::vector<std::string> titles;
    for (std::size_t start = 0; start <= lines[0].size() && titles.size() < kColumns;) {
        const std::size_t bar = lines[0].find('|', start);
        titles.push_back(lines[0].substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        start = bar == std::string::npos ? lines[0].size() + 1 : bar + 1;
    }
    for (int c = 0; c < kColumns; ++c) {
        list.SetColumnText(c, c < static_cast<int>(titles.size()) ? titles[c] : "c");
    }
    list.ClearSortMark();
    for (std::size_t i = 1; i < lines.size() && i <= kMaxRows; ++i) {
        list.SetRow(static_cast<int>(i - 1), lines[i], 0);
    }
    for (int row = 0; row < list.GetItemCount(); ++row) {
        (void)list.GetRowText(row, TRUE);
        (void)list.GetRowText(row, FALSE);
        for (int c = 0; c < kColumns; ++c) {
            const std::string cell = list.GetCellText(row, c);
            const int width = cell.empty() ? 0 : static_cast<unsigned char>(cell[0]) - 64;
            const std::string fitted = listwnd::FitText(list.font(), cell, width, c);
            if (fitted != cell) {
                // Shortened: a whole-character start of the cell and "...".
                const std::size_t kept = fitted.size() - 3;
                const std::vector<std::size_t> ends = listwnd::CharEnds(cell);
                if (fitted.compare(kept, 3, "...") != 0 || cell.compare(0, kept, fitted, 0, kept) != 0 ||
                    std::find(ends.begin(), ends.end(), kept) == ends.end()) {
                    std::abort();
                }
            }
            (void)listwnd::LeadingNumber(cell);
            (void)list.HitColor(row);
        }
    }
    for (int c = 0; c < kColumns; ++c) {
        list.SortByColumn(c);
        list.SortByColumn(c);
    }
    for (int row = 0; row < list.GetItemCount() && row < 8; ++row) {
        for (int c = 0; c < kColumns; ++c) {
            const QPoint at = list.visualRect(list.Model().index(row, c)).center();
            QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(list.viewport()->mapToGlobal(at)),
                             Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(list.viewport(), &move);
        }
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        world.tip->m_strText = lines[i];
        world.tip->WindowProc(WM_POPUPNOTIFY, 1, i + 1 == lines.size() || (i % 3) == 2 ? 1 : 0);
    }
    list.DeleteAllItems();
    return 0;
}
