// postly_forward.cpp: what the mailbox does with listed or shown letters beyond reading them:
// forwarding one to another member or address, registering letters in the refusal list, and
// printing the letter list or the shown letter page by page.
#include "controls/postly/composer_texts.h"
#include "controls/postly/mail_list_variants.h"
#include "controls/postly/postly_ctrl.h"
#include "controls/postly/postly_interface.h"
#include "controls/postly/postly_texts.h"
#include "libs/veskmime/encode_mime.h"
#include "listwnd/forwarddlg.h"
#include "listwnd/printrangedlg.h"
#include "platform/files/file_names.h"
#include "platform/print/print_document.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QTextBlock>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace PostlyEvents;

namespace {

// Each entry point here takes its input from the list or the open letter, asks the member through
// a dialog, checks the result and then sends a bar-separated request or runs a print job.
// ForwardLetter has two routes: in mode 5 one FW request does everything, while the other modes
// prepare a file in the send folder, set the forwarding flags and request the letter with R.
// OnPrint owns the print job from Open to End or Abort and lets PrintList or PrintLetter fill the
// pages. Texts stay CP949 byte strings until they are measured or drawn.
constexpr int kDotsPerInch = 300;
constexpr int kListMargin = 100;
constexpr int kTextMargin = 150;
// Text ends 400 units above the page's lower edge and the footer starts at 200, so the two cannot
// meet.
constexpr int kPageBreak = 400;
constexpr int kFooterRise = 200;

// QPainter places text by its baseline; adding the ascent makes y the top of the line, so callers
// can step down by whole line heights.
void DrawAt(QPainter& painter, int x, int y, const std::string& text) {
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), platform::FromCp949(text));
}

// The result holds for the painter's current font alone, so the font must be set before columns
// are measured.
int TextWidth(QPainter& painter, const std::string& text) {
    return painter.fontMetrics().horizontalAdvance(platform::FromCp949(text));
}

void DrawFooter(platform::PrintDocument& document, int page) {
    char footer[64];
    std::snprintf(footer, sizeof footer, postly::kPageFooter, static_cast<unsigned>(page));
    DrawAt(document.Painter(), document.PageWidth() / 2 - 20, document.PageHeight() - kFooterRise, footer);
}

} // namespace

// Forwarding.

void CPostlyCtrl::ForwardLetter() {
    if (!m_pList || !CheckSelection(false, postly::kForwardSelectCaption)) {
        return;
    }
    // The returned keys are not used; all that follows reads the protocol's current row.
    GetSelectedKeys(false);
    bool hasSender = false;
    std::string sender;
    // The sender's column is found by its title, and the first match wins. hasSender tells
    // ForwardSubject apart a missing column and an empty sender cell.
    for (int column = 0; column < m_pList->GetColumnCount(); ++column) {
        if (platform::ContainsText(m_pList->GetColumnText(column), postly::kSenderTitlePart)) {
            hasSender = true;
            sender = CellOfCurrentRow(column, 64);
            break;
        }
    }
    CForwardDlg dialog(this);
    dialog.m_strCaption = postly::kForwardCaption;
    dialog.m_strFirstLabel = m_nMode == 6 ? postly::kInternetIdLabel : postly::kServiceIdLabel;
    dialog.m_strSecond = postly::ForwardSubject(hasSender, sender, CellOfCurrentRow(6, 512));
    if (dialog.DoModal() != platform::IDOK) {
        update();
        return;
    }
    const std::string number = CurrentKey();
    const std::string& id = dialog.m_strFirst;
    const std::string& subject = dialog.m_strSecond;
    // All three values end up in a request or a mail header, so they are checked before the two
    // routes part. A bar inside one of them would shift the fields after it.
    if (!postly::IsRecordSafe(number) || !postly::IsRecordSafe(id) || !postly::IsRecordSafe(subject)) {
        ShowMessage(postly::kBadRecordText, platform::MB_ICONINFORMATION);
        return;
    }
    if (m_nMode == 5) {
        m_protocol.SendRequest("FW|" + number + "|" + subject + "|" + id + "|", postly::kKindOther);
        update();
        return;
    }
    m_strRepliedKey = number;
    if (!MakeSendFolder()) {
        return;
    }
    // For page MAIL and letter 12 this looks for MAIL_12.MIM in any letter case. Without a stored
    // copy no forward file is written here, but m_bodyFile is still set and the R request still
    // goes out.
    const auto stored = platform::FindFileNoCase(DownDir(), PageName() + "_" + number + ".MIM");
    m_bodyFile = m_sendFolder / "Forward.MIM";
    if (stored) {
        // The forward leaves from the member, never in the original sender's name.
        std::string member;
        EventGetCurUserID::Fire(*this, reinterpret_cast<LPARAM>(&member));
        const std::string englishName = GetProfileString("MailHead", "English Name", "");
        const std::string domain = GetProfileString("MailHead", "MailDomain", "veskaro.example");
        // The name is tested for being empty as well as valid; without a usable one the sender is
        // just the bracketed address built from member and domain.
        const std::string from = postly::IsEnglishNameValid(englishName) && !englishName.empty()
                                     ? postly::BuildSender(englishName, member, domain)
                                     : "<" + member + "@" + domain + ">";
        CEncodeMime mime;
        mime.ForwardMailByReplacing(stored->c_str(), m_bodyFile.c_str(), from.c_str(), id.c_str(),
                                    subject.c_str());
    }
    // The flags are set before the request goes out, so that they already stand when its answer is
    // handled.
    m_bForwarding = TRUE;
    m_bOpenSeenForwarding = FALSE;
    m_protocol.SendRequest("R|" + number + "|", postly::kKindOther);
    update();
}

// The refusal list.

void CPostlyCtrl::OnRefusalList() {
    std::string preset;
    if (m_bListMode) {
        if (!m_pList || !CheckSelection(true, "")) {
            return;
        }
        // Selected rows 12 and 15 give the preset "12 15 ". It merely fills the dialog: the
        // request is built from the text the member leaves there.
        for (int row = 0; row < m_pList->GetItemCount(); ++row) {
            if (m_pList->IsRowSelected(row)) {
                preset += platform::TruncateDbcs(m_pList->GetCellText(row, m_protocol.KeyColumn()), 16) + " ";
            }
        }
    } else {
        preset = m_strLetterKey;
    }
    CMailSearchDlg dialog(this);
    dialog.m_strLabel = postly::kRefusalLabel;
    dialog.m_strTitle = postly::kRefusalCaption;
    dialog.m_strText = preset;
    if (dialog.DoModal() != platform::IDOK) {
        return;
    }
    const auto numbers =
        postly::RefusalNumbers(platform::AsciiUpper(dialog.GetText()), m_protocol.GetNewestLetterNumber());
    if (!numbers) {
        ShowMessage(postly::kBadRefusal, platform::MB_ICONINFORMATION);
        return;
    }
    const std::string request = "SPAM|" + *numbers + "|";
    // The extra 1 keeps one byte free: with a limit of 512, a request of 511 bytes would pass and
    // one of 512 would be turned down.
    if (request.size() + 1 > postly::kMaxRefusalRequest) {
        // Cutting it would refuse letters the member did not name, or leave some out unseen.
        ShowMessage(postly::kRefusalTooLong, platform::MB_ICONINFORMATION);
        return;
    }
    m_protocol.SendRequest(request, postly::kKindOther);
}

// Printing.

void CPostlyCtrl::OnPrint() {
    int from = 0;
    int to = 0;
    if (m_bListMode) {
        if (!m_pList || m_pList->GetItemCount() == 0) {
            return;
        }
        const int key = m_protocol.KeyColumn();
        const std::string first = m_pList->GetCellText(0, key);
        const std::string last = m_pList->GetCellText(m_pList->GetItemCount() - 1, key);
        CPrintRangeDlg range(this);
        char label[512];
        std::snprintf(label, sizeof label, postly::kPrintRangeLabel, first.c_str(), last.c_str());
        range.m_strLabel = label;
        // Clamping at 0 comes before the cast, since -1 as unsigned would offer the member a huge
        // number.
        range.m_nFrom = static_cast<unsigned>(std::max(postly::LeadingNumber(first), 0));
        range.m_nTo = static_cast<unsigned>(std::max(postly::LeadingNumber(last), 0));
        if (range.DoModal() != platform::IDOK) {
            return;
        }
        from = static_cast<int>(range.m_nFrom);
        to = static_cast<int>(range.m_nTo);
    }
    const auto setup = platform::ChoosePrinter(this, postly::kPrintDocument);
    if (!setup) {
        return;
    }
    platform::PrintDocument document;
    if (!document.Open(*setup, postly::kPrintDocument, kDotsPerInch)) {
        platform::MessageBox(this, postly::kNoPrinterContext, "",
                             platform::MB_OK | platform::MB_ICONINFORMATION);
        return;
    }
    if (!document.Begin()) {
        ShowMessage(postly::kPrintStartFailed, platform::MB_ICONINFORMATION);
        return;
    }
    QFont font(platform::FromCp949(postly::kGulimChe));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(12);
    // Building the font for the painter's device turns points into its units: at 300 dots per
    // inch, 12 points are 50 units. Both print methods take their line height from this font, so
    // it has to be set first.
    document.Painter().setFont(QFont(font, document.Painter().device()));
    const bool printed = m_bListMode ? PrintList(document, from, to) : PrintLetter(document);
    if (printed) {
        document.End();
    } else {
        document.Abort();
    }
}

// False means that a further page could not be started, and OnPrint then aborts the job. A range
// without matching rows draws nothing and still returns true.
bool CPostlyCtrl::PrintList(platform::PrintDocument& document, int from, int to) {
    QPainter& painter = document.Painter();
    const int lineHeight = painter.fontMetrics().lineSpacing();
    const int bottom = document.PageHeight() - kPageBreak;
    // One number is kept per row, in row order, so the indexes from PrintRangeRows can be used
    // directly as list rows.
    std::vector<int> numbers;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        numbers.push_back(postly::LeadingNumber(m_pList->GetCellText(row, m_protocol.KeyColumn())));
    }
    const std::vector<int> rows = postly::PrintRangeRows(numbers, from, to);
    const int columns = m_pList->GetColumnCount();
    std::size_t next = 0;
    for (int page = 1; next < rows.size(); ++page) {
        if (page > 1 && !document.NewPage()) {
            return false;
        }
        std::vector<int> xs;
        int x = kListMargin;
        for (int column = 0; column < columns; ++column) {
            int width = TextWidth(painter, m_pList->GetColumnText(column));
            // Widths are measured anew for each page over all rows still to print, so columns may
            // shift between pages. A first column 200 wide puts the second at 100 + 200 + 20 =
            // 320. The 128-byte cut must match the one used in drawing, or a cell could run into
            // its neighbour.
            for (std::size_t i = next; i < rows.size(); ++i) {
                width = std::max(width, TextWidth(painter, platform::TruncateDbcs(
                                                               m_pList->GetCellText(rows[i], column), 128)));
            }
            xs.push_back(x);
            DrawAt(painter, x, kListMargin, m_pList->GetColumnText(column));
            x += width + 20;
        }
        painter.drawLine(kListMargin, lineHeight + kListMargin, x, lineHeight + kListMargin);
        int y = 2 * lineHeight + kListMargin;
        while (next < rows.size()) {
            for (int column = 0; column < columns; ++column) {
                DrawAt(painter, xs[static_cast<std::size_t>(column)], y,
                       platform::TruncateDbcs(m_pList->GetCellText(rows[next], column), 128));
            }
            ++next;
            y += lineHeight;
            // The test follows the drawing, so each page takes at least one row and the outer loop
            // must end. With bottom at 3000 and lines of 60, a row at 2940 is still printed and
            // one at 3000 moves to the next page.
            if (y + lineHeight > bottom) {
                break;
            }
        }
        DrawFooter(document, page);
    }
    return true;
}

bool CPostlyCtrl::PrintLetter(platform::PrintDocument& document) {
    QPainter& painter = document.Painter();
    const int lineHeight = painter.fontMetrics().lineSpacing();
    const int bottom = document.PageHeight() - kPageBreak;
    std::vector<std::string> header;
    for (const std::string& line : postly::TextLines(m_letter.Header())) {
        header.push_back(platform::TruncateDbcs(line, 159));
    }
    // The header is repeated on each page, so trailing empty lines would cost space every time.
    while (!header.empty() && header.back().empty()) {
        header.pop_back();
    }
    std::vector<std::string> body;
    if (m_pViewer) {
        // The viewer does not wrap, so one text block is one printed line, cut at 512 bytes.
        for (QTextBlock block = m_pViewer->document()->begin(); block.isValid(); block = block.next()) {
            body.push_back(platform::TruncateDbcs(platform::ToCp949(block.text()), 512));
        }
    }
    std::size_t next = 0;
    int page = 1;
    // The body is tested at the end so that a letter without text still gets one page with header,
    // rule and footer.
    do {
        if (page > 1 && !document.NewPage()) {
            return false;
        }
        int y = kListMargin;
        for (const std::string& line : header) {
            DrawAt(painter, kTextMargin, y, line);
            y += lineHeight;
        }
        painter.drawLine(kTextMargin, y, document.PageWidth() - 100, y);
        y += lineHeight;
        while (next < body.size()) {
            DrawAt(painter, kTextMargin, y, body[next]);
            ++next;
            y += lineHeight;
            if (y + lineHeight > bottom) {
                break;
            }
        }
        DrawFooter(document, page);
        ++page;
    } while (next < body.size());
    return true;
}
