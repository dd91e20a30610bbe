// stock_chart_view.cpp: view E's windows, layout, records, reset, row and point links, printing
// and saving.
#include "controls/stock/views/stock_chart_view.h"

#include "controls/stock/stock_ctrl.h"
#include "controls/stock/stock_fonts.h"
#include "controls/stock/stock_print.h"
#include "controls/stock/views/stock_chart_screen.h"
#include "controls/stock/views/stock_chart_wnd.h"
#include "controls/stock/views/stock_header_edit.h"
#include "controls/stock/views/stock_list_ctrl.h"
#include "platform/print/print_device.h"
#include "platform/text/cp949.h"

#include <QPainter>
#include <QTextCursor>
#include <algorithm>

namespace {

constexpr int kBitmapRowIcon = 1007;
const QColor kHeaderLineColour(255, 255, 160);

} // namespace

CStockChartView::CStockChartView(CStockCtrl& ctrl, QWidget* parent) : QWidget(parent), m_pCtrl(&ctrl) {
    const int screen = ctrl.ScreenNumber();
    m_pHeader = std::make_unique<CStockHeaderEdit>(m_pCtrl, this);
    m_pHeader->setObjectName(QString::number(kChartHeaderId));
    // Without a margin the text fills the height that Layout works out from the number of lines
    // alone.
    m_pHeader->document()->setDocumentMargin(0);
    m_pChart = std::make_unique<CStockChartWnd>(ctrl, this, this);
    m_pChart->setObjectName(QString::number(kChartWndId));
    m_pList = std::make_unique<CStockListCtrl>();
    m_pList->Create(m_pCtrl, this, GetSafeHwnd(), kChartListId, 10, 1,
                    CStockUtil::IsSortableScreen(screen) != 0);
    m_pList->CreateImageList(ctrl.Bitmap(kBitmapRowIcon));
    const auto cp = [](const char* utf8) { return platform::Utf8ToCp949(utf8); };
    if (screen == 24) {
        // The fifth column has no title and gets weight 0 in Layout; the rows fill only the first
        // four.
        m_pList->InsertColumns({cp("일자"), cp("종가"), cp("등락"), cp("거래량"), ""});
    } else if (screen == 30 || screen == 34) {
        m_pList->InsertColumns({cp("일자"), cp("지수"), cp("전일비"), cp("거래량(천)"), ""});
    }
}

CStockChartView::~CStockChartView() {
    // The windows were created with this view as their parent. Deleting them here, while the view
    // is still whole, takes them off the parent's list of children, so QWidget's destructor does
    // not delete them again.
    m_pHeader.reset();
    m_pChart.reset();
    m_pList.reset();
}

void CStockChartView::Layout(int cx, int cy) {
    if (cx == 0 && cy == 0) {
        return;
    }
    const int screen = m_pCtrl->ScreenNumber();
    // Three header lines for the index screens; screen 24 needs six, as its format has.
    int h = GetLinesHeight(m_pHeader.get(), 3);
    int w = 263;
    std::vector<int> weights{2, 2, 2, 3, 0};
    if (screen == 24) {
        h = GetLinesHeight(m_pHeader.get(), 6) - 2;
        w = 275;
        weights = {4, 4, 4, 6, 0};
    } else if (screen == 34) {
        h += 2;
        w = 260;
    }
    // The list takes 22 pixels more than its columns, and one pixel separates the parts. On screen
    // 30 with cx 800 the list is 285 wide, and the chart starts at 286 and is 514 wide. The lower
    // limit of 0 keeps sizes from going negative in a small window.
    m_pHeader->setGeometry(0, 0, cx, h);
    m_pList->setGeometry(0, h + 1, w + 22, std::max(0, cy - h - 1));
    m_pList->SetColumnWidths(w, weights);
    m_pChart->setGeometry(w + 23, h + 1, std::max(0, cx - w - 23), std::max(0, cy - h - 1));
}

void CStockChartView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Layout(width(), height());
}

void CStockChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
}

void CStockChartView::SetHeader(const std::vector<std::string>& texts) {
    const int screen = m_pCtrl->ScreenNumber();
    m_pHeader->ReplaceText(FormatChartHeader(screen, texts));
    if (screen == 24) {
        // White text, then the first two lines pale yellow.
        QTextCursor all(m_pHeader->document());
        // The white goes over the whole document, so it has to come before the two coloured lines,
        // which it would otherwise overwrite.
        all.select(QTextCursor::Document);
        QTextCharFormat white;
        white.setForeground(QColor(Qt::white));
        all.mergeCharFormat(white);
        m_pHeader->SetLineColor(0, kHeaderLineColour);
        m_pHeader->SetLineColor(1, kHeaderLineColour);
    }
}

// Parses the record, updates the paging, clears the view and then fills the header, list and
// chart. Without a table it stops after the header, which leaves the list and chart empty.
void CStockChartView::OnRecord(const char* record, long) {
    const int screen = m_pCtrl->ScreenNumber();
    if (record == nullptr || !IsChartScreen(screen)) {
        return;
    }
    const CStockSelections& chosen = m_pCtrl->Selections();
    const StockChartRecord r =
        ParseChartRecord(screen, record, screen == 24 ? chosen.company.text : chosen.sector.text);
    CStockPaging& paging = m_pCtrl->Paging();
    CStockUtil::CheckMoreData(paging, record);
    // A record that announces more raises the page number; any other sets it back to 1.
    paging.page = r.more ? paging.page + 1 : 1;
    // Every record replaces what the screen showed.
    ResetView();
    if (r.header) {
        SetHeader(*r.header);
    }
    if (!r.present) {
        return;
    }
    m_dates = r.dates;
    for (const StockRow& row : r.rows) {
        m_pList->AddRow(row);
    }
    m_pChart->m_data = r.chart;
    m_pChart->SetEmpty(false);
    m_pList->SelectCurrentRow();
    m_pList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void CStockChartView::ResetView() {
    const int screen = m_pCtrl->ScreenNumber();
    m_pList->Reset();
    // Empty texts, one for each placeholder, leave the header with its captions but no values.
    SetHeader(std::vector<std::string>(static_cast<std::size_t>(ChartHeaderCount(screen))));
    // Date labels 0 to 3 back to "0"; label 4 keeps its text.
    std::fill_n(m_pChart->m_data.dateLabels.begin(), 4, std::string("0"));
    m_pChart->ClearData();
    m_pChart->SetEmpty(true);
    m_dates.clear();
}

LRESULT CStockChartView::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    if (msg != WM_COMMAND) {
        return 0;
    }
    // The selected text is looked up in the date table, whose index is the chart slot. Sorting the
    // list therefore does not disturb the link: on screen 24 the newest day is slot 23 wherever
    // its row stands. Without a match the highlight stays as it was.
    if (wParam == ID_STOCK_ROWSELECTED) {
        for (std::size_t i = 0; i < m_dates.size(); ++i) {
            if (m_dates[i] == m_pList->m_strSelected) {
                m_pChart->SetHighlight(static_cast<int>(i));
                break;
            }
        }
    } else if (wParam == ID_STOCK_LISTSORTED) {
        // Takes the highlight off the chart when the list has been sorted; -1 is no slot.
        m_pChart->SetHighlight(-1);
    }
    return 0;
}

int CStockChartView::LineCount() const {
    return ChartLineCount(m_pCtrl->ScreenNumber(), m_pList->RowCount());
}

std::string CStockChartView::FormatLine(int i) const {
    // Header lines and cells are fetched through callbacks at the time a line is formatted, so
    // printing and saving use what the view holds at that moment.
    StockChartLineSource source;
    source.rows = m_pList->RowCount();
    source.headerLine = [this](int line) { return m_pHeader->GetLineText(line); };
    source.cell = [this](int row, int column) { return m_pList->GetCellText(row, column); };
    return FormatChartLine(m_pCtrl->ScreenNumber(), i, source);
}

void CStockChartView::PrintScreen(const std::string& device, const std::string& driver,
                                  const std::string& port, int copies) {
    const int screen = m_pCtrl->ScreenNumber();
    if (!IsChartScreen(screen)) {
        return;
    }
    // The text lines and the chart go out through separate callbacks, and the chart is drawn only
    // if the printer has a painter.
    PrintStockLines(
        this, device, driver, port, copies, ChartLinesPerPage(screen), LineCount(),
        [this](int i) { return FormatLine(i); },
        [this](platform::PrintDevice& printer) {
            if (QPainter* painter = printer.Painter()) {
                m_pChart->PrintChart(*painter, printer.PageSize());
            }
        });
}

void CStockChartView::SaveText(const std::string& path) {
    if (!IsChartScreen(m_pCtrl->ScreenNumber())) {
        return;
    }
    // Saves the same lines as printing, but not the chart drawing.
    SaveStockLines(this, path, LineCount(), [this](int i) { return FormatLine(i); });
    m_pCtrl->repaint();
}
