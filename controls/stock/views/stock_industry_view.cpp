// stock_industry_view.cpp: view C's windows, layout, dispatch, reset, printing and saving.
#include "controls/stock/views/stock_industry_view.h"

#include "controls/stock/stock_ctrl.h"
#include "controls/stock/stock_fonts.h"
#include "controls/stock/stock_print.h"
#include "controls/stock/views/stock_header_edit.h"
#include "controls/stock/views/stock_industry_screen.h"
#include "controls/stock/views/stock_list_ctrl.h"
#include "platform/text/cp949.h"

#include <QPainter>

namespace {

// Holds a header and three lists and is itself the sink that the record rules write to. OnRecord
// gathers the sector names and calls ParseIndustryScreen, which calls back into this object to
// reset it, set the header and add rows; printing and saving read the same lists line by line.
// Records, printing and saving are ignored unless screen 31 is current. The columns are inserted
// only by the constructor, so that screen must already be current when the view is built.
constexpr int kBitmapRowIcon = 1007;
constexpr int kScreen = 31;
constexpr int kListWidth = 240;
const std::vector<int> kWeights{16, 9, 9, 0};

} // namespace

CStockIndustryView::CStockIndustryView(CStockCtrl& ctrl, QWidget* parent)
    : QWidget(parent), CStockListsSink(ctrl.Paging()), m_pCtrl(&ctrl) {
    m_pHeader = std::make_unique<CStockHeaderEdit>(m_pCtrl, this);
    m_pHeader->setObjectName(QString::number(kIndustryHeaderId));
    m_pHeader->document()->setDocumentMargin(0);
    const bool sortable = CStockUtil::IsSortableScreen(ctrl.ScreenNumber()) != 0;
    // The empty fourth title is needed: a list keeps its last column blank, so with three titles
    // the change would not show.
    const std::vector<std::string> titles{platform::Utf8ToCp949("업종명"), platform::Utf8ToCp949("지수"),
                                          platform::Utf8ToCp949("등락"), ""};
    for (int i = 0; i < 3; ++i) {
        auto& list = m_lists[static_cast<std::size_t>(i)];
        list = std::make_unique<CStockListCtrl>();
        list->Create(m_pCtrl, this, GetSafeHwnd(), static_cast<UINT>(526 + i), 10, 1, sortable);
        list->CreateImageList(ctrl.Bitmap(kBitmapRowIcon));
        if (Shown()) {
            list->InsertColumns(titles);
        }
    }
}

CStockIndustryView::~CStockIndustryView() {
    // The header and lists are also Qt children of this widget. Deleting them here takes them off
    // its child list, so QWidget's destructor does not delete them a second time.
    m_pHeader.reset();
    for (auto& list : m_lists) {
        list.reset();
    }
}

bool CStockIndustryView::Shown() const {
    return m_pCtrl->ScreenNumber() == kScreen;
}

void CStockIndustryView::Layout(int cx, int cy) {
    if (cx == 0 && cy == 0) {
        return;
    }
    const int h = GetLinesHeight(m_pHeader.get(), 3);
    const int w = kListWidth;
    m_pHeader->setGeometry(0, 0, cx, h);
    const int listHeight = std::max(0, cy - h - 1);
    // At cx = 800 the lists cover x 0 to 244, 246 to 489 and 491 to 799. The one-pixel gaps show
    // the background filled by paintEvent.
    List(0)->setGeometry(0, h + 1, w + 5, listHeight);
    List(1)->setGeometry(w + 6, h + 1, w + 4, listHeight);
    List(2)->setGeometry(2 * w + 11, h + 1, std::max(0, cx - 2 * w - 11), listHeight);
    if (Shown()) {
        for (int i = 0; i < 3; ++i) {
            List(i)->SetColumnWidths(w, kWeights);
        }
    }
}

void CStockIndustryView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Layout(width(), height());
}

void CStockIndustryView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
}

LRESULT CStockIndustryView::WindowProc(UINT, WPARAM, LPARAM) {
    return 0;
}

void CStockIndustryView::OnRecord(const char* record, long) {
    if (record == nullptr || !Shown()) {
        return;
    }
    // The names are read once per record from the code file the utilities keep.
    std::vector<std::string> names;
    // The order of these lines decides which record field each name is paired with, and their
    // number decides how many rows appear.
    for (const std::string& line : m_pCtrl->Util().CodeLines(3)) {
        names.push_back(CStockUtil::GetLineName(line, 3));
    }
    ParseIndustryScreen(record, names, *this);
}

void CStockIndustryView::ResetView() {
    for (int i = 0; i < 3; ++i) {
        List(i)->Reset();
    }
    // The lists are emptied on any screen, but the header is rewritten only on this view's own.
    if (Shown()) {
        SetHeader(IndustryResetTexts());
    }
}

void CStockIndustryView::SetHeader(const std::vector<std::string>& texts) {
    m_pHeader->ReplaceText(FormatIndustryHeader(texts));
}

void CStockIndustryView::PrintScreen(const std::string& device, const std::string& driver,
                                     const std::string& port, int copies) {
    if (Shown()) {
        PrintStockLines(this, device, driver, port, copies, kIndustryLinesPerPage, IndustryLineCount(*this),
                        [this](int i) { return FormatIndustryLine(i, *this); });
    }
}

void CStockIndustryView::SaveText(const std::string& path) {
    if (Shown()) {
        SaveStockLines(this, path, IndustryLineCount(*this),
                       [this](int i) { return FormatIndustryLine(i, *this); });
        m_pCtrl->repaint();
    }
}
