// stock_quote_view.cpp: list view A's windows, layout, dispatch, reset and end-of-data mark, and the
// screens' sink over its header and lists.
#include "controls/stock/views/stock_quote_view.h"

#include "controls/stock/stock_ctrl.h"
#include "controls/stock/stock_fonts.h"
#include "controls/stock/stock_print.h"
#include "controls/stock/views/stock_header_edit.h"
#include "controls/stock/views/stock_list_ctrl.h"
#include "controls/stock/views/stock_quote_layout.h"
#include "controls/stock/views/stock_quote_parse.h"
#include "platform/text/cp949.h"

#include <QPainter>

namespace {

// Builds a header and two side-by-side lists for the control's current screen and keeps them
// filled. A record enters through OnRecord, which gathers the member's choices and calls the
// parser with this view as its sink; the parser's calls then come back through the sink methods,
// which forward to the header, the lists and the control's paging. Printing and saving run the
// other way, reading the lists back one text line at a time. Two pieces of state outlive a call:
// m_balanced, which gathers rows across pages until ResetView, and m_layout, which has to be set
// back before each pass over the lines.
constexpr char kContinued[] = "\xB0\xE8\xBC\xD3"; // "계속"
constexpr char kEnd[] = "\xB3\xA1";               // "끝"
constexpr int kBitmapRowIcon = 1007;

// The byte offset of part in text on a whole-character boundary, or npos.
std::size_t FindDbcs(std::string_view text, std::string_view part) {
    // Adding part.size() on the left keeps the test free of unsigned wrap-around, so a part longer
    // than the text gives npos at once.
    for (std::size_t at = 0; at + part.size() <= text.size();) {
        if (text.compare(at, part.size(), part) == 0) {
            return at;
        }
        // A two-byte character is stepped over whole, so its second byte can't start a match.
        // Looking for B3 A1 in B0 B3 A1 A1, a plain byte search would hit at offset 1; here the
        // offsets tried are 0 and 2, and the result is npos.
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
    // This is just the starting value: ResetView, SetSortable and MarkEndOfData write the same
    // flag on both lists later.
    const bool sortable = CStockUtil::IsSortableScreen(ctrl.ScreenNumber()) != 0;
    m_pLeftList = std::make_unique<CStockListCtrl>();
    m_pRightList = std::make_unique<CStockListCtrl>();
    m_pLeftList->Create(m_pCtrl, this, GetSafeHwnd(), kQuoteLeftListId, 10, 1, sortable);
    m_pRightList->Create(m_pCtrl, this, GetSafeHwnd(), kQuoteRightListId, 10, 1, sortable);
    for (CStockListCtrl* list : {m_pLeftList.get(), m_pRightList.get()}) {
        list->CreateImageList(ctrl.Bitmap(kBitmapRowIcon));
    }
    // SetColumns uses both lists, so it has to follow their creation.
    SetColumns();
}

// Without this body the members would go in reverse order of declaration, right list first; here
// the header goes first. Either way they are gone before the QWidget base deletes its remaining
// children.
CStockQuoteView::~CStockQuoteView() {
    m_pHeader.reset();
    m_pLeftList.reset();
    m_pRightList.reset();
}

void CStockQuoteView::SetColumns() {
    const StockQuoteColumns columns = QuoteColumnsOf(m_pCtrl->ScreenNumber());
    m_pLeftList->InsertColumns(columns.left);
    m_pRightList->InsertColumns(columns.right);
    // The flags are only switched on here; a screen with neither property leaves them as they
    // were.
    if (columns.autoScroll || columns.oneMinute) {
        m_pLeftList->m_bAutoScroll = true;
        m_pRightList->m_bAutoScroll = true;
    }
    if (columns.oneMinute) {
        m_layout = {};
    }
}

void CStockQuoteView::Layout(int cx, int cy) {
    StockPaneLayout layout;
    // Only a size of 0 by 0 is skipped, not a single zero side. When the screen has no pane
    // layout, the children keep their previous geometry.
    if ((cx == 0 && cy == 0) ||
        !GetPaneLayout(m_pCtrl->ScreenNumber(), cx, GetLinesHeight(m_pHeader.get(), 1), layout)) {
        return;
    }
    const int h = layout.headerHeight;
    m_pHeader->setGeometry(0, 0, cx, h);
    // One pixel stays free below the header and between the lists. With cx 600, cy 400, h 48 and
    // split 299, the left list is 299 by 351 at (0, 49) and the right one 300 by 351 at (300, 49).
    // The clamps matter for a small window: cy 30 would give a height of -19, and becomes 0.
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

// This fill is what shows in the one-pixel gaps that Layout leaves around the lists.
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
    if (record == nullptr || !IsQuoteParseScreen(screen)) {
        return;
    }
    const CStockSelections& chosen = m_pCtrl->Selections();
    StockScreenInput input;
    input.screen = screen;
    // Taken before parsing, because the parser may call SetMorePages, which changes the control's
    // page number.
    input.page = m_pCtrl->Paging().page;
    input.companyLine = chosen.company.text;
    input.sectorLine = chosen.sector.text;
    if (screen == 35) {
        // The names are read once per record from the code file the utilities keep.
        for (const std::string& line : m_pCtrl->Util().CodeLines(3)) {
            input.sectorNames.push_back(CStockUtil::GetLineName(line, 3));
        }
    }
    input.companyCode = CStockUtil::GetLineCode(chosen.company.text);
    input.kosdaqCode = CStockUtil::GetLineCode(chosen.kosdaq.text);
    // Not the same choice as input.sectorLine above: that one comes from chosen.sector, this code
    // from chosen.sectorLine.
    input.sectorCode = CStockUtil::GetLineCode(chosen.sectorLine);
    CStockCtrl* ctrl = m_pCtrl;
    input.sectorName = [ctrl](std::string_view code) { return ctrl->Util().GetNameByCode(code, 3); };
    // The record becomes a string_view that ends at its first zero byte, so it must be
    // zero-terminated; the length argument is not used. The sink calls arrive on this object
    // before the parser returns.
    ParseQuoteScreen(input, record, *this, m_balanced);
}

void CStockQuoteView::PrintScreen(const std::string& device, const std::string& driver,
                                  const std::string& port, int copies) {
    if (IsQuoteParseScreen(m_pCtrl->ScreenNumber())) {
        PrintScreenPages(device, driver, port, copies);
    }
}

void CStockQuoteView::SaveText(const std::string& path) {
    if (IsQuoteParseScreen(m_pCtrl->ScreenNumber())) {
        SaveScreenText(path);
    }
}

// m_layout carries over from one line to the next, so asking for lines out of order or twice can
// change the text.
std::string CStockQuoteView::FormatScreenLine(int i) {
    return FormatQuoteLine(m_pCtrl->ScreenNumber(), i, *this, m_layout);
}

void CStockQuoteView::PrintScreenPages(const std::string& device, const std::string& driver,
                                       const std::string& port, int copies) {
    const int screen = m_pCtrl->ScreenNumber();
    // Counted once, so that the page size and the number of lines printed rest on the same figure.
    const int count = QuoteLineCount(screen, *this);
    // Each copy runs through the lines from the top, with the layout state set back.
    PrintStockLines(this, device, driver, port, copies, QuoteLinesPerPage(screen, count), count,
                    [this](int i) {
                        if (i == 0) {
                            m_layout = {};
                        }
                        return FormatScreenLine(i);
                    });
    m_layout = {};
}

void CStockQuoteView::SaveScreenText(const std::string& path) {
    m_layout = {};
    SaveStockLines(this, path, QuoteLineCount(m_pCtrl->ScreenNumber(), *this),
                   [this](int i) { return FormatScreenLine(i); });
    m_layout = {};
    m_pCtrl->repaint();
}

// Any number other than kStockRightList gives the left list, including 2 and 3.
CStockListCtrl* CStockQuoteView::List(int list) const {
    return list == kStockRightList ? m_pRightList.get() : m_pLeftList.get();
}

void CStockQuoteView::SetMorePages(bool more) {
    CStockPaging& paging = m_pCtrl->Paging();
    // On page 3, a record with more to come moves the control to page 4; a last record takes it
    // back to 1.
    paging.page = more ? paging.page + 1 : 1;
    paging.endOfData = !more;
}

void CStockQuoteView::SetHeader(const std::vector<std::string>& texts) {
    m_pHeader->SetHeader(texts);
}

void CStockQuoteView::ReplaceHeaderLine(int line, const std::string& text) {
    m_pHeader->ReplaceLine(line, text);
}

void CStockQuoteView::ResetList(int list) {
    List(list)->Reset();
}

void CStockQuoteView::AddRow(int list, const StockRow& cells) {
    List(list)->AddRow(cells);
}

void CStockQuoteView::EnsureRowsVisible(int list) {
    List(list)->EnsureRowsVisible();
}

void CStockQuoteView::SelectCurrentRow(int list) {
    List(list)->SelectCurrentRow();
}

void CStockQuoteView::SetCurrentRow(int list, int row) {
    List(list)->SetCurrentRow(row);
}

void CStockQuoteView::HideHorizontalScrollBar(int list) {
    List(list)->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void CStockQuoteView::SetSortable(bool on) {
    m_pLeftList->m_bSortable = on;
    m_pRightList->m_bSortable = on;
}

void CStockQuoteView::SetHighlight(int list) {
    List(list)->m_bHighlight = true;
}

std::string CStockQuoteView::HeaderLine(int line) const {
    return m_pHeader->GetLineText(line);
}

int CStockQuoteView::RowCount(int list) const {
    return List(list)->RowCount();
}

std::string CStockQuoteView::ItemText(int list, int row, int column) const {
    return List(list)->GetItemText(row, column);
}

void CStockQuoteView::ResetView() {
    m_pLeftList->Reset();
    m_pRightList->Reset();
    // Must be emptied together with the lists: the next page deals all gathered rows again, and
    // old ones would reappear.
    m_balanced.clear();
    const int screen = m_pCtrl->ScreenNumber();
    // On these screens sorting stays off after a reset until SetSortable or MarkEndOfData turns it
    // on; other screens keep their current setting.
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
    // GetLineText gives the line without its leading blank and break, so both are put back. "AB계속
    // X" becomes " AB끝" and a break: what follows the mark is dropped. A line without the mark
    // stays as it is.
    if (const std::size_t at = FindDbcs(line, kContinued); at != std::string::npos) {
        m_pHeader->ReplaceLine(0, " " + line.substr(0, at) + kEnd + "\n");
    }
    m_pLeftList->m_bSortable = true;
    m_pRightList->m_bSortable = true;
}
