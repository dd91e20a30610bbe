// sortlist_find.cpp: the report list's text search through the find dialog: from the search
// position down to the last row, then the end message and a new start at the top.
#include "listwnd/cell_text.h"
#include "listwnd/keywordfinddlg.h"
#include "listwnd/profile_events.h"
#include "listwnd/sortlistctrl.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

namespace {

// "안내" (information), "문서 검색이 끝났습니다." (the search reached the end)
constexpr char kInfo[] = "\xBE\xC8\xB3\xBB";
constexpr char kSearchEnded[] =
    "\xB9\xAE\xBC\xAD \xB0\xCB\xBB\xF6\xC0\xCC \xB3\xA1\xB3\xB5\xBD\xC0\xB4\xCF\xB4\xD9.";

} // namespace

// Kind 1 with detail 1 opens the dialog or brings the open one forward, kind 1 with another detail
// searches on, and kind 2 closes the dialog.
void CSortListCtrl::OnFindCommand(WPARAM kind, LPARAM detail) {
    if (kind == 1 && detail == 1) {
        if (m_pFindDlg) {
            m_pFindDlg->activateWindow();
            m_pFindDlg->setFocus();
            return;
        }
        m_pFindDlg = std::make_unique<CKeywordFindDlg>(this);
        // The cast yields null when the parent is not a CProfileEvents.
        m_pFindDlg->Create(this, dynamic_cast<CProfileEvents*>(parentWidget()));
    } else if (kind == 1) {
        FindNext();
    } else if (kind == 2) {
        m_pFindDlg.reset();
        setFocus();
    }
}

void CSortListCtrl::FindNext() {
    if (!m_pFindDlg) {
        return;
    }
    std::string text = m_pFindDlg->GetText();
    // The comparison uses the text as typed, before upper-casing, so a changed text restarts at
    // row 0 but a changed case option does not.
    if (text != m_strLastSearch) {
        m_nSearchPos = 0;
    }
    m_strLastSearch = text;
    if (text.empty()) {
        return;
    }
    const bool matchCase = m_pFindDlg->MatchCase();
    if (!matchCase) {
        platform::AsciiUpperInPlace(text);
    }
    const int rows = GetItemCount();
    int found = -1;
    for (int row = m_nSearchPos; row < rows; ++row) {
        // The cells are joined with spaces, so a match can run across neighbouring columns.
        std::string line = GetRowText(row, FALSE);
        if (!matchCase) {
            platform::AsciiUpperInPlace(line);
        }
        if (listwnd::FindText(line, text) != std::string::npos) {
            found = row;
            break;
        }
    }
    if (found >= 0) {
        SelectRow(found, TRUE);
        ScrollRowToLine(found, 3);
        // With 10 rows, a hit in row 3 continues at 4 and a hit in row 9 wraps to 0.
        m_nSearchPos = (found + 1) % rows;
    }
    // A hit in the last row is selected and also brings up the end message.
    if (found < 0 || found == rows - 1) {
        m_nSearchPos = 0;
        platform::MessageBox(this, kSearchEnded, kInfo, platform::MB_OK | platform::MB_ICONINFORMATION);
        if (m_pFindDlg) {
            m_pFindDlg->activateWindow();
            m_pFindDlg->setFocus();
        }
    }
}
