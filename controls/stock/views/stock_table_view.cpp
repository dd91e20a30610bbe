// stock_table_view.cpp: view B's windows, layout, dispatch, reset, printing and saving.
#include "controls/stock/views/stock_table_view.h"

#include "controls/stock/screens/stock_table_lines.h"
#include "controls/stock/screens/stock_table_screens.h"
#include "controls/stock/stock_ctrl.h"
#include "controls/stock/stock_fonts.h"
#include "controls/stock/stock_print.h"
#include "controls/stock/views/stock_header_edit.h"
#include "controls/stock/views/stock_list_ctrl.h"
#include "controls/stock/views/stock_table_layout.h"

#include <QPainter>

namespace {

constexpr int kBitmapRowIcon = 1007;
const QColor kRemarkColour(255, 255, 160);

} // namespace

CStockTableView::CStockTableView(CStockCtrl& ctrl, QWidget* parent)
    : QWidget(parent), CStockListsSink(ctrl.Paging()), m_pCtrl(&ctrl) {
    // The header and list are created with this widget as parent but owned by smart pointers. The
    // order matters: SetupColumns at the end works on the list, so the list must have been created
    // by then.
    m_pHeader = std::make_unique<CStockHeaderEdit>(m_pCtrl, this);
    m_pHeader->setObjectName(QString::number(kTableHeaderId));
    // The layouts give each header line 16 pixels: no room for a document margin.
    m_pHeader->document()->setDocumentMargin(0);
    const bool sortable = CStockUtil::IsSortableScreen(ctrl.ScreenNumber()) != 0;
    m_lists[0] = std::make_unique<CStockListCtrl>();
    m_lists[0]->Create(m_pCtrl, this, GetSafeHwnd(), kTableListId, 10, 1, sortable);
    m_lists[0]->CreateImageList(ctrl.Bitmap(kBitmapRowIcon));
    SetupColumns();
}

// Deleting the header here takes it out of Qt's child list, so ~QWidget cannot delete it a second
// time.
CStockTableView::~CStockTableView() {
    m_pHeader.reset();
    m_lists[0].reset();
}

int CStockTableView::Screen() const {
    return m_pCtrl->ScreenNumber();
}

// Sets the titles and modes once, from the constructor. Column widths depend on the window's
// width, so they wait for Layout. A screen without titles leaves the list as it was created.
void CStockTableView::SetupColumns() {
    const StockTableColumns columns = TableColumnsOf(Screen());
    if (columns.titles.empty()) {
        return;
    }
    List()->InsertColumns(columns.titles);
    List()->m_bAutoScroll = columns.autoScroll;
    List()->m_nAlign = columns.drawMode;
}

// Stacks header, a one-pixel gap and list. With h = 70 and cy = 300 the list starts at 71 and is
// 229 high; a window shorter than the header gives the list height 0, not a negative one.
void CStockTableView::Layout(int cx, int cy) {
    const StockTableColumns columns = TableColumnsOf(Screen());
    if ((cx == 0 && cy == 0) || columns.titles.empty()) {
        return;
    }
    const int h = GetLinesHeight(m_pHeader.get(), columns.headerLines) + columns.headerCorrection;
    m_pHeader->setGeometry(0, 0, cx, h);
    List()->setGeometry(0, h + 1, cx, std::max(0, cy - h - 1));
    // Runs after setGeometry so that the widths are set on a list that already has its new size.
    List()->SetColumnWidths(columns.weightedWidth, columns.weights);
}

void CStockTableView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Layout(width(), height());
}

void CStockTableView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
}

LRESULT CStockTableView::WindowProc(UINT, WPARAM, LPARAM) {
    // View B handles none of its list's row commands.
    return 0;
}

// Copies the page and the four selected lines into a fresh input for each record, then lets the
// parser write back through this object as the sink. The body length is not used.
void CStockTableView::OnRecord(const char* record, long) {
    if (record == nullptr || !IsTableScreen(Screen())) {
        return;
    }
    const CStockSelections& chosen = m_pCtrl->Selections();
    StockTableInput input;
    input.screen = Screen();
    input.page = m_pCtrl->Paging().page;
    input.companyLine = chosen.company.text;
    input.groupLine = chosen.group.text;
    input.sectorLine = chosen.sector.text;
    input.priceLine = chosen.price.text;
    ParseTableScreen(input, record, *this);
}

// The list is cleared for any screen number, but the auto-scroll flag and header texts are
// restored only for view B's screens.
void CStockTableView::ResetView() {
    List()->Reset();
    const int screen = Screen();
    if (!IsTableScreen(screen)) {
        return;
    }
    List()->m_bAutoScroll = TableColumnsOf(screen).autoScroll;
    SetHeader(TableResetTexts(screen));
}

void CStockTableView::SetHeader(const std::vector<std::string>& texts) {
    m_pHeader->ReplaceText(FormatTableHeader(Screen(), texts));
    // Colours go on after the text, since ReplaceText puts new text in place. TableScreenOf lets
    // the stored number 81 match as well as 47.
    if (TableScreenOf(Screen()) == 47) {
        m_pHeader->SetLineColor(4, kRemarkColour);
        m_pHeader->SetLineColor(5, kRemarkColour);
    }
}

void CStockTableView::PrintScreen(const std::string& device, const std::string& driver,
                                  const std::string& port, int copies) {
    const int screen = Screen();
    if (!IsTableScreen(screen)) {
        return;
    }
    // Counted once, so the page size and the number of lines printed agree.
    const int count = TableLineCount(screen, *this);
    PrintStockLines(this, device, driver, port, copies, TableLinesPerPage(screen, count), count,
                    [this, screen](int i) { return FormatTableLine(screen, i, *this); });
}

void CStockTableView::SaveText(const std::string& path) {
    const int screen = Screen();
    if (!IsTableScreen(screen)) {
        return;
    }
    SaveStockLines(this, path, TableLineCount(screen, *this),
                   [this, screen](int i) { return FormatTableLine(screen, i, *this); });
    m_pCtrl->repaint();
}
