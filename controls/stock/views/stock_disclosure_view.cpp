// stock_disclosure_view.cpp: view F's windows, splitter, records, title opening, printing and
// saving.
#include "controls/stock/views/stock_disclosure_view.h"

#include "controls/stock/stock_ctrl.h"
#include "controls/stock/stock_fonts.h"
#include "controls/stock/stock_print.h"
#include "controls/stock/views/stock_disclosure_screen.h"
#include "controls/stock/views/stock_header_edit.h"
#include "controls/stock/views/stock_list_ctrl.h"
#include "platform/text/cp949.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <algorithm>

namespace {

// Shows disclosure titles in a list above the text of the opened one, with a draggable bar between
// them. Records for both arrive through OnRecord, and the paging state held by the control decides
// where they go: ResetView sets the command for titles, while OpenTitle sets the one for text,
// empties the pane and posts a request. The text page number tells when the date and title
// captions are due. Printing and saving read their lines back from the widgets through FormatLine.
constexpr int kBitmapRowIcon = 1007;
// One weight for each column inserted in the constructor; the fourth, which has no caption, gets
// 0.
const std::vector<int> kWeights{2, 3, 20, 0};
constexpr char kNoKey[] = "0000";
// A pane line as it is read back: at most 255 characters.
constexpr int kPaneLineBound = 256;

} // namespace

CStockDisclosureView::CStockDisclosureView(CStockCtrl& ctrl, QWidget* parent)
    : QWidget(parent), m_pCtrl(&ctrl) {
    m_pHeader = std::make_unique<CStockHeaderEdit>(m_pCtrl, this);
    m_pHeader->setObjectName(QString::number(kDisclosureHeaderId));
    m_pHeader->document()->setDocumentMargin(0);
    m_pPane = std::make_unique<CStockHeaderEdit>(m_pCtrl, this, false);
    m_pPane->setObjectName(QString::number(kDisclosurePaneId));
    m_pList = std::make_unique<CStockListCtrl>();
    m_pList->Create(m_pCtrl, this, GetSafeHwnd(), kDisclosureListId, 10, 0,
                    CStockUtil::IsSortableScreen(ctrl.ScreenNumber()) != 0);
    m_pList->CreateImageList(ctrl.Bitmap(kBitmapRowIcon));
    const auto cp = [](const char* utf8) { return platform::Utf8ToCp949(utf8); };
    m_pList->InsertColumns({cp("번호"), cp("날짜"), cp("제목"), ""});
    m_pList->m_bAutoScroll = true;
    // Moves have to arrive with no button down too, or the size cursor would not show over the
    // bar.
    setMouseTracking(true);
}

CStockDisclosureView::~CStockDisclosureView() {
    // The widgets are deleted while the QWidget base still exists. Its destructor deletes whatever
    // children it still has, so these must be gone before it runs.
    m_pHeader.reset();
    m_pList.reset();
    m_pPane.reset();
}

int CStockDisclosureView::HeaderHeight() const {
    // Three lines fit the header of screen 73, the taller of the two formats.
    return GetLinesHeight(m_pHeader.get(), 3) + 2;
}

void CStockDisclosureView::PlaceBelowHeader(int cx, int cy) {
    // m_nSplitY is the middle of a bar 5 pixels high, since a QRect made from two points includes
    // both. With a header of 50 and a split at 200, the list covers 51 to 196, the bar 198 to 202,
    // and the pane starts at 203. The limits at 0 keep a small window from giving negative
    // heights.
    const int h = HeaderHeight();
    const int y = m_nSplitY;
    m_region = QRect(QPoint(0, y - 2), QPoint(cx, y + 2));
    m_pList->setGeometry(0, h + 1, cx, std::max(0, y - h - 4));
    m_pList->SetColumnWidths(cx, kWeights);
    m_pPane->setGeometry(0, y + 3, cx, std::max(0, cy - y - 3));
}

void CStockDisclosureView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int cx = width();
    const int cy = height();
    // Without a size there is nothing to divide; m_nSplitY stays 0, so the first real size places
    // the bar.
    if (cx == 0 && cy == 0) {
        return;
    }
    const int h = HeaderHeight();
    m_pHeader->setGeometry(0, 0, cx, h);
    // Zero means not placed yet, and the bar starts midway below the header: height 450 and header
    // 50 give 250. Later resizes keep its distance from the top.
    if (m_nSplitY == 0) {
        m_nSplitY = (cy - h) / 2 + h;
    }
    PlaceBelowHeader(cx, cy);
}

void CStockDisclosureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const QPalette system = QApplication::palette();
    // m_region is the bar as last laid out. It stays where it is during a drag, while m_nSplitY
    // follows the mouse.
    painter.fillRect(m_region, system.color(QPalette::Button) == QColor(192, 192, 192)
                                   ? QColor(128, 128, 128)
                                   : system.color(QPalette::Highlight));
    if (m_bDragging) {
        // The bar follows the mouse as a dotted frame until it is let go.
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        painter.drawRect(QRect(QPoint(0, m_nSplitY - 2), QPoint(width() - 1, m_nSplitY + 2)));
    }
}

void CStockDisclosureView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && m_region.contains(at)) {
        m_bDragging = true;
        m_nSplitY = at.y();
        // With the mouse grabbed, moves and the release come here even when the pointer is over
        // the list or the pane. mouseReleaseEvent has to give it back.
        grabMouse();
        update();
    }
    QWidget::mousePressEvent(event);
}

void CStockDisclosureView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // The left button must be the only one held; with a second one down the bar stops following.
    if (m_bDragging && event->buttons() == Qt::LeftButton) {
        m_nSplitY = at.y();
        update();
    }
    if (m_bDragging || m_region.contains(at)) {
        setCursor(Qt::SizeVerCursor);
    } else {
        unsetCursor();
    }
    QWidget::mouseMoveEvent(event);
}

void CStockDisclosureView::mouseReleaseEvent(QMouseEvent* event) {
    if (m_bDragging) {
        m_bDragging = false;
        releaseMouse();
        // The list and pane are moved here, once, and not during the drag. With height 450 and
        // header 50, a release at 71 to 439 is accepted, while one at 60 puts the bar at 250.
        const int h = HeaderHeight();
        const int y = event->position().toPoint().y();
        // Too near the header or the bottom: the bar goes back to the middle.
        m_nSplitY = h + 20 < y && y < height() - 10 ? y : (height() - h) / 2 + h;
        PlaceBelowHeader(width(), height());
        update();
    }
    QWidget::mouseReleaseEvent(event);
}

void CStockDisclosureView::OnRecord(const char* record, long) {
    const int screen = m_pCtrl->ScreenNumber();
    if (record == nullptr || !IsDisclosureScreen(screen)) {
        return;
    }
    CStockPaging& paging = m_pCtrl->Paging();
    // Read before the paging changes below: a first text page with more to follow moves textPage
    // from 1 to 2, and a later test would lose the date and title captions.
    const bool first = paging.textPage == 1;
    const bool titles = paging.lastPagingCommand == ID_STOCK_NEXTLIST;
    if (titles) {
        const int more = CStockUtil::CheckMoreData(paging, record);
        // Counts on while the record announces more and returns to 1 on the last page; textPage
        // below works the same way.
        paging.page = more != 0 ? paging.page + 1 : 1;
    } else {
        const int more = CStockUtil::CheckMoreList(paging, record);
        paging.textPage = more != 0 ? paging.textPage + 1 : 1;
    }
    // The record is passed on as a string view made from a plain pointer, so it has to end in a
    // zero byte and nothing after the first one is parsed. The length argument is not used.
    const StockDisclosureRecord r =
        ParseDisclosureRecord(screen, record, titles, first, m_pCtrl->Selections().disclosure.text);
    // Comes before the test for a table, so a record without one still refreshes the header.
    m_pHeader->ReplaceText(FormatDisclosureHeader(screen, r.header));
    if (!r.present) {
        return;
    }
    if (titles) {
        // Each page of titles goes below the earlier ones; its first row is selected.
        for (const StockRow& row : r.titles) {
            m_pList->AddRow(row);
        }
        m_pList->EnsureRowsVisible();
        m_pList->SelectCurrentRow();
        m_pList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return;
    }
    AppendText(r.pieces);
}

void CStockDisclosureView::AppendText(const std::vector<std::string>& pieces) {
    QTextDocument* document = m_pPane->document();
    // An empty document already has one block, and a closing line break leaves an empty last
    // block. After a page of 12 lines this is 13, and the new text starts in block 12, counted
    // from 0.
    const int before = document->blockCount();
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    for (const std::string& piece : pieces) {
        QString text = platform::FromCp949(piece);
        // Pairs are replaced first; the other way round, each "\r\n" would become two line breaks.
        text.replace("\r\n", "\n").replace('\r', '\n');
        cursor.insertText(text);
    }
    // An unscrolled pane shows the page just added from its top.
    QScrollBar* bar = m_pPane->verticalScrollBar();
    if (bar->value() == 0) {
        QTextCursor start(document);
        m_pPane->setTextCursor(start);
        // The block in which the inserted text began. With a count of 1 the text began in the
        // first block, which is already at the top, so no scrolling is needed.
        const QTextBlock top = document->findBlockByNumber(before - 1);
        if (top.isValid() && before > 1) {
            bar->setValue(static_cast<int>(document->documentLayout()->blockBoundingRect(top).top()));
        }
    }
}

// Puts the page number back to 1 along with emptying the pane, so the next page of text is parsed
// as a first one and brings its captions.
void CStockDisclosureView::ClearText() {
    m_pPane->Clear();
    m_pCtrl->Paging().textPage = 1;
    m_pCtrl->Paging().endOfText = true;
}

void CStockDisclosureView::ResetView() {
    const int screen = m_pCtrl->ScreenNumber();
    m_pList->Reset();
    m_pList->m_bAutoScroll = true;
    // Empty texts keep the captions on show without values; the vector has as many entries as the
    // screen's format takes.
    m_pHeader->ReplaceText(FormatDisclosureHeader(
        screen, std::vector<std::string>(static_cast<std::size_t>(DisclosureHeaderCount(screen)))));
    m_pPane->Clear();
    // Makes OnRecord treat the next record as titles, which is what the emptied list needs.
    m_pCtrl->Paging().lastPagingCommand = ID_STOCK_NEXTLIST;
    m_pCtrl->Selections().listKey = kNoKey;
}

LRESULT CStockDisclosureView::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_COMMAND && wParam == ID_STOCK_ROWOPEN) {
        OpenTitle();
    }
    return 0;
}

void CStockDisclosureView::OpenTitle() {
    const QList<QTreeWidgetItem*> selected = m_pList->selectedItems();
    if (selected.isEmpty()) {
        return;
    }
    const int row = m_pList->indexOfTopLevelItem(selected.front());
    m_pPane->Clear();
    // Paging state and key have to be set before the request is posted, because the posted message
    // is handled after this method has returned. Page 1 brings the captions, and ID_STOCK_NEXTPAGE
    // sends the answer to the pane instead of the list.
    CStockPaging& paging = m_pCtrl->Paging();
    paging.textPage = 1;
    paging.endOfText = true;
    paging.lastPagingCommand = ID_STOCK_NEXTPAGE;
    m_pCtrl->Selections().listKey = m_pList->GetCellText(row, 0);
    ::PostMessage(m_pCtrl->CommandWindow(), WM_COMMAND, ID_STOCK_REQUEST, 0);
}

// Blocks are counted, not lines of text, so an empty pane adds 1: with no rows either, screen 74
// has 8 lines.
int CStockDisclosureView::LineCount() const {
    return DisclosureLineCount(m_pCtrl->ScreenNumber(), m_pList->RowCount(),
                               m_pPane->document()->blockCount());
}

// Reads the widgets afresh for each line, so list and pane must not change between LineCount and
// the last line. The callbacks capture this, but source does not outlive the call.
std::string CStockDisclosureView::FormatLine(int i) const {
    StockDisclosureLineSource source;
    source.rows = m_pList->RowCount();
    source.paneLines = m_pPane->document()->blockCount();
    source.headerLine0 = [this] { return m_pHeader->GetLineText(0); };
    source.cell = [this](int row, int column) { return m_pList->GetCellText(row, column); };
    source.paneLine = [this](int line) {
        // Cut after the conversion, because the bound counts CP949 bytes, of which a Hangul
        // syllable takes two.
        return platform::TruncateDbcs(platform::ToCp949(m_pPane->document()->findBlockByNumber(line).text()),
                                      kPaneLineBound - 1);
    };
    return FormatDisclosureLine(m_pCtrl->ScreenNumber(), i, source);
}

void CStockDisclosureView::PrintScreen(const std::string& device, const std::string& driver,
                                       const std::string& port, int copies) {
    if (IsDisclosureScreen(m_pCtrl->ScreenNumber())) {
        // The line count is fixed before printing starts, and the lines are then fetched by index
        // through FormatLine.
        PrintStockLines(this, device, driver, port, copies, kDisclosureLinesPerPage, LineCount(),
                        [this](int i) { return FormatLine(i); });
    }
}

void CStockDisclosureView::SaveText(const std::string& path) {
    if (IsDisclosureScreen(m_pCtrl->ScreenNumber())) {
        SaveStockLines(this, path, LineCount(), [this](int i) { return FormatLine(i); });
        m_pCtrl->repaint();
    }
}
