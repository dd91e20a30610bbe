// stock_quote_view.cpp: list view A's windows, layout, reset and end-of-data mark.
#include "controls/stock/views/stock_quote_view.h"

#include "controls/stock/stock_ctrl.h"
#include "controls/stock/views/stock_header_edit.h"
#include "controls/stock/views/stock_list_ctrl.h"
#include "controls/stock/views/stock_quote_layout.h"
#include "controls/stock/views/stock_quote_parse.h"
#include "platform/text/cp949.h"

#include <QPainter>

namespace {

constexpr char kContinued[] = "\xB0\xE8\xBC\xD3"; // "계속"
constexpr char kEnd[] = "\xB3\xA1";               // "끝"
constexpr int kBitmapRowIcon = 1007;

// The byte offset of part in text on a whole-character boundary, or npos.
std::size_t FindDbcs(std::string_view text, std::string_view part) {
    for (std::size_t at = 0; at + part.size() <= text.size();) {
        if (text.compare(at, part.size(), part) == 0) {
            return at;
        }
        at += platform::IsLeadByte(static_cast<unsigned char>(text[at])) ? 2 : 1;
    }
    return std::string_view::npos;
}

} // namespace

CStockQuoteView::CStockQuoteView(CStockCtrl& ctrl, QWidget* parent) : QWidget(parent), m_pCtrl(&ctrl) {
    m_pHeader = std::make_unique<CStockHeaderEdit>(m_pCtrl, this);
    m_pHeader->setObjectName(QString::number(kQuoteHeaderId));
    // The layouts give each header line 16 pixels: no room for a document margin.
    m_pHeader->document()->setDocumentMargin(0);
    const bool sortable = CStockUtil::IsSortableScreen(ctrl.ScreenNumber()) != 0;
    m_pLeftList = std::make_unique<CStockListCtrl>();
    m_pRightList = std::make_unique<CStockListCtrl>();
    m_pLeftList->Create(m_pCtrl, this, GetSafeHwnd(), kQuoteLeftListId, 10, 1, sortable);
    m_pRightList->Create(m_pCtrl, this, GetSafeHwnd(), kQuoteRightListId, 10, 1, sortable);
    for (CStockListCtrl* list : {m_pLeftList.get(), m_pRightList.get()}) {
        list->CreateImageList(ctrl.Bitmap(kBitmapRowIcon));
    }
    SetColumns();
}

CStockQuoteView::~CStockQuoteView() {
    m_pHeader.reset();
    m_pLeftList.reset();
    m_pRightList.reset();
}

void CStockQuoteView::SetColumns() {
    const StockQuoteColumns columns = QuoteColumnsOf(m_pCtrl->ScreenNumber());
    m_pLeftList->InsertColumns(columns.left);
    m_pRightList->InsertColumns(columns.right);
    if (columns.autoScroll || columns.oneMinute) {
        m_pLeftList->m_bAutoScroll = true;
        m_pRightList->m_bAutoScroll = true;
    }
    if (columns.oneMinute) {
        m_nNextRule = 11;
        m_bRuled = false;
    }
}

void CStockQuoteView::Layout(int cx, int cy) {
    StockPaneLayout layout;
    if ((cx == 0 && cy == 0) || !GetPaneLayout(m_pCtrl->ScreenNumber(), cx, layout)) {
        return;
    }
    const int h = layout.headerHeight;
    m_pHeader->setGeometry(0, 0, cx, h);
    m_pLeftList->setGeometry(0, h + 1, layout.split, std::max(0, cy - h - 1));
    m_pRightList->setGeometry(layout.split + 1, h + 1, std::max(0, cx - layout.split - 1),
                              std::max(0, cy - h - 1));
    m_pLeftList->SetColumnWidths(layout.leftBase, layout.leftWeights);
    m_pRightList->SetColumnWidths(layout.rightBase, layout.rightWeights);
}

void CStockQuoteView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Layout(width(), height());
}

void CStockQuoteView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
}

LRESULT CStockQuoteView::WindowProc(UINT, WPARAM, LPARAM) {
    // View A handles none of its lists' row commands.
    return 0;
}

void CStockQuoteView::OnRecord(const char* record, long) {
    const int screen = m_pCtrl->ScreenNumber();
    if (record != nullptr && screen >= 42 && screen <= 45) {
        ParseLimitRecord(screen, record);
    } else if (record != nullptr && screen == 75) {
        ParseBrokerRecord(record);
    }
}

void CStockQuoteView::UpdatePaging(std::string_view record) {
    const bool more = CStockUtil::CheckMoreData(m_pCtrl->Paging(), record) != 0;
    m_pCtrl->Paging().page = more ? m_pCtrl->Paging().page + 1 : 1;
}

void CStockQuoteView::ParseBrokerRecord(std::string_view record) {
    UpdatePaging(record);
    ResetView();
    const StockBrokerUpdate update =
        ParseBrokerScreen(record, CStockUtil::GetLineCode(m_pCtrl->Selections().company.text));
    m_pHeader->SetHeader(*update.header);
    if (!update.tableFound) {
        return;
    }
    for (const auto& row : update.summary) {
        m_pLeftList->AddRow(row);
    }
    for (const auto& row : update.rows) {
        m_pRightList->AddRow(row);
        m_pRightList->m_bHighlight = true;
    }
    m_pLeftList->SelectCurrentRow();
}

void CStockQuoteView::ParseLimitRecord(int screen, std::string_view record) {
    UpdatePaging(record);
    if (m_pCtrl->Paging().endOfData) {
        m_pLeftList->m_bSortable = true;
        m_pRightList->m_bSortable = true;
    }
    const StockScreenUpdate update = ParseLimitScreen(screen, record);
    m_pHeader->SetHeader(*update.header);
    if (!update.tableFound) {
        return;
    }
    if (screen == 42 || screen == 43) {
        BalanceRows(update.rows);
    } else {
        SplitRows(update.rows);
        m_pHeader->ReplaceLine(2, LimitCountLine(screen, m_pLeftList->RowCount() + m_pRightList->RowCount()));
    }
}

void CStockQuoteView::BalanceRows(const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::vector<std::string>> all;
    for (CStockListCtrl* list : {m_pLeftList.get(), m_pRightList.get()}) {
        for (int row = 0; row < list->RowCount(); ++row) {
            std::vector<std::string> cells;
            for (int column = 0; column < 4; ++column) {
                cells.push_back(list->GetCellText(row, column));
            }
            all.push_back(std::move(cells));
        }
    }
    all.insert(all.end(), rows.begin(), rows.end());
    m_pLeftList->Reset();
    m_pRightList->Reset();
    const int left = LeftShare(static_cast<int>(all.size()));
    for (int i = 0; i < static_cast<int>(all.size()); ++i) {
        (i < left ? m_pLeftList : m_pRightList)->AddRow(all[i]);
    }
    for (CStockListCtrl* list : {m_pLeftList.get(), m_pRightList.get()}) {
        list->SelectCurrentRow();
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
}

void CStockQuoteView::SplitRows(const std::vector<std::vector<std::string>>& rows) {
    const int left = LeftShare(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        (i < left ? m_pLeftList : m_pRightList)->AddRow(rows[i]);
    }
    for (CStockListCtrl* list : {m_pLeftList.get(), m_pRightList.get()}) {
        list->EnsureRowsVisible();
        list->SelectCurrentRow();
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
}

void CStockQuoteView::PrintScreen(const std::string&, const std::string&, const std::string&, int) {}

void CStockQuoteView::SaveText(const std::string&) {}

void CStockQuoteView::ResetView() {
    m_pLeftList->Reset();
    m_pRightList->Reset();
    const int screen = m_pCtrl->ScreenNumber();
    if (screen >= 36 && screen <= 45) {
        m_pLeftList->m_bSortable = false;
        m_pRightList->m_bSortable = false;
    }
    if ((screen >= 37 && screen <= 41) || screen == 44 || screen == 45 || (screen >= 56 && screen <= 58) ||
        screen == 62) {
        m_pLeftList->m_bAutoScroll = true;
        m_pRightList->m_bAutoScroll = true;
    }
    m_pHeader->SetHeader(QuoteResetTexts(screen));
}

void CStockQuoteView::MarkEndOfData() {
    m_pCtrl->Paging().endOfData = true;
    m_pCtrl->Paging().page = 1;
    const std::string line = m_pHeader->GetLineText(0);
    if (const std::size_t at = FindDbcs(line, kContinued); at != std::string::npos) {
        m_pHeader->ReplaceLine(0, " " + line.substr(0, at) + kEnd + "\n");
    }
    m_pLeftList->m_bSortable = true;
    m_pRightList->m_bSortable = true;
}
