// stock_multi_view.cpp: view D's windows, layout, dispatch, reset, block-wise printing and saving.
#include "controls/stock/views/stock_multi_view.h"

#include "controls/stock/stock_ctrl.h"
#include "controls/stock/stock_print.h"
#include "controls/stock/views/stock_header_edit.h"
#include "controls/stock/views/stock_list_ctrl.h"
#include "controls/stock/views/stock_multi_screen.h"
#include "platform/text/cp949.h"

#include <QPainter>
#include <algorithm>

namespace {

// Shows the chosen companies side by side, one list each, and is itself the sink that the record
// parser writes to. The constructor fixes the number of lists, and layout, parsing, reset and
// output all run over that same count. A record goes from OnRecord through ParseMultiScreen back
// into the lists by the inherited sink methods. Printing and saving format their lines from the
// lists, so they give what was last parsed.
constexpr int kBitmapRowIcon = 1007;
// Where the lists stand when they are not the last: x and width.
constexpr int kListX[] = {0, 186, 373};
// Each x is the previous x plus its width plus one pixel: 0 + 185 + 1 = 186, then 186 + 186 + 1 =
// 373. Change both tables together.
constexpr int kListWidth[] = {185, 186, 185};
constexpr int kWeightedWidth = 167;
const std::vector<int> kWeights{1, 1, 0};

} // namespace

CStockMultiView::CStockMultiView(CStockCtrl& ctrl, QWidget* parent)
    : QWidget(parent), CStockListsSink(ctrl.Paging()), m_pCtrl(&ctrl),
      m_nCompanies(std::clamp(ctrl.Selections().companyCount, 0, kStockMaxLists)) {
    const bool sortable = CStockUtil::IsSortableScreen(ctrl.ScreenNumber()) != 0;
    const std::vector<std::string> titles{platform::Utf8ToCp949("항목"), platform::Utf8ToCp949("결과"), ""};
    for (int i = 0; i < m_nCompanies; ++i) {
        auto& list = m_lists[static_cast<std::size_t>(i)];
        list = std::make_unique<CStockListCtrl>();
        list->Create(m_pCtrl, this, GetSafeHwnd(), static_cast<UINT>(526 + i), 9, 1, sortable);
        list->CreateImageList(ctrl.Bitmap(kBitmapRowIcon));
        list->InsertColumns(titles);
    }
}

// The lists are children of this widget but owned by the sink's pointers; deleting them here takes
// them off Qt's child list, so QWidget does not delete them a second time.
CStockMultiView::~CStockMultiView() {
    for (auto& list : m_lists) {
        list.reset();
    }
}

void CStockMultiView::Layout(int cx, int cy) {
    if (cx == 0 && cy == 0) {
        return;
    }
    for (int i = 0; i < m_nCompanies; ++i) {
        const bool last = i == m_nCompanies - 1;
        // A fourth list starts at 373 + 185 + 1 = 559. The last list takes the rest of the width,
        // so with cx 800 it is 241 wide, and 0 when cx is smaller than x.
        const int x = i == 0 ? 0 : kListX[i - 1] + kListWidth[i - 1] + 1;
        const int width = last ? std::max(0, cx - x) : kListWidth[i];
        List(i)->setGeometry(x, 1, width, std::max(0, cy - 1));
        // Follows setGeometry so that the columns are set on a list that already has its new size.
        List(i)->SetColumnWidths(kWeightedWidth, kWeights);
    }
}

void CStockMultiView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Layout(width(), height());
}

void CStockMultiView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The fill shows in the top pixel row and in the one-pixel gaps that Layout leaves between
    // lists.
    painter.fillRect(rect(), palette().color(QPalette::Window));
}

// The lists get this view as owner, and every message that arrives here is answered with 0 and has
// no effect.
LRESULT CStockMultiView::WindowProc(UINT, WPARAM, LPARAM) {
    return 0;
}

void CStockMultiView::OnRecord(const char* record, long) {
    if (record == nullptr) {
        return;
    }
    const auto& chosen = m_pCtrl->Selections().companies;
    // The company lines are read anew for each record but only as many as there are lists, so the
    // selection must still hold at least m_nCompanies entries.
    const std::vector<std::string> lines(chosen.begin(), chosen.begin() + m_nCompanies);
    ParseMultiScreen(m_pCtrl->ScreenNumber(), record, lines, *this);
}

// Also runs through ResetScreen at the start of a parsed record, so new rows do not pile up under
// old ones.
void CStockMultiView::ResetView() {
    for (int i = 0; i < m_nCompanies; ++i) {
        List(i)->Reset();
    }
}

void CStockMultiView::PrintScreen(const std::string& device, const std::string& driver,
                                  const std::string& port, int copies) {
    const int screen = m_pCtrl->ScreenNumber();
    if (IsMultiScreen(screen)) {
        PrintStockLines(this, device, driver, port, copies, MultiSlotsPerPage(screen),
                        MultiSlotCount(screen, m_nCompanies),
                        [this, screen](int slot) { return FormatMultiSlot(screen, slot, *this); });
    }
}

void CStockMultiView::SaveText(const std::string& path) {
    const int screen = m_pCtrl->ScreenNumber();
    if (IsMultiScreen(screen)) {
        SaveStockLines(this, path, MultiLineCount(screen, m_nCompanies),
                       [this, screen](int i) { return FormatMultiLine(screen, i, *this); });
        m_pCtrl->repaint();
    }
}
