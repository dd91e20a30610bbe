// listbase_print.cpp: printing in the list base: a range of the list's rows (chosen in the print-
// range dialog) or the shown item with its picture, page by page in device units at 300 dots per
// inch, each page with its footer.
#include "controls/boardkit/listbase/keep_text.h"
#include "controls/boardkit/listbase/keep_texts.h"
#include "controls/boardkit/listbase/list_records.h"
#include "controls/boardkit/listbase/listbase_ctrl.h"
#include "controls/boardkit/listbase/listbase_texts.h"
#include "listwnd/headercombobox.h"
#include "listwnd/printrangedlg.h"
#include "listwnd/sortlistctrl.h"
#include "platform/print/print_document.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <algorithm>
#include <memory>

using namespace listbase_text;

namespace {

// These lengths are device units: at 300 per inch, kListMargin of 100 is a third of an inch and
// kTextMargin of 150 is half an inch. Changing the resolution alone would change the printed size
// of every margin.
constexpr int kDotsPerInch = 300;
constexpr int kListMargin = 100;
constexpr int kTextMargin = 150;
// Rows stop once y passes the page height less 400, while the footer sits at the height less 200.
// The gap takes the last row, which may start right at the limit.
constexpr int kPageBreak = 400;
constexpr int kFooterRise = 200;

// Text drawn with its top at y, as the device units of the layout count.
void DrawAt(QPainter& painter, int x, int y, const std::string& text) {
    // QPainter takes a point as the text's baseline, so the ascent is added to turn the caller's
    // top into one.
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), platform::FromCp949(text));
}

int TextWidth(QPainter& painter, const std::string& text) {
    return painter.fontMetrics().horizontalAdvance(platform::FromCp949(text));
}

void DrawFooter(platform::PrintDocument& document, int page) {
    char footer[64];
    std::snprintf(footer, sizeof footer, kPageFooter, static_cast<unsigned>(page));
    DrawAt(document.Painter(), document.PageWidth() / 2 - 20, document.PageHeight() - kFooterRise, footer);
}

} // namespace

// Fills the dialog that OnPrint has put in m_pPrintRangeDlg with the numbers in column 0 of the
// first and last rows. FALSE covers a missing list, a missing dialog, an empty list and a
// cancelled dialog alike, and OnPrint then stops before a printer is chosen.
BOOL CListBaseCtrl::SetupPrintRange(CSortListCtrl* list) {
    if (!list || !m_pPrintRangeDlg || list->GetItemCount() == 0) {
        return FALSE;
    }
    const std::string first = list->GetCellText(0, 0);
    const std::string last = list->GetCellText(list->GetItemCount() - 1, 0);
    char label[512];
    std::snprintf(label, sizeof label, kPrintRangeLabel, first.c_str(), last.c_str());
    m_pPrintRangeDlg->m_strLabel = label;
    // Clamping at 0 comes before the cast, because a negative number would turn into a huge
    // unsigned one.
    m_pPrintRangeDlg->m_nFrom = static_cast<unsigned>(std::max(listbase::ToInt(first), 0));
    m_pPrintRangeDlg->m_nTo = static_cast<unsigned>(std::max(listbase::ToInt(last), 0));
    return m_pPrintRangeDlg->DoModal() == platform::IDOK ? TRUE : FALSE;
}

// Runs range, printer, open, begin, draw and close in that order. m_pPrintRangeDlg only borrows
// the local dialog, so each exit after it is set must clear it, or the member would outlive the
// object it points to.
void CListBaseCtrl::OnPrint() {
    std::unique_ptr<CPrintRangeDlg> range;
    if (m_bListMode) {
        range = std::make_unique<CPrintRangeDlg>(this);
        m_pPrintRangeDlg = range.get();
        const BOOL chosen = SetupPrintRange(m_pList.get());
        if (!chosen) {
            m_pPrintRangeDlg = nullptr;
            return;
        }
    }
    const std::optional<platform::PrintSetup> setup = platform::ChoosePrinter(this, kPrintDocumentName);
    if (!setup) {
        m_pPrintRangeDlg = nullptr;
        return;
    }
    repaint();
    platform::PrintDocument document;
    if (!document.Open(*setup, kPrintDocumentName, kDotsPerInch)) {
        platform::MessageBox(this, kNoPrinterDevice, "", platform::MB_OK | platform::MB_ICONINFORMATION);
        m_pPrintRangeDlg = nullptr;
        return;
    }
    if (!document.Begin()) {
        ShowMessage(kPrintStartFailed, platform::MB_ICONINFORMATION);
        m_pPrintRangeDlg = nullptr;
        return;
    }
    QFont font(platform::FromCp949(kGulimChe));
    // If the named face is not installed, the hint steers Qt to a fixed-pitch substitute.
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(12);
    bool error = false;
    if (m_bListMode) {
        PrintList(m_pList.get(), document, error, font);
    } else {
        PrintText(document, error, font);
    }
    // PrintList and PrintText report failure only through this flag, and a failed run is aborted
    // instead of ended.
    if (error) {
        document.Abort();
    } else {
        document.End();
    }
    m_pPrintRangeDlg = nullptr;
}

void CListBaseCtrl::PrintList(CSortListCtrl* list, platform::PrintDocument& document, bool& error,
                              const QFont& font) {
    if (!list || !m_pPrintRangeDlg) {
        return;
    }
    QPainter& painter = document.Painter();
    // Binding the font to the painter's device makes the metrics below come out in the printer's
    // units, so measured widths match what is drawn.
    painter.setFont(QFont(font, painter.device()));
    const int lineHeight = painter.fontMetrics().lineSpacing();
    const int bottom = document.PageHeight() - kPageBreak;
    // Column 0 of each row is gathered so that the dialog's from and to, which are item numbers,
    // can be turned into row indexes.
    std::vector<int> numbers;
    for (int row = 0; row < list->GetItemCount(); ++row) {
        numbers.push_back(listbase::ToInt(list->GetCellText(row, 0)));
    }
    // The rows are looked up by their numbers, never indexed outside the list.
    const std::vector<int> rows = listbase::PrintRangeRows(
        numbers, static_cast<int>(m_pPrintRangeDlg->m_nFrom), static_cast<int>(m_pPrintRangeDlg->m_nTo));
    const int columns = list->GetColumnCount();
    std::size_t next = 0;
    for (int page = 1; next < rows.size(); ++page) {
        if (page > 1 && !document.NewPage()) {
            error = true;
            return;
        }
        // Widths are measured afresh on each page over the heading and the rows still to print, so
        // columns can get narrower on later pages. A heading of 80 units with a widest cell of 120
        // gives 120, and the next column starts 140 further on.
        std::vector<int> widths(static_cast<std::size_t>(columns), 0);
        for (int column = 0; column < columns; ++column) {
            int width = TextWidth(painter, list->GetColumnText(column));
            for (std::size_t i = next; i < rows.size(); ++i) {
                width = std::max(width, TextWidth(painter, list->GetCellText(rows[i], column)));
            }
            widths[static_cast<std::size_t>(column)] = width;
        }
        int y = kListMargin;
        // With a line height of 50, the selector's headings stand at y 100, its current text at
        // 150, and the table starts at 300.
        if (m_pBoardSelector && m_nServiceType >= 1 && m_nServiceType <= 3) {
            int x = kListMargin;
            for (int item = 0; item < m_pBoardSelector->GetHeaderCount(); ++item) {
                std::string text;
                m_pBoardSelector->GetHeaderItem(item, text);
                DrawAt(painter, x, y, text);
                x += TextWidth(painter, text) + 50;
            }
            DrawAt(painter, kListMargin, lineHeight + kListMargin,
                   platform::ToCp949(m_pBoardSelector->currentText()));
            y = 4 * lineHeight + kListMargin;
        }
        std::vector<int> xs;
        int x = kListMargin;
        for (int column = 0; column < columns; ++column) {
            xs.push_back(x);
            DrawAt(painter, x, y, list->GetColumnText(column));
            x += widths[static_cast<std::size_t>(column)] + 20;
        }
        painter.drawLine(kListMargin, y + lineHeight, x, y + lineHeight);
        y += 2 * lineHeight;
        while (next < rows.size()) {
            for (int column = 0; column < columns; ++column) {
                DrawAt(painter, xs[static_cast<std::size_t>(column)], y,
                       list->GetCellText(rows[next], column));
            }
            ++next;
            y += lineHeight;
            // The test follows the drawing, so each page takes at least one row and the outer loop
            // must end. With a bottom of 2900 and a line height of 50, a row at 2900 is still
            // printed and the next one moves to a new page.
            if (y > bottom) {
                break;
            }
        }
        DrawFooter(document, page);
    }
}

// The loop body runs before its test, so an item without text lines still gets one page with its
// header, picture and footer.
void CListBaseCtrl::PrintText(platform::PrintDocument& document, bool& error, const QFont& font) {
    QPainter& painter = document.Painter();
    painter.setFont(QFont(font, painter.device()));
    const int lineHeight = painter.fontMetrics().lineSpacing();
    const int width = document.PageWidth();
    const int bottom = document.PageHeight() - kPageBreak;
    const std::vector<std::string> lines = PaneLines();
    std::vector<std::string> header;
    // Splits the header at line feeds and cuts each line at a carriage return: "A\r\nB" gives "A"
    // and "B". A last line without a line feed sets start past the size, which ends the loop.
    for (std::size_t start = 0; start < m_strHeader.size();) {
        std::size_t end = m_strHeader.find('\n', start);
        if (end == std::string::npos) {
            end = m_strHeader.size();
        }
        const std::string line = m_strHeader.substr(start, end - start);
        header.push_back(line.substr(0, line.find('\r')));
        start = end + 1;
    }
    std::size_t next = 0;
    int page = 1;
    do {
        if (page > 1 && !document.NewPage()) {
            error = true;
            return;
        }
        int x = kTextMargin;
        int y = kListMargin;
        if (!m_bOpenedIntoText) {
            for (const std::string& line : header) {
                DrawAt(painter, kTextMargin, y, line);
                y += lineHeight;
            }
            painter.drawLine(kTextMargin, y, width - 100, y);
            y += lineHeight;
        }
        // The picture belongs to page 1 only. If it cannot be loaded, the error flag makes OnPrint
        // abort the whole document.
        if (page == 1 && m_bPictureShown && !m_strPictureFile.empty()) {
            const QImage picture(platform::FromCp949(m_strPictureFile));
            if (picture.isNull()) {
                platform::MessageBox(this, kNoPictureFile, "", platform::MB_OK);
                error = true;
                return;
            }
            // At 300 dots per inch the scale is 1, so a 400 by 300 picture takes 1400 by 900 units
            // and ends at x 1550. On a page 2400 wide the limit is 1800, so the text runs beside
            // it from 1560; a picture 600 wide ends at 2250 and the text goes below. Later pages
            // start again at kTextMargin.
            const double scale = painter.device()->logicalDpiX() / static_cast<double>(kDotsPerInch);
            const int shownWidth = static_cast<int>(3.5 * picture.width() * scale);
            const int shownHeight = static_cast<int>(3 * picture.height() * scale);
            painter.drawImage(QRect(kTextMargin, y, shownWidth, shownHeight), picture);
            const int right = kTextMargin + shownWidth;
            if (right <= width * 3 / 4) {
                x = right + 10;
            } else {
                y += shownHeight;
            }
        }
        while (next < lines.size()) {
            DrawAt(painter, x, y, lines[next]);
            ++next;
            y += lineHeight;
            if (y > bottom) {
                break;
            }
        }
        DrawFooter(document, page);
        ++page;
    } while (next < lines.size());
}
